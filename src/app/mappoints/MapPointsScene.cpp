/*
 * Provides an editor for the spots on a country's silhouette, registered as a scene that can be
 * loaded by name. Build creates the widgets and wires the buttons to a controller, which passes
 * edits on to a point generator on the picture. The generator holds the working copy, while the
 * controller keeps the records as last loaded or saved and compares the two to show unsaved
 * changes. Registration must come first, because it stores the starting country that Build hands
 * to the controller. Start then prepares the country list, and the spots are placed on the second
 * update.
 */
#include "app/mappoints/MapPointsScene.h"

#include "app/Theme.h"
#include "app/game/CaseMarkerLook.h"
#include "app/ui/CountryNames.h"
#include "app/ui/Widgets.h"
#include "map/CountrySilhouetteView.h"
#include "map/MapShapes.h"
#include "map/points/CountryMapPointWriter.h"
#include "map/points/MapPointGenerator.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/CanvasRenderer.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace app
{
using namespace platform;

namespace
{
// Keeps the country from registration until the scene is built, since Build receives nothing but
// the Scene.
std::string& StartCountry()
{
    static std::string id;
    return id;
}

// The scene's logic: which country is edited, the buttons' states, the status line and the save.
class MapPointsController : public Component
{
public:
    // Build sets this before Start subscribes to it. Its data member is the copy being edited, and
    // each method here checks the reference for null before using it.
    Ref<game::MapPointGenerator> generator;
    // The widget pointers are filled in by Build and point to objects under the same canvas as
    // this component. Code that writes to them accepts null, so a widget can be left out of the
    // layout.
    Text* title = nullptr;
    Text* summary = nullptr;
    Text* status = nullptr;
    Text* modeLabel = nullptr;
    Text* previewLabel = nullptr;
    Image* modeBackground = nullptr;
    // The baseline for Dirty and for reverting. Edits stay in the generator and reach this copy
    // only after a successful save.
    game::CountryMapPointData asset;
    std::map<std::string, std::string> names;
    std::vector<std::string> ids;
    // Index into ids, meaningful only while ids is not empty, so methods test that before using
    // it.
    size_t current = 0;
    std::string startCountry;

    // Builds the sorted id list and picks the starting entry. If the data cannot be loaded, the
    // asset stays empty and Load later shows a message instead of spots.
    void Start() override
    {
        if (auto data = game::LoadCountryMapPointData())
            asset = std::move(*data);
        for (const auto& record : asset.mapPoints)
            ids.push_back(record._id);
        // Sorting makes Previous and Next follow the id order, whatever the order of the records
        // in the data.
        std::sort(ids.begin(), ids.end());
        names = EnglishCountryNames();
        if (!startCountry.empty() && std::find(ids.begin(), ids.end(), startCountry) == ids.end())
        {
            // A country without spots yet: start from its silhouette with none.
            if (game::LoadCountrySilhouette(startCountry))
            {
                // The record is added in memory only and reaches the file when the user saves. It
                // must be in the asset as well as in ids, because Dirty and Save look it up there.
                asset.mapPoints.push_back(
                    {startCountry, std::string(game::kCountrySilhouetteFolder) + startCountry, {}});
                ids.push_back(startCountry);
                // Sort again before the index is looked up below: adding b to {a, c} gives {a, b,
                // c}, and current becomes 1.
                std::sort(ids.begin(), ids.end());
            }
            else
                Log::Error("Map points: there is no country {}", startCountry);
        }
        // An empty or unknown starting country falls back to the first id.
        auto it = std::find(ids.begin(), ids.end(), startCountry);
        current = it == ids.end() ? 0 : static_cast<size_t>(it - ids.begin());
        // Edits made directly on the picture update the side panel through this event.
        if (auto* g = generator.get())
            g->OnPointsChanged.Add([this] { Refresh(); });
    }

    void Update() override
    {
        // The picture has its size from the second frame on: place the spots then.
        if (!loaded && ++frames >= 2)
        {
            // Set before the call so that loading runs once from here. The first Update counts to
            // 1 and the second to 2, after which the counter is no longer touched.
            loaded = true;
            Load();
        }
    }

    // Shared by startup, country changes and the Revert button. It loads the record from the
    // in-memory asset, so unsaved edits in the generator are replaced without a question.
    void Load()
    {
        auto* g = generator.get();
        if (!g || ids.empty())
        {
            SetStatus("There is no map point data to edit.", Theme::Default().danger);
            return;
        }
        g->LoadFromAsset(asset, ids[current]);
        if (g->data.sprite.empty())
        {
            // Records without a picture show the country's silhouette all the same.
            if (auto* view = g->gameObject()->GetComponent<game::CountrySilhouetteView>())
                view->ShowCountry(ids[current]);
        }
        SetStatus(fmt::format("{} spots loaded.", g->data.points.size()), Theme::Default().textMuted);
        Refresh();
    }

    void Step(int by)
    {
        if (ids.empty())
            return;
        int n = static_cast<int>(ids.size());
        // Wraps at both ends. With 5 countries, stepping back from 0 gives -1 % 5 = -1, then -1 +
        // 5 = 4, the last one. The cast to int is needed because an unsigned 0 - 1 would become a
        // huge number.
        current = static_cast<size_t>(((static_cast<int>(current) + by) % n + n) % n);
        Load();
    }

    void ToggleDeleteMode()
    {
        if (auto* g = generator.get())
            g->deleteMode = !g->deleteMode;
        // Assigning the flag changes no points, so the panel is refreshed by hand.
        Refresh();
    }

    void TogglePreview()
    {
        if (auto* g = generator.get())
            g->SetEditMode(!g->EditMode());
        Refresh();
    }

    // Does not refresh the panel itself; that is left to the generator's OnPointsChanged event.
    void Undo()
    {
        if (auto* g = generator.get())
            g->DeleteLastObject();
    }

    void Save()
    {
        auto* g = generator.get();
        if (!g || ids.empty())
            return;
        auto file = Resources::Resolve(game::kCountryMapPointDataPath);
        if (!file)
        {
            SetStatus("The point data file is missing.", Theme::Default().danger);
            return;
        }
        // Works on a clone, so setting the id below leaves the generator's data alone.
        game::CountryMapPoint record = g->data.Clone();
        record._id = ids[current];
        std::string error;
        // The asset is updated only after the write succeeds. On failure Dirty still compares with
        // the old record, and the changes remain marked as unsaved.
        if (!game::SaveCountryMapPoint(*file, record, error))
        {
            Log::Error("Map points: {}", error);
            SetStatus("Not saved: " + error, Theme::Default().danger);
            return;
        }
        // Makes the saved spots the new baseline. Without this the summary would go on showing
        // unsaved changes, and Revert would bring back the older spots.
        for (auto& r : asset.mapPoints)
            if (r._id == record._id)
                r = record;
        Log::Info("Map points: saved {} spots of {} to {}", record.points.size(), record._id, file->string());
        SetStatus(fmt::format("Saved {} spots to {}.", record.points.size(), file->filename().string()),
                  Theme::Default().success);
        Refresh();
    }

    // Compares coordinates by their formatted text, so two floats that format alike count as
    // equal. Spots are matched by position in the list, which means the same spots in another
    // order count as a change.
    bool Dirty() const
    {
        auto* g = generator.get();
        if (!g || ids.empty())
            return false;
        for (const auto& r : asset.mapPoints)
            if (r._id == ids[current])
            {
                // Also guarantees that the index below is valid in both lists.
                if (r.points.size() != g->data.points.size())
                    return true;
                for (size_t i = 0; i < r.points.size(); ++i)
                    if (game::FormatMapPointNumber(r.points[i].x) !=
                            game::FormatMapPointNumber(g->data.points[i].x) ||
                        game::FormatMapPointNumber(r.points[i].y) !=
                            game::FormatMapPointNumber(g->data.points[i].y))
                        return true;
                return false;
            }
        // With no record to compare against, the edit counts as unsaved.
        return true;
    }

private:
    void SetStatus(const std::string& text, Color color)
    {
        if (status)
        {
            status->SetText(text);
            status->color = color;
        }
    }

    // Rewrites the panel from the current state and changes no map data, so it can be called after
    // any action. It leaves the status line alone, which keeps the last message readable.
    void Refresh()
    {
        const Theme& t = Theme::Default();
        auto* g = generator.get();
        if (!g || ids.empty())
            return;
        const std::string& id = ids[current];
        // A country without an English name is shown by its bare id.
        auto name = names.find(id);
        if (title)
            title->SetText(
                name == names.end() ? id : fmt::format("{}  <color=#9AA6B4>{}</color>", name->second, id));
        // The index is shown counting from one: current 0 of 5 ids reads "country 1 of 5".
        if (summary)
            summary->SetText(fmt::format("{} spots · country {} of {}{}", g->data.points.size(), current + 1,
                                         ids.size(), Dirty() ? " · unsaved changes" : ""));
        if (modeLabel)
            modeLabel->SetText(g->deleteMode ? "Mode: delete spots" : "Mode: add and move");
        if (modeBackground)
            modeBackground->color = g->deleteMode ? t.danger : t.control;
        // This label names what the next click will do, whereas the mode label above names the
        // mode that is active now.
        if (previewLabel)
            previewLabel->SetText(g->EditMode() ? "Preview markers" : "Back to editing");
    }

    bool loaded = false;
    int frames = 0;
};

// For single-line texts: wrapping is off, so long text does not spill into the widget below. The
// status line uses MakeLabel directly because it needs to wrap.
Text* Label(GameObject* parent, const std::string& name, const std::string& text, float size, Color color,
            bool bold = false, TextAnchor align = TextAnchor::MiddleLeft)
{
    auto* label = MakeLabel(parent, name, text, size, color, bold, align);
    label->wrap = false;
    return label;
}

Button* SideButton(GameObject* parent, const std::string& name, const std::string& text, Color color)
{
    auto* button = MakeButton(parent, name, text, color);
    SetPreferred(button->gameObject(), -1, 72);
    return button;
}

// The controller is created first so that the button callbacks can capture it. They hold a plain
// pointer, which relies on the controller sitting on the canvas that also holds the buttons.
void Build(Scene& scene)
{
    const Theme& t = Theme::Default();
    CanvasRenderer::clearColor = t.background;
    GameObject* canvas = MakeCanvas(scene, "MapPointsCanvas");
    auto* controller = canvas->AddComponent<MapPointsController>();
    controller->startCountry = StartCountry();

    // Header.
    Image* header = MakePanel(canvas, "Header", t.header, "UI/White");
    header->type = ImageType::Simple;
    auto* hrt = header->gameObject()->GetComponent<RectTransform>();
    // Anchored to the full top edge: a width delta of 0 adds nothing to the parent's width, and
    // the pivot at y = 1 makes the 96 units hang downwards.
    hrt->anchorMin = {0, 1};
    hrt->anchorMax = {1, 1};
    hrt->pivot = {0.5f, 1};
    hrt->sizeDelta = {0, 96};
    hrt->SetAnchoredPosition({0, 0});
    Label(header->gameObject(), "Title", "Map points", t.titleSize, t.text, true)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Stretch(t.margin, 0, 1000, 0);
    Label(header->gameObject(), "Hint",
          "Click: add a spot  ·  Drag: move it  ·  Right click or delete mode: remove  ·  Space: preview",
          t.smallSize, t.textMuted, false, TextAnchor::MiddleRight)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->Stretch(600, 0, t.margin, 0);

    // Used for both the card's right inset and the panel's width. The card stops at margin + 480 +
    // gap from the right edge and the panel begins at margin + 480, which leaves exactly one gap
    // between them.
    const float sideWidth = 480.0f;
    // The 96 is the header's height set above; change both together or the content will overlap
    // the header.
    const float top = 96.0f + t.gap;

    // The picture card.
    Image* card = MakePanel(canvas, "PictureCard", t.card);
    card->gameObject()->GetComponent<RectTransform>()->Stretch(t.margin, t.margin,
                                                               t.margin + sideWidth + t.gap, top);
    GameObject* picture = UiObject(card->gameObject(), "Picture");
    picture->GetComponent<RectTransform>()->Stretch(48, 48, 48, 48);
    auto* image = picture->AddComponent<VectorImage>();
    image->color = Color::Hex(0x3A4757);
    // Lets the picture receive pointer input, which the generator on the same object needs for
    // adding, moving and removing spots.
    image->raycastTarget = true;
    auto* view = picture->AddComponent<game::CountrySilhouetteView>();
    view->image = Ref<VectorImage>(image);
    auto* generator = picture->AddComponent<game::MapPointGenerator>();
    CaseMarkerStyle style;
    style.keepDot = true;
    style.size = 30.0f;
    generator->explosionTemplate = MakeCaseMarkerTemplate(style);
    generator->hitRadius = 22.0f;
    controller->generator = Ref<game::MapPointGenerator>(generator);

    // The side panel.
    Image* side = MakePanel(canvas, "SidePanel", t.card);
    auto* srt = side->gameObject()->GetComponent<RectTransform>();
    srt->anchorMin = {1, 0};
    srt->anchorMax = {1, 1};
    srt->pivot = {1, 0.5f};
    // Measured from the right edge, x runs from -margin - 480 to -margin, so the panel is 480 wide
    // at any window size.
    srt->SetOffsets({-t.margin - sideWidth, t.margin}, {-t.margin, -top});
    GameObject* stack = UiObject(side->gameObject(), "Stack");
    stack->GetComponent<RectTransform>()->Stretch(0, 0, 0, 0);
    MakeStack(stack, 16, {28, 28, 28, 28});

    controller->title = Label(stack, "CountryTitle", "", t.headingSize, t.text, true);
    SetPreferred(controller->title->gameObject(), -1, 44);
    controller->summary = Label(stack, "Summary", "", t.smallSize, t.textMuted);
    SetPreferred(controller->summary->gameObject(), -1, 32);

    GameObject* row = MakeRow(stack, "CountryRow", 72, 16);
    SideButton(row, "PreviousCountry", "Previous", t.control)
        ->onClick.Add([controller] { controller->Step(-1); });
    SideButton(row, "NextCountry", "Next", t.control)->onClick.Add([controller] { controller->Step(1); });

    auto* mode = SideButton(stack, "ModeButton", "Mode: add and move", t.control);
    mode->onClick.Add([controller] { controller->ToggleDeleteMode(); });
    // Depends on MakeButton naming its text child "Label"; the result of Find is used without a
    // null check.
    controller->modeLabel = mode->gameObject()->Find("Label")->GetComponent<Text>();
    controller->modeBackground = mode->gameObject()->GetComponent<Image>();
    auto* preview = SideButton(stack, "PreviewButton", "Preview markers", t.control);
    preview->onClick.Add([controller] { controller->TogglePreview(); });
    controller->previewLabel = preview->gameObject()->Find("Label")->GetComponent<Text>();
    SideButton(stack, "UndoButton", "Remove last spot", t.control)
        ->onClick.Add([controller] { controller->Undo(); });
    // Goes back to the last loaded or saved state held in memory; the file is not read again.
    SideButton(stack, "RevertButton", "Revert to saved", t.control)
        ->onClick.Add([controller] { controller->Load(); });
    SideButton(stack, "SaveButton", "Save", t.accent)->onClick.Add([controller] { controller->Save(); });

    // Wraps because save errors can be longer than one line, and the preferred height of 96 leaves
    // room for that.
    controller->status = MakeLabel(stack, "Status", "", t.smallSize, t.textMuted);
    controller->status->wrap = true;
    SetPreferred(controller->status->gameObject(), -1, 96);
}
} // namespace

// Call before loading "mappoints". An empty id is fine and opens the first country in the sorted
// list.
void RegisterMapPointsScene(std::string countryId)
{
    StartCountry() = std::move(countryId);
    SceneManager::RegisterScene("mappoints", Build);
}

} // namespace app
