/*
 * Builds a development scene in one pass and registers it under the name "worldmap", which has to
 * happen before that scene can be loaded. Build lays out the header, map, legend, flags and
 * silhouettes on one canvas, taking its numbers from SampleCases. Colours of countries come later:
 * Build hands the case counts and silhouette images to WorldMapSceneController, whose Start asks
 * the colour manager for each tint. The flag data is shared across visits through FlagManager, so
 * Build reads an existing manager first and creates one only when there is none.
 */
#include "app/worldmap/WorldMapScene.h"

#include "app/Theme.h"
#include "app/ui/CountryNames.h"
#include "app/ui/Widgets.h"
#include "map/CountrySilhouetteView.h"
#include "map/CountrySvgManager.h"
#include "map/FlagManager.h"
#include "map/MapTestComponents.h"
#include "map/WorldMapColorManager.h"
#include "map/WorldMapView.h"
#include "platform/Log.h"
#include "platform/Numeric.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/core/Utilities.h"
#include "platform/ui/CanvasRenderer.h"
#include "sim/DataAssets.h"
#include "sim/KDateTime.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace app
{
using namespace platform;

namespace
{
// Day first, then month. The same string is parsed for the sample and printed in the subtitle, so
// the two cannot drift apart.
constexpr const char* kSampleDate = "15-04-2020";
// The card layout in Build is written for exactly three ids; changing the count means changing its
// thirds and its gap test too.
const char* const kSilhouettes[] = {"RUS", "IDN", "CHL"};
const char* const kFlagCountries[] = {"USA", "BRA", "CHN", "IND", "JPN", "ZAF", "LSO", "RUS", "IDN", "TUR"};
// Two-letter codes: the flag row tells a language from a three-letter country id by the length of
// its label.
const char* const kLanguages[] = {"en", "tr", "de", "es", "fr"};

// The sample day: from each country's start date its cases grow tenfold every fourteen days, up to
// its population; before the start it has none.
std::map<std::string, float> SampleCases()
{
    // Keyed by country id. A country without readable data or without a start date gets no entry,
    // so readers must treat a missing id as zero.
    std::map<std::string, float> cases;
    game::KDateTime day = game::KDateTime::FromString(kSampleDate);
    for (const auto& name : game::LoadCountryRoster())
    {
        auto data = game::LoadCountryData(name);
        if (!data || !data->country.pandemiInfo.startDate)
            continue;
        int32_t days = day.DaysSince(*data->country.pandemiInfo.startDate);
        float value = 0.0f;
        // Day 0 gives 10^0 = 1 case, day 14 gives 10 and day 28 gives 100, so a start on
        // 18-03-2020 yields 100 on the sample day. The population caps the growth.
        if (days >= 0)
            value = std::min(std::pow(10.0f, static_cast<float>(days) / 14.0f),
                             static_cast<float>(data->country.stats.population));
        cases[data->country._id] = value;
    }
    return cases;
}

// Tints the map and the silhouettes once every shape has registered.
class WorldMapSceneController : public Component
{
public:
    std::map<std::string, float> cases;
    // Refs rather than plain pointers, so an image that has been destroyed reads as null and is
    // skipped.
    std::vector<std::pair<std::string, Ref<VectorImage>>> silhouettes;

    void Start() override
    {
        auto* scale = game::WorldMapColorManager::Instance();
        auto* map = game::CountrySvgManager::Instance();
        // Without both managers there is nothing to look colours up in or apply them to, so
        // everything keeps the colour it was built with.
        if (!scale || !map)
            return;
        // The colours are gathered for all registered shapes first and handed to the map in a
        // single call.
        game::CountryColorMap colors;
        for (const auto& [id, image] : map->countryImagePair)
        {
            auto it = cases.find(id);
            // A shape with no sample entry still gets a colour, the one for zero cases, instead of
            // keeping the land colour.
            float value = it == cases.end() ? 0.0f : it->second;
            game::SetCountryColor(colors, id, scale->GetColor(game::CaseColorValue(value)));
        }
        map->SetColorCountries(colors);
        // The silhouettes are images outside the map, so SetColorCountries is not given them; they
        // are tinted here from the same scale. Indexing adds a zero entry for an unknown id.
        for (auto& [id, image] : silhouettes)
            if (auto* i = image.get())
                i->color = scale->GetColor(game::CaseColorValue(cases[id]));
    }
};

// Forwards to MakeLabel and turns wrapping off, so the captions in this scene stay on one line.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
            bool bold = false, TextAnchor align = TextAnchor::MiddleLeft)
{
    auto* label = MakeLabel(parent, name, text, size, color, bold, align);
    label->wrap = false;
    return label;
}

void Build(Scene& scene)
{
    const Theme& t = Theme::Default();
    CanvasRenderer::clearColor = t.background;
    GameObject* canvas = MakeCanvas(scene, "WorldMapCanvas");

    // The flags live across scenes, as in the game: made once, read here so that the row below can
    // show them. The holder is the scene's last root: it leaves the scene while the scene wakes.
    auto* flags = game::FlagManager::Instance();
    std::vector<game::CountryFlag> flagData;
    if (flags)
        flagData = flags->flagData;
    else if (auto data = game::LoadCountryFlagData())
        flagData = data->flags;
    // The return type is spelled out because the returns differ: a sprite in one, nullptr in the
    // other. The first matching id wins.
    auto flagOf = [&](const std::string& id) -> SpritePtr
    {
        for (const auto& f : flagData)
            if (f._id == id)
                return f.flag;
        Log::Warning("There is no flag for the country {}", id);
        return nullptr;
    };
    // Several countries can share a language, so only the one marked as its main land supplies the
    // flag. A null result is drawn as a plain box further down.
    auto languageFlagOf = [&](const std::string& key) -> SpritePtr
    {
        for (const auto& f : flagData)
            if (f.isMainLanguageLand && f.languageId == key)
                return f.flag;
        return nullptr;
    };

    auto cases = SampleCases();
    auto names = EnglishCountryNames();
    // Falls back to the id itself, so a country missing from the name table still gets a readable
    // caption.
    auto nameOf = [&](const std::string& id)
    {
        auto it = names.find(id);
        return it == names.end() ? id : it->second;
    };

    // Header.
    Image* header = MakePanel(canvas, "Header", t.header, "UI/White");
    header->type = ImageType::Simple;
    // Place sets a point anchor, so the stretched anchors must be assigned after it. With them,
    // the width of 0 means the full canvas width and 96 stays the height.
    header->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, 0}, {0, 96}, Vector2{0.5f, 1});
    auto* hrt = header->gameObject()->GetComponent<RectTransform>();
    hrt->anchorMin = {0, 1};
    hrt->anchorMax = {1, 1};
    // Stretch takes left, bottom, right and top insets. The title keeps clear of the right 1000
    // units and the subtitle of the left 700.
    Label(header->gameObject(), "Title", "World map", t.titleSize, t.text, true)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Stretch(t.margin, 0, 1000, 0);
    Label(header->gameObject(), "Subtitle",
          fmt::format("Total cases on {} (sample: tenfold every 14 days from each start date)", kSampleDate),
          t.bodySize, t.textMuted, false, TextAnchor::MiddleRight)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Stretch(700, 0, t.margin, 0);

    // The map frame: the sea, the manager, the scale and the shapes.
    const float mapLeft = t.margin, mapBottom = 236, mapRight = 540, mapTop = 96 + t.gap;
    Image* sea = MakePanel(canvas, "WorldMap", Color::Hex(0x24303E));
    GameObject* frame = sea->gameObject();
    // The insets reserve room for the neighbours: 236 below for the legend and flags, 540 on the
    // right for the silhouettes, and the 96 header plus a gap above.
    frame->GetComponent<RectTransform>()->Stretch(mapLeft, mapBottom, mapRight, mapTop);
    frame->AddComponent<game::CountrySvgManager>();
    frame->AddComponent<game::WorldMapColorManager>();
    auto* controller = frame->AddComponent<WorldMapSceneController>();
    // The controller gets its own copy; the local map is read again below for the silhouette
    // captions.
    controller->cases = cases;
    // If the map data cannot be loaded the sea panel stays empty and the rest of the scene is
    // still built.
    if (auto map = game::LoadWorldMap())
    {
        game::WorldMapStyle style;
        style.land = Color::Hex(0x4A5563);
        style.border = Color::Hex(0x1A2029);
        style.borderWidth = 1.0f;
        game::BuildWorldMap(frame, *map, style);
    }

    // The centre of Lesotho, as the development component finds it.
    GameObject* marker = UiObject(canvas, "LesothoCentre");
    marker->GetComponent<RectTransform>()->sizeDelta = {14, 14};
    auto* dot = marker->AddComponent<Image>();
    dot->sprite = SpriteLibrary::Get("UI/Circle");
    dot->color = t.danger;
    dot->raycastTarget = false;
    marker->AddComponent<game::CountryCenterPointTest>();

    // Legend: one swatch per step of the scale.
    GameObject* legend = UiObject(canvas, "Legend");
    auto* lrt = legend->GetComponent<RectTransform>();
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 0};
    lrt->pivot = {0.5f, 0};
    // The legend spans 164 to 220 above the canvas bottom, which leaves 16 units under the map's
    // lower edge at 236.
    lrt->SetOffsets({mapLeft, 164}, {-mapRight, 164 + 56});
    Label(legend, "LegendTitle", "Total cases", t.bodySize, t.textMuted, true)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Place({0, 0.5f}, {0, 0}, {170, 56}, Vector2{0, 0.5f});
    // Stays empty when the file is missing or does not parse; the legend then shows only its
    // title.
    std::vector<game::WorldMapColorGraphValuePair> steps;
    if (auto text = Resources::LoadText(game::kWorldMapColorDataPath))
        if (auto read = game::ParseWorldMapColorData(*text, "Data/WorldMapColorData.json"))
            steps = std::move(*read);
    const float stepWidth = 115;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        GameObject* item = UiObject(legend, fmt::format("Step{}", i));
        // Steps start at 180, just past the 170 wide title. Step 2, for example, sits at 180 + 2 *
        // 115 = 410.
        item->GetComponent<RectTransform>()->Place({0, 0.5f}, {180 + stepWidth * static_cast<float>(i), 0},
                                                   {stepWidth, 56}, Vector2{0, 0.5f});
        Image* swatch = MakePanel(item, "Swatch", steps[i].color, "UI/RoundedSmall");
        swatch->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {32, 32},
                                                                   Vector2{0, 0.5f});
        // The left inset of 40 clears the 32 wide swatch and leaves 8 units between them.
        Label(item, "Desc", steps[i].desc, t.smallSize, t.text)
            ->gameObject()
            ->GetComponent<RectTransform>()
            ->Stretch(40, 0, 0, 0);
    }

    // A row of flags: countries, then the languages' own.
    GameObject* flagRow = UiObject(canvas, "Flags");
    auto* frt = flagRow->GetComponent<RectTransform>();
    frt->anchorMin = {0, 0};
    frt->anchorMax = {1, 0};
    frt->pivot = {0.5f, 0};
    frt->SetOffsets({mapLeft, t.margin}, {-t.margin, t.margin + 104});
    std::vector<std::pair<std::string, SpritePtr>> shown;
    for (const char* id : kFlagCountries)
        shown.emplace_back(id, flagOf(id));
    for (const char* language : kLanguages)
        shown.emplace_back(language, languageFlagOf(language));
    // Each item is 108 wide, so a step of 122 leaves 14 between flags. The ten countries come
    // first, which puts the first language at x = 1220.
    const float flagStep = 122;
    for (size_t i = 0; i < shown.size(); ++i)
    {
        const auto& [label, sprite] = shown[i];
        GameObject* item = UiObject(flagRow, "Flag_" + label);
        item->GetComponent<RectTransform>()->Place({0, 0}, {flagStep * static_cast<float>(i), 0}, {108, 104},
                                                   Vector2{0, 0});
        GameObject* box = UiObject(item, "Picture");
        // The picture begins 34 units up, above the 30 high caption.
        box->GetComponent<RectTransform>()->Stretch(0, 34, 0, 0);
        auto* image = box->AddComponent<Image>();
        image->sprite = sprite;
        image->preserveAspect = true;
        image->raycastTarget = false;
        // With no sprite the image is a flat rectangle; the dark tint makes it read as an empty
        // slot.
        if (!sprite)
            image->color = t.controlDark;
        // "en" has two letters and becomes "lang en"; "USA" is shown as it is.
        bool language = label.size() == 2;
        Label(item, "Caption", language ? "lang " + label : label, t.smallSize,
              language ? t.accent : t.textMuted, false, TextAnchor::MiddleCenter)
            ->gameObject()
            ->GetComponent<RectTransform>()
            ->Place({0.5f, 0}, {0, 0}, {108, 30}, Vector2{0.5f, 0});
    }

    // Three silhouettes, each tinted by its own case count.
    GameObject* column = UiObject(canvas, "Silhouettes");
    auto* crt = column->GetComponent<RectTransform>();
    crt->anchorMin = {1, 0};
    crt->anchorMax = {1, 1};
    crt->pivot = {1, 0.5f};
    // Same vertical span as the map. The left edge lies one gap to the right of the map's right
    // edge.
    crt->SetOffsets({-(mapRight - t.gap), mapBottom}, {-t.margin, -mapTop});
    const float cardGap = t.gap;
    for (size_t i = 0; i < std::size(kSilhouettes); ++i)
    {
        std::string id = kSilhouettes[i];
        Image* card = MakePanel(column, "Silhouette_" + id, t.card);
        auto* rt = card->gameObject()->GetComponent<RectTransform>();
        // Counted from the top, while anchors count from the bottom, hence the 1 - below. Card 0
        // covers anchors 2/3 to 1, and card 2 covers 0 to 1/3.
        float top = static_cast<float>(i) / 3.0f, bottom = static_cast<float>(i + 1) / 3.0f;
        rt->anchorMin = {0, 1 - bottom};
        rt->anchorMax = {1, 1 - top};
        // Each card gives up half a gap on every side that faces another card, so neighbours are a
        // full gap apart and the outer edges stay flush with the column.
        rt->SetOffsets({0, i < 2 ? cardGap / 2 : 0}, {0, i > 0 ? -cardGap / 2 : 0});
        auto* nrt = Label(card->gameObject(), "Name", nameOf(id), t.headingSize, t.text, true)
                        ->gameObject()
                        ->GetComponent<RectTransform>();
        nrt->anchorMin = {0, 1};
        nrt->anchorMax = {1, 1};
        nrt->pivot = {0.5f, 1};
        // The name and the case count share this strip, 8 to 52 below the card's top; one is
        // aligned left and the other right. The picture starts at 60.
        nrt->SetOffsets({t.padding, -52}, {-t.padding, -8});
        int32_t count = FloatToInt32(cases[id]);
        auto* caption =
            Label(card->gameObject(), "Cases", platform::Utilities::ToCommaFormatString(count) + " cases",
                  t.smallSize, t.textMuted, false, TextAnchor::MiddleRight);
        auto* capt = caption->gameObject()->GetComponent<RectTransform>();
        capt->anchorMin = {0, 1};
        capt->anchorMax = {1, 1};
        capt->pivot = {0.5f, 1};
        capt->SetOffsets({t.padding, -52}, {-t.padding, -8});
        GameObject* picture = UiObject(card->gameObject(), "Picture");
        picture->GetComponent<RectTransform>()->Stretch(t.padding, t.padding, t.padding, 60);
        auto* view = picture->AddComponent<game::CountrySilhouetteView>();
        // The view is told its country and its image by hand, since the image is added to the
        // object after it.
        view->countryId = id;
        auto* image = picture->AddComponent<VectorImage>();
        image->raycastTarget = false;
        view->image = image;
        // Only registered here; the tint is applied in the controller's Start.
        controller->silhouettes.emplace_back(id, image);
    }

    // Last use of flagData: the lambdas above hold it by reference, so none of them may be called
    // after this move. When a manager already exists it keeps its own data.
    if (!flags)
        scene.CreateObject("FlagManager")->AddComponent<game::FlagManager>()->flagData = std::move(flagData);
}
} // namespace

void RegisterWorldMapScene()
{
    SceneManager::RegisterScene("worldmap", Build);
}

} // namespace app
