// The world statistics panel: a modal card over the management screen with the world totals and the
// date, the world map tinted by cases with the player's country outlined and the colour legend, and
// the list of every country sortable by cases, deaths and recoveries. The world case table drives it.
#include "app/game/GameSceneKeys.h"
#include "app/game/ScreenBuilders.h"
#include "clock/PanelTimePauser.h"

#include "app/ui/Widgets.h"
#include "l10n/KText.h"
#include "map/CountrySvgManager.h"
#include "map/MapShapes.h"
#include "map/WorldMapColorManager.h"
#include "map/WorldMapView.h"
#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/render/Sprite.h"
#include "platform/text/SpriteTable.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasFit.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "screens/management/ManagementPanelController.h"
#include "screens/worldstat/CountryListItemController.h"
#include "screens/worldstat/MapZoomPan.h"
#include "screens/worldstat/PlayerCountryHighlight.h"
#include "screens/worldstat/WorldMapGraphPanel.h"
#include "screens/worldstat/WorldStatPanelFiller.h"
#include "screens/worldstat/WorldStatPanelTopBarView.h"
#include "state/GameOptions.h"
#include "state/world/WorldStatPanelController.h"
#include "ui/KButton.h"
#include "ui/Panel.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace app
{
using namespace platform;
using namespace KelmGames::UI;

namespace
{
// Card and column geometry in reference units.
constexpr float kCardWidth = 1600.0f;
// The body under the totals strip gets what this leaves: 900 less 240 above it and 28 below, or
// 632 units for the map card and the list.
constexpr float kCardHeight = 900.0f;
constexpr float kPad = 28.0f;
constexpr float kHeaderHeight = 80.0f;
constexpr float kTotalsHeight = 100.0f;
constexpr float kMapCardWidth = 800.0f;
constexpr float kMapWidth = 760.0f; // the map picture's aspect: 950 × 620
// Derived from the width at that aspect, 760 × 620 / 950 = 496, so the two numbers must change
// together.
constexpr float kMapHeight = 496.0f;
constexpr float kRowHeight = 68.0f;
constexpr float kCountColumn = 138.0f;
constexpr float kRowInset = 14.0f;
constexpr float kFlagWidth = 54.0f;
constexpr float kRankWidth = 46.0f;
// Works out to 14 + 46 + 54 + 12 = 126: the flag ends at 114 and the name starts 12 units later.
// The column head for the country uses the same value, which keeps head and names in line.
constexpr float kNameLeft = kRowInset + kRankWidth + kFlagWidth + 12.0f;
constexpr int kLegendColumns = 5;

// Texts of the counts by key: cases, deaths, recoveries.
const std::array<const char*, 3> kColumnKeys = {"${WorldPanel_TotalCase}", "${WorldPanel_Death}",
                                                "${WorldPanel_Recovery}"};

// There is no null check here and the callers use the result at once, so the object must already
// have a RectTransform.
RectTransform* Rt(GameObject* o)
{
    return o->GetComponent<RectTransform>();
}

// Anchored at the parent's top-left corner; y counts down from the top.
void PlaceTopLeft(GameObject* o, float x, float y, float width, float height)
{
    // The pivot is the element's own top-left corner, so x and y are the gaps to the parent's left
    // and top edges whatever the size; y is negated because the layout's y axis points up.
    Rt(o)->Place({0, 1}, {x, -y}, {width, height}, Vector2{0, 1});
}

// The mirror of PlaceTopLeft: x counts leftwards from the parent's right edge to the element's
// right edge.
void PlaceTopRight(GameObject* o, float x, float y, float width, float height)
{
    Rt(o)->Place({1, 1}, {-x, -y}, {width, height}, Vector2{1, 1});
}

// Stretched over the parent's width at a fixed height below its top.
void PlaceBand(GameObject* o, float top, float height, float left = 0, float right = 0)
{
    auto* rt = Rt(o);
    // Both anchors lie on the parent's top edge, so the vertical offsets are negative. For the
    // totals strip, top 120 and height 100 give -220 for the lower edge and -120 for the upper
    // one.
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->SetOffsets({left, -top - height}, {-right, -top});
}

Text* Count(GameObject* parent, const std::string& name, float size, Color color, bool bold = false,
            TextAnchor align = TextAnchor::MiddleRight)
{
    // The "0" stands until a controller writes the real figure. Wrapping is off to keep a long
    // number on one line, and rich text is off because the content is plain digits or a date.
    Text* text = MakeLabel(parent, name, "0", size, color, bold, align);
    text->wrap = false;
    text->richText = false;
    return text;
}

// A toolkit button in the theme's look with a localized label; clicks reach OnClickEvent.
KButton* MakeKButton(GameObject* parent, const std::string& name, const std::string& templ, Color color,
                     float fontSize)
{
    // The label template may be a key in ${...}, a literal such as "×", or a mix such as "+1
    // ${Day}". The same template goes to the label and to the button's parts, so the two agree.
    const Theme& t = Theme::Default();
    Image* bg = MakePanel(parent, name, color, "UI/RoundedSmall");
    GameObject* o = bg->gameObject();
    o->AddComponent<CanvasGroup>();
    o->AddComponent<LayoutElement>();
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = bg;
    auto* label = KLabel(o, "Label", templ, fontSize, t.text, true, TextAnchor::MiddleCenter);
    Rt(label->gameObject())->Stretch(8, 0, 8, 0);
    KButtonParts parts;
    parts.background = bg;
    parts.label = label;
    parts.labelTemplate = templ;
    // This comes last because it takes the finished background and label.
    return AddKButton(o, parts);
}

// The x of a count column's right edge from the row's right edge (0: cases, 1: deaths, 2: recoveries).
float CountColumnRight(int column)
{
    // Gives 290, 152 and 14 for columns 0, 1 and 2. Column -1 is also valid and gives 428, the
    // left edge of the cases column, which callers use as the right-hand limit of the country
    // name.
    return kRowInset + static_cast<float>(2 - column) * kCountColumn;
}

Color CountColor(const Theme& t, int column)
{
    // The column numbers follow the order of kColumnKeys. Any number other than 0 and 1 falls
    // through to the recovery colour.
    switch (column)
    {
    case 0:
        return t.warning;
    case 1:
        return Color::Hex(0xF07C80);
    default:
        return Color::Hex(0x6FD39B);
    }
}

// The row's place in the list, written whenever the list is re-ordered.
class RowRank : public Component
{
public:
    // The order handler in BuildList finds this component on the row's own object, beside the
    // CountryListItemController, and writes the place through it.
    Ref<Text> text;
};

// One country row: its place, flag, name and the three counts on a rounded background.
void CountryRowTemplate(GameObject& row)
{
    const Theme& t = Theme::Default();
    row.AddComponent<RectTransform>();
    // The rows sit in a stack whose height is fitted to its content, so this is what gives a row
    // its height and, added up, sets how far the list scrolls.
    row.AddComponent<LayoutElement>()->preferredHeight = kRowHeight;
    auto* background = row.AddComponent<Image>();
    background->sprite = SpriteLibrary::Get("UI/RoundedSmall");
    background->type = ImageType::Sliced;
    // The background takes no hits, which leaves drags and the wheel to the viewport's catcher
    // image behind the rows.
    background->raycastTarget = false;
    auto* item = row.AddComponent<game::CountryListItemController>();
    item->activeColor = Color::Hex(0x24507A);
    item->passiveColor = t.controlDark;
    item->view.background = background;

    Text* rank = Count(&row, "Rank", 20, t.textMuted, true, TextAnchor::MiddleCenter);
    // The place is centred from 8 to 54, which leaves 6 units before the flag at 60.
    Rt(rank->gameObject())->Place({0, 0.5f}, {kRowInset - 6, 0}, {kRankWidth, kRowHeight}, Vector2{0, 0.5f});
    // Clears the "0" that Count puts in, so a row shows no place until the first ordering numbers
    // it.
    rank->SetText("");
    row.AddComponent<RowRank>()->text = rank;

    GameObject* flag = UiObject(&row, "Flag");
    Rt(flag)->Place({0, 0.5f}, {kRowInset + kRankWidth, 0}, {kFlagWidth, 36}, Vector2{0, 0.5f});
    auto* flagImage = flag->AddComponent<Image>();
    // Flags differ in proportions; each is fitted inside the 54 × 36 box without being stretched.
    flagImage->preserveAspect = true;
    flagImage->raycastTarget = false;
    item->view.flagImage = flagImage;

    auto* name = KLabel(&row, "Name", "", 22, t.text, false, TextAnchor::MiddleLeft);
    // A row is 696 units wide, and the name gets what lies between 126 on the left and 436 on the
    // right, just 134 units. Longer names therefore wrap, and the tight line spacing helps two
    // lines fit in the row.
    name->wrap = true;
    name->lineSpacing = 0.9f;
    Rt(name->gameObject())->Stretch(kNameLeft, 0, CountColumnRight(-1) + 8, 0);
    item->view.nameText = name;

    Text* counts[3];
    const char* names[3] = {"TotalCase", "Death", "Recovery"};
    for (int i = 0; i < 3; ++i)
    {
        // The cases stand out by weight and keep the plain text colour; deaths and recoveries take
        // the colours of their dots in the totals strip.
        counts[i] = Count(&row, names[i], 22, i == 0 ? t.text : CountColor(t, i), i == 0);
        Rt(counts[i]->gameObject())
            ->Place({1, 0.5f}, {-CountColumnRight(i), 0}, {kCountColumn - 8, kRowHeight}, Vector2{1, 0.5f});
    }
    // The order of names above decides which figure lands in which column, so it must match these
    // three assignments and the sort buttons in BuildList.
    item->view.totalCaseText = counts[0];
    item->view.deathText = counts[1];
    item->view.recoveryText = counts[2];
}

// One legend line: a swatch and the step's lowest count.
void LegendLineTemplate(GameObject& o)
{
    const Theme& t = Theme::Default();
    o.AddComponent<RectTransform>();
    // The template only builds the parts and records them in the GraphColorLine; the swatch colour
    // and the count are left to whoever creates the line.
    auto* line = o.AddComponent<game::GraphColorLine>();
    Image* swatch = MakePanel(&o, "Swatch", Color::White(), "UI/RoundedSmall");
    swatch->raycastTarget = false;
    Rt(swatch->gameObject())->Place({0, 0.5f}, {0, 0}, {24, 24}, Vector2{0, 0.5f});
    line->colorImage = swatch;
    Text* desc = Count(&o, "Desc", 20, t.textMuted, false, TextAnchor::MiddleLeft);
    // The text starts at 32, 8 units to the right of the 24-unit swatch.
    Rt(desc->gameObject())->Stretch(32, 0, 0, 0);
    line->descValue = desc;
}

// Swells and shrinks its element in real time, so the player's country catches the eye.
class Pulse : public Component
{
public:
    void Update() override
    {
        // Decoration: with reduced motion the marker stands at full size.
        if (game::GameOptionsManager::ReducedMotion())
        {
            // The scale is written back to 1 here because the option can be switched on in
            // mid-pulse, which would otherwise leave the element frozen at a smaller size.
            if (auto* rt = gameObject()->GetComponent<RectTransform>())
                rt->localScale = {1.0f, 1.0f, 1.0f};
            return;
        }
        // Unscaled time keeps the pulse going while the game's time is stopped. At 3 radians a
        // second one cycle takes about 2.1 seconds.
        phase += Time::unscaledDeltaTime() * 3.0f;
        // The scale runs between 0.5 and 1.0, starting at 0.75, so the element never outgrows the
        // size it was laid out with.
        float s = 0.75f + 0.25f * std::sin(phase);
        if (auto* rt = gameObject()->GetComponent<RectTransform>())
            rt->localScale = {s, s, 1.0f};
    }

private:
    float phase = 0.0f;
};

// Puts the children of its object in a grid of equal cells, row by row, whenever their number changes.
class LegendGrid : public Component
{
public:
    // Must stay above zero, as the placing below divides by it.
    int columns = kLegendColumns;
    Vector2 cell{150, 34};

    void LateUpdate() override
    {
        // The lines are created later by the legend panel, so the grid watches the number of
        // children instead of being called. While the number stays the same, a frame costs one
        // comparison.
        size_t count = gameObject()->ChildCount();
        if (count == placed)
            return;
        placed = count;
        for (size_t i = 0; i < count; ++i)
        {
            // With 5 columns and cells of 152 × 35, child 7 goes to column 2 of row 1, at x = 304
            // and y = 35.
            float x = static_cast<float>(static_cast<int>(i) % columns) * cell.x;
            float y = static_cast<float>(static_cast<int>(i) / columns) * cell.y;
            PlaceTopLeft(gameObject()->Child(i), x, y, cell.x, cell.y);
        }
    }

private:
    size_t placed = 0;
};

// One figure of the totals strip: a coloured dot, a label and the value.
Text* TotalsTile(GameObject* strip, const std::string& name, const std::string& labelKey, Color dot, float x,
                 float width)
{
    // Only the value's text is returned, because the caller hands it to the top bar view to be
    // filled; the dot and the label need no further updates.
    const Theme& t = Theme::Default();
    Image* tile = MakePanel(strip, name, t.controlDark);
    tile->raycastTarget = false;
    PlaceTopLeft(tile->gameObject(), x, 0, width, kTotalsHeight);
    Image* marker = MakePanel(tile->gameObject(), "Dot", dot, "UI/Circle");
    // Drawn as one scaled picture rather than sliced, so the circle stays round at 14 units.
    marker->type = ImageType::Simple;
    marker->raycastTarget = false;
    PlaceTopLeft(marker->gameObject(), 22, 22, 14, 14);
    auto* label = KLabel(tile->gameObject(), "Label", labelKey, t.smallSize, t.textMuted);
    PlaceTopLeft(label->gameObject(), 46, 12, width - 60, 34);
    Text* value = Count(tile->gameObject(), "Value", 36, t.text, true, TextAnchor::MiddleLeft);
    PlaceTopLeft(value->gameObject(), 22, 44, width - 36, 48);
    return value;
}

// A scroll hint: an arrow icon pointing up (the list goes on above) or down.
Image* ScrollHint(GameObject* parent, const std::string& name, bool up)
{
    GameObject* o = UiObject(parent, name);
    auto* rt = Rt(o);
    // One number serves as both anchor and pivot height, so the hint sits 6 units inside the top
    // or the bottom edge of its parent.
    float y = up ? 1.0f : 0.0f;
    rt->Place({0.5f, y}, {0, up ? -6.0f : 6.0f}, {40, 40}, Vector2{0.5f, y});
    // The sprite points right; a quarter turn counter-clockwise makes it point up, and the
    // opposite turn makes it point down.
    rt->localEulerAngles.z = up ? 90.0f : -90.0f;
    auto* image = o->AddComponent<Image>();
    image->sprite = SpriteTable::Find("RightArrow");
    image->preserveAspect = true;
    image->raycastTarget = false;
    image->color = Theme::Default().text;
    return image;
}

// The table may be null when the scene has no controller. The header is still built, and the click
// handlers test for it at the time of the click.
void BuildHeader(GameObject* card, game::WorldStatPanelController* table, Panel* panel)
{
    const Theme& t = Theme::Default();
    auto* title = KLabel(card, "Title", "${WorldPanel_Title}", t.titleSize, t.text, true);
    PlaceTopLeft(title->gameObject(), kPad + 4, kPad, 700, kHeaderHeight - 8);

    KButton* close = MakeKButton(card, "CloseButton", "×", t.control, 44);
    PlaceTopRight(close->gameObject(), kPad - 8, kPad - 8, 80, 80);
    // The handlers outlive this function and capture these references rather than the raw
    // pointers, so they can tell when the object is no longer there.
    Ref<Panel> panelRef(panel);
    Ref<game::WorldStatPanelController> tableRef(table);
    close->OnClickEvent.AddBound(
        [tableRef, panelRef]
        {
            // Closing normally goes through the controller. Without one the panel is hidden
            // directly, so an open card can still be dismissed.
            if (auto* c = tableRef.get())
                c->HidePanelAnimated();
            else if (auto* p = panelRef.get())
                p->HidePanelAnimated();
        });

    KButton* menu = MakeKButton(card, "MainMenuButton", "${WorldPanel_MainMenu}", t.control, t.bodySize);
    // The offset clears the close button: 20 units of margin, its 80 units of width and a gap of
    // 16 make 116 from the right edge.
    PlaceTopRight(menu->gameObject(), kPad - 8 + 80 + 16, kPad - 4, 260, 72);
    menu->OnClickEvent.AddBound(
        [tableRef]
        {
            if (auto* c = tableRef.get())
                c->ReturnMainMenu();
        });

    // Everything after this return exists in development runs only, so a button meant for all
    // players belongs above it.
    if (!Application::isDevOption())
        return;
    // Development buttons: step the game a day back or forward from here.
    const std::pair<const char*, bool> steps[] = {{"WorldPreviousDayButton", false},
                                                  {"WorldNextDayButton", true}};
    // Continues leftwards past the main menu button: 116 + 260 + 16 = 392.
    float right = kPad - 8 + 80 + 16 + 260 + 16;
    for (const auto& [name, forward] : steps)
    {
        KButton* b = MakeKButton(card, name, forward ? "+1 ${Day}" : "-1 ${Day}", t.controlDark, t.smallSize);
        // The step of 136 is a button's 120 plus a gap of 16. "Next" sits at 392 and "previous" at
        // 528, so back is on the left and forward on the right.
        PlaceTopRight(b->gameObject(), forward ? right : right + 136, kPad - 4, 120, 72);
        b->OnClickEvent.AddBound(
            [tableRef, forward]
            {
                if (auto* c = tableRef.get())
                    forward ? c->GoNextDay() : c->GoPreviousDay();
            });
    }
}

game::WorldStatPanelTopBarView* BuildTotals(GameObject* card)
{
    const Theme& t = Theme::Default();
    GameObject* strip = UiObject(card, "TopBar");
    PlaceBand(strip, kPad + kHeaderHeight + 12, kTotalsHeight, kPad, kPad);
    auto* view = strip->AddComponent<game::WorldStatPanelTopBarView>();
    const float gap = 16.0f;
    // Four tiles and three gaps fill the strip exactly: (1600 - 56 - 48) / 4 = 374, so the tiles
    // start at 0, 390, 780 and 1170 and the last ends at 1544.
    const float width = (kCardWidth - 2 * kPad - 3 * gap) / 4;
    view->totalCaseText =
        TotalsTile(strip, "TotalCases", "${General_TotalCases}", CountColor(t, 0), 0, width);
    view->deathText = TotalsTile(strip, "Deaths", "${General_Deaths}", CountColor(t, 1), width + gap, width);
    view->recoveryText =
        TotalsTile(strip, "Recovered", "${General_Recovered}", CountColor(t, 2), 2 * (width + gap), width);
    view->dateText = TotalsTile(strip, "Date", "${WorldPanel_Date}", t.accent, 3 * (width + gap), width);
    return view;
}

// Carries the two map components from BuildMap to the final wiring. Both belong to the map frame's
// object, and both are set even if the map itself did not load.
struct MapParts
{
    game::CountrySvgManager* shapes = nullptr;
    game::WorldMapColorManager* colors = nullptr;
};

MapParts BuildMap(GameObject* body)
{
    const Theme& t = Theme::Default();
    Image* mapCard = MakePanel(body, "MapCard", t.controlDark);
    mapCard->raycastTarget = false;
    auto* mrt = Rt(mapCard->gameObject());
    // Anchored to the body's left edge over its full height, with a fixed width; the list card
    // takes the rest of the width.
    mrt->anchorMin = {0, 0};
    mrt->anchorMax = {0, 1};
    mrt->pivot = {0, 0.5f};
    mrt->SetOffsets({0, 0}, {kMapCardWidth, 0});
    const float inset = (kMapCardWidth - kMapWidth) / 2;

    // The view the map zooms and pans in: it clips the map and takes the drags, pinches and the wheel.
    Image* view = MakePanel(mapCard->gameObject(), "MapView", Color::Hex(0x16202B), "UI/RoundedSmall");
    GameObject* viewObject = view->gameObject();
    PlaceTopLeft(viewObject, inset, inset, kMapWidth, kMapHeight);
    viewObject->AddComponent<RectMask2D>();
    // The map frame has the picture's aspect, so a fraction of the map is a fraction of the frame.
    Image* sea = MakePanel(viewObject, "WorldMap", Color::Hex(0x16202B), "UI/RoundedSmall");
    // The sea covers the whole view, so it must let hits through for the view behind it to receive
    // drags and pinches.
    sea->raycastTarget = false;
    GameObject* frame = sea->gameObject();
    Rt(frame)->Stretch();
    auto* zoomPan = viewObject->AddComponent<game::MapZoomPan>();
    // Zooming acts on the frame, so whatever is parented to it (countries, outline, marker) moves
    // along. The zoom chip is a child of the view instead and keeps its place and size.
    zoomPan->map = Rt(frame);
    Image* chip = MakePanel(viewObject, "MapZoom", Color::Hex(0x0F1318, 0.8f), "UI/RoundedSmall");
    chip->raycastTarget = false;
    chip->gameObject()->GetComponent<RectTransform>()->Place({1, 1}, {-10, -10}, {96, 40}, Vector2{1, 1});
    auto* zoomLabel =
        MakeLabel(chip->gameObject(), "Value", "", t.smallSize, t.text, true, TextAnchor::MiddleCenter);
    zoomLabel->raycastTarget = false;
    Rt(zoomLabel->gameObject())->Stretch();
    zoomPan->zoomText = zoomLabel;
    auto* shapesManager = frame->AddComponent<game::CountrySvgManager>();
    auto* colors = frame->AddComponent<game::WorldMapColorManager>();
    std::shared_ptr<const game::WorldMapShapes> shapes;
    if (auto map = game::LoadWorldMap())
    {
        game::WorldMapStyle style;
        style.land = Color::Hex(0x3A4350);
        style.border = Color::Hex(0x0F1318);
        style.borderWidth = 0.8f;
        // The map is drawn before the next line moves its data away; swapping the two would build
        // from an emptied object.
        game::BuildWorldMap(frame, *map, style);
        // Shared ownership lets the highlight keep the shapes after this function returns. If
        // loading fails the pointer stays null, and that null is what the highlight receives.
        shapes = std::make_shared<const game::WorldMapShapes>(std::move(*map));
    }
    else
        Log::Error("World statistics panel: the world map did not load; the panel shows no map");

    // The player's country: a bright outline and a ring on its centre.
    GameObject* outlineObject = UiObject(frame, "PlayerOutline");
    Rt(outlineObject)->Stretch();
    // Created after the countries under the same frame, so the outline and the marker are drawn on
    // top of them.
    auto* outline = outlineObject->AddComponent<game::MapOutline>();
    outline->raycastTarget = false;
    outline->color = Color::White();
    outline->width = 2.5f;
    GameObject* marker = UiObject(frame, "PlayerMarker");
    // Only the size is fixed here. The position is left to PlayerCountryHighlight, which is given
    // this transform below.
    Rt(marker)->sizeDelta = {40, 40};
    Image* halo = MakePanel(marker, "Halo", Color{t.accent.r, t.accent.g, t.accent.b, 0.45f}, "UI/Circle");
    halo->type = ImageType::Simple;
    halo->raycastTarget = false;
    Rt(halo->gameObject())->Stretch();
    // The pulse sits on the halo alone, so the white dot keeps its size and marks the centre
    // steadily.
    halo->gameObject()->AddComponent<Pulse>();
    Image* dot = MakePanel(marker, "Dot", Color::White(), "UI/Circle");
    dot->type = ImageType::Simple;
    dot->raycastTarget = false;
    Rt(dot->gameObject())->Place({0.5f, 0.5f}, {0, 0}, {14, 14});
    auto* highlight = frame->AddComponent<game::PlayerCountryHighlight>();
    highlight->map = shapes;
    highlight->outline = outline;
    highlight->marker = Rt(marker);

    // The legend under the map.
    GameObject* legendObject = UiObject(mapCard->gameObject(), "Legend");
    // Starts at 20 + 496 + 14 = 530 in the map card. The 104 units hold the title's 34 and 70 for
    // the lines.
    PlaceTopLeft(legendObject, inset, inset + kMapHeight + 14, kMapWidth, 104);
    auto* legend = legendObject->AddComponent<game::WorldMapGraphPanel>();
    legend->titleText = KLabel(legendObject, "Title", "${WorldPanel_Legend}", t.smallSize, t.textMuted, true);
    PlaceTopLeft(legend->titleText.get()->gameObject(), 0, 0, kMapWidth, 30);
    GameObject* lines = UiObject(legendObject, "Lines");
    PlaceTopLeft(lines, 0, 34, kMapWidth, 70);
    auto* grid = lines->AddComponent<LegendGrid>();
    // Five cells of 152 fill the width, and 70 / 35 gives two rows, so the area holds ten steps.
    grid->cell = {kMapWidth / kLegendColumns, 35};
    legend->linesParent = lines;
    legend->graphColorLineTemplate = LegendLineTemplate;
    // The same colour manager reaches the controller as its colorScale, so the legend and the
    // map's tints come from one scale.
    legend->colorManager = colors;
    return {shapesManager, colors};
}

game::WorldStatPanelFiller* BuildList(GameObject* body)
{
    const Theme& t = Theme::Default();
    Image* listCard = MakePanel(body, "ListCard", t.controlDark);
    listCard->raycastTarget = false;
    auto* lrt = Rt(listCard->gameObject());
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 1};
    // The left offset is the map card's 800 plus a gap of 24, which leaves 720 of the body's 1544
    // units for the list.
    lrt->SetOffsets({kMapCardWidth + 24, 0}, {0, 0});
    GameObject* card = listCard->gameObject();
    auto* filler = card->AddComponent<game::WorldStatPanelFiller>();

    // Column heads: the country, then one sort button per count.
    const float headHeight = 60.0f;
    GameObject* head = UiObject(card, "ListHeader");
    PlaceBand(head, 12, headHeight, 12, 12);
    auto* countryHead = KLabel(head, "CountryHead", "${WorldPanel_Country}", t.smallSize, t.textMuted, true);
    // Uses the same left and right limits as the rows; the head and the list are both inset by 12,
    // so the columns line up only while those insets match.
    Rt(countryHead->gameObject())->Stretch(kNameLeft, 0, CountColumnRight(-1), 0);
    const char* buttonNames[3] = {"SortByTotalCase", "SortByDeath", "SortByRecovery"};
    std::vector<Ref<KButton>> sortButtons;
    Ref<game::WorldStatPanelFiller> fillerRef(filler);
    for (int i = 0; i < 3; ++i)
    {
        KButton* b =
            MakeKButton(head, buttonNames[i], kColumnKeys[static_cast<size_t>(i)], t.control, t.smallSize);
        // Each button is 134 wide and its right edge lies 4 units beyond the figures', which
        // leaves 4 units between neighbours: cases end at 286 from the right and deaths begin at
        // 282.
        Rt(b->gameObject())
            ->Place({1, 0.5f}, {-CountColumnRight(i) + 4, 0}, {kCountColumn - 4, headHeight},
                    Vector2{1, 0.5f});
        // The loop index doubles as the enum value, so CaseInfoType must keep the order cases,
        // deaths, recoveries used by the names and keys here.
        auto type = static_cast<game::CaseInfoType>(i);
        b->OnClickEvent.AddBound(
            [fillerRef, type]
            {
                if (auto* f = fillerRef.get())
                {
                    f->Order(type);
                    // After a new order the old scroll position would show unrelated rows, so the
                    // list returns to its first place.
                    f->ScrollTop();
                }
            });
        sortButtons.emplace_back(b);
    }
    // The button of the current order stands out.
    auto markSort = [sortButtons](game::CaseInfoType type)
    {
        const Theme& theme = Theme::Default();
        for (size_t i = 0; i < sortButtons.size(); ++i)
            if (auto* b = sortButtons[i].get())
                if (auto* image = b->BackgroundImage.get())
                    image->color =
                        static_cast<int>(i) == static_cast<int>(type) ? theme.accentDark : theme.control;
    };
    // Called once by hand because the event reports later changes only; without it no button would
    // be marked at the start. markSort copies the button list, so it has to be created after the
    // loop has filled it.
    markSort(filler->orderType);
    filler->OnOrderChanged.AddBound(markSort);
    filler->OnOrderChanged.AddBound(
        [fillerRef](game::CaseInfoType)
        {
            auto* f = fillerRef.get();
            if (!f)
                return;
            // Numbers the rows in the order of worldStatList, so the list must already be sorted
            // when the event is raised. The counter advances only for a row that is written: if
            // the second of three rows is gone, the others get 1 and 2 with no gap.
            int place = 0;
            for (const auto& row : f->worldStatList)
                if (auto* item = row.get())
                    if (auto* rank = item->gameObject()->GetComponent<RowRank>(); rank && rank->text)
                        rank->text.get()->SetText(std::to_string(++place));
        });

    // The rows in a clipped scroll view.
    GameObject* list = UiObject(card, "CountryList");
    // The top inset of 80 is the header's 12 plus its height of 60 and a gap of 8.
    Rt(list)->Stretch(12, 12, 12, 12 + headHeight + 8);
    GameObject* viewport = UiObject(list, "Viewport");
    Rt(viewport)->Stretch();
    viewport->AddComponent<RectMask2D>();
    auto* catcher = viewport->AddComponent<Image>(); // catches drags and the wheel between the rows
    catcher->color = Color::Clear();
    GameObject* content = UiObject(viewport, "Content");
    auto* crt = Rt(content);
    // Pinned to the viewport's top edge with its pivot there, so the content grows downwards as
    // rows are added and the first row stays at the top.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    crt->SetAnchoredPosition({0, 0});
    MakeStack(content, 6);
    content->AddComponent<ContentSizeFitter>()->fitHeight = true;
    auto* scroll = list->AddComponent<ScrollRect>();
    scroll->content = crt;
    scroll->viewport = Rt(viewport);
    // One row plus the stack's spacing, 74 units, which ties the scroll step to the distance
    // between rows; it should follow any change to either.
    scroll->scrollSensitivity = kRowHeight + 6;

    filler->scrollRect = scroll;
    filler->contentTransform = crt;
    filler->listItemTemplate = CountryRowTemplate;
    // The filler's left and right arrows serve as up and down here, since this list runs
    // vertically.
    filler->leftArrow = ScrollHint(list, "ScrollUpHint", true);
    filler->rightArrow = ScrollHint(list, "ScrollDownHint", false);
    // Reports the starting position, y = 1 for the top, by hand. It comes after the assignments
    // above so that the filler already has its arrows and scroll view.
    filler->OnScrolled({0, 1});
    return filler;
}
} // namespace

void BuildWorldStatPanel(GameSceneContext& ctx)
{
    const Theme& t = ctx.theme;
    game::WorldStatPanelController* table = nullptr;
    if (GameObject* root = ctx.scene.FindRoot("WorldStatPanelController"))
        table = root->GetComponent<game::WorldStatPanelController>();
    if (!table)
        Log::Error(
            "World statistics panel: the scene has no WorldStatPanelController; the panel stays empty");

    // The modal: a dimming blocker and the centred card, hidden until the world button opens it.
    GameObject* root = UiObject(ctx.mainCanvas, "WorldStatPanel");
    Rt(root)->Stretch();
    root->AddComponent<CanvasFit>();
    auto* group = root->AddComponent<CanvasGroup>();
    // Keeps the full-screen root out of any layout its parent canvas applies.
    root->AddComponent<LayoutElement>()->ignoreLayout = true;
    Image* blocker = MakePanel(root, "Blocker", Color{0, 0, 0, 0.66f}, "UI/White");
    blocker->type = ImageType::Simple;
    Rt(blocker->gameObject())->Stretch();
    Image* cardImage = MakePanel(root, "Card", t.card);
    GameObject* card = cardImage->gameObject();
    Rt(card)->Place({0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    Image* outline = MakePanel(card, "Outline", t.cardOutline, "UI/RoundedOutline");
    outline->raycastTarget = false;
    Rt(outline->gameObject())->Stretch();

    auto* panel = root->AddComponent<Panel>();
    // Only the card scales on opening and closing; the blocker keeps covering the whole screen
    // meanwhile.
    panel->AnimationTargetPanel = card;
    panel->OpenAnimation = PanelAnimation::Scale;
    panel->CloseAnimation = PanelAnimation::Scale;
    // The animation must run on real time, or it could stall while the game's time is held.
    panel->TimeScaleIndependent = true;
    // The recorded state has to agree with the group set below to invisible and untouchable, so
    // that the first opening starts from a closed panel.
    panel->panelState = PanelState::Close;
    // Like every modal card, the world's figures hold the days while they are open.
    root->AddComponent<game::PanelTimePauser>()->panel = panel;
    group->alpha = 0.0f;
    group->blocksRaycasts = false;
    group->interactable = false;

    BuildHeader(card, table, panel);
    auto* topBar = BuildTotals(card);
    GameObject* body = UiObject(card, "Body");
    // The top inset is 28 + 80 + 12 + 100 + 20 = 240, which puts the body 20 units below the
    // totals strip.
    Rt(body)->Stretch(kPad, kPad, kPad, kPad + kHeaderHeight + 12 + kTotalsHeight + 20);
    MapParts map = BuildMap(body);
    auto* filler = BuildList(body);

    // The card is complete by now; what follows only connects it to the controller, so without one
    // there is nothing left to do.
    if (!table)
        return;
    root->AddComponent<WorldStatHotkey>()->table = table;
    table->panel = panel;
    table->filler = filler;
    table->topbar = topBar;
    table->coloring = map.shapes;
    table->colorScale = map.colors;
    // "Main menu" goes through the management screen, as its back key does; should the screen be
    // missing, the button still leaves for the menu rather than doing nothing.
    table->returnMainMenu = []
    {
        // The instance is looked up at the click rather than captured here, so it does not matter
        // whether the management screen exists yet when this panel is built.
        if (auto* management = game::ManagementPanelController::Instance())
            management->ReturnMainMenu();
        else
            SceneManager::LoadScene("MainMenuScene");
    };
}

} // namespace app
