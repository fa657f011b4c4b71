/*
 * Builds the "gallery" scene, one canvas that shows the toolkit's widgets, pictures, vector
 * shapes, rich text and tweens side by side. Registration only passes Build to the scene manager;
 * Build then lays out a header and four columns, and each card in them is filled by its own block
 * using the small helpers above it. Interactive samples report through captions that their
 * callbacks rewrite. Those callbacks and the tweens hold plain pointers to widgets of the same
 * scene, so they may not outlive it. Tweens start last, once the objects they move exist.
 */
#include "app/gallery/GalleryScene.h"

#include "app/Theme.h"
#include "app/gallery/ToolkitGallery.h"
#include "app/ui/Widgets.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasRenderer.h"

#include <cmath>
#include <fmt/format.h>

namespace app
{
using namespace platform;

namespace
{
// Counts presses of the back key and shows them.
class BackKeyCounter : public Component
{
public:
    // A Ref rather than a plain pointer, so presses are still counted if the label is gone.
    Ref<Text> label;
    int count = 0;
    // Polled each frame. The count goes up before the text is written, so the first press turns
    // "Back key: 0" into "Back key: 1".
    void Update() override
    {
        if (!Input::backKeyDown())
            return;
        ++count;
        if (auto* l = label.get())
            l->SetText(fmt::format("Back key: {}", count));
    }
};

// Makes a titled panel with a vertical stack and returns the panel's object, so whatever the
// caller adds to it lines up below the heading.
GameObject* Card(GameObject* column, const std::string& name, const std::string& title)
{
    const Theme& t = Theme::Default();
    Image* panel = MakePanel(column, name, t.card);
    GameObject* card = panel->gameObject();
    MakeStack(card, 12, {t.padding, t.padding, t.padding, t.padding});
    auto* heading = MakeLabel(card, "Title", title, t.headingSize, t.text, true);
    heading->wrap = false;
    return card;
}

// Returns the label because many callers keep it and rewrite it from a callback.
Text* Caption(GameObject* parent, const std::string& name, const std::string& text)
{
    const Theme& t = Theme::Default();
    auto* label = MakeLabel(parent, name, text, t.smallSize, t.textMuted, false);
    label->wrap = false;
    return label;
}

// A concave island with lakes: a jagged outline with deep bays and three holes.
std::vector<VectorShape> IslandShapes(const Theme& t)
{
    // One point every 3 degrees, counterclockwise. The ring is left open: the last point does not
    // repeat the first.
    std::vector<Vector2> outline;
    const int n = 120;
    for (int i = 0; i < n; ++i)
    {
        float a = 2.0f * 3.14159265f * static_cast<float>(i) / n;
        // Two sine waves make the coast: five broad bulges and thirteen small ones. The radius
        // stays between 69 and 131 before the bays are cut; the phase of 1 keeps the waves from
        // lining up.
        float r = 100.0f + 22.0f * std::sin(5.0f * a) + 9.0f * std::sin(13.0f * a + 1.0f);
        // Cuts six bays, each two points wide. At i = 7, or 21 degrees, the radius of about 116.8
        // drops to about 64.2.
        if (i % 20 == 7 || i % 20 == 8)
            r *= 0.55f;
        outline.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // A polygon of 16 points, one every 22.5 degrees. It turns counterclockwise like the outline,
    // so direction does not tell a hole from the coast.
    auto circle = [](float cx, float cy, float radius)
    {
        std::vector<Vector2> ring;
        for (int k = 0; k < 16; ++k)
        {
            float a = 2.0f * 3.14159265f * static_cast<float>(k) / 16;
            ring.push_back({cx + radius * std::cos(a), cy + radius * std::sin(a)});
        }
        return ring;
    };
    // A concave hole, to test more than round ones. Its farthest corner is about 30 from the
    // centre, inside even the deepest possible bay at 0.55 × 69, about 38.
    std::vector<Vector2> lShape = {{-20, -10}, {10, -10}, {10, -3}, {-13, -3}, {-13, 22}, {-20, 22}};
    // The first ring is the outline and the following ones are holes.
    VectorShape island{{outline, lShape, circle(30, 20, 9), circle(-40, -35, 8)}, t.success};
    return {island};
}

// A five-pointed star with a round hole, again outline first and hole second.
std::vector<VectorShape> StarShapes(const Theme& t)
{
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i)
    {
        // Starts a quarter turn round so that a tip points up: i = 0 gives (0, 100), and i = 1, at
        // 126 degrees, gives the inner corner near (-24.7, 34).
        float a = 3.14159265f / 2 + 2.0f * 3.14159265f * static_cast<float>(i) / 10;
        float r = i % 2 == 0 ? 100.0f : 42.0f;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // A radius of 18 stays well inside the inner corners at 42, so the hole does not touch the
    // edge.
    std::vector<Vector2> hole;
    for (int k = 0; k < 12; ++k)
    {
        float a = 2.0f * 3.14159265f * static_cast<float>(k) / 12;
        hole.push_back({18 * std::cos(a), 18 * std::sin(a)});
    }
    return {{{star, hole}, t.warning}};
}

// One animated square in a fixed slot, with its caption.
GameObject* TweenSlot(GameObject* row, const std::string& name, const std::string& caption, Color color)
{
    // The row's layout places the slot, while the box sits deeper, in the stage. A tween can
    // therefore move the box without the layout putting it back.
    const Theme& t = Theme::Default();
    GameObject* slot = UiObject(row, name);
    SetPreferred(slot, -1, 96);
    GameObject* stage = UiObject(slot, "Stage");
    auto* srt = stage->GetComponent<RectTransform>();
    // Leaves the lowest 28 units to the caption, so the stage is 68 high in a slot of 96.
    srt->Stretch(0, 28, 0, 0);
    GameObject* box = UiObject(stage, "Box");
    box->GetComponent<RectTransform>()->sizeDelta = {44, 44};
    auto* img = box->AddComponent<Image>();
    img->sprite = SpriteLibrary::Get("UI/RoundedSmall");
    img->type = ImageType::Sliced;
    img->color = color;
    auto* label =
        MakeLabel(slot, "Caption", caption, t.smallSize, t.textMuted, false, TextAnchor::LowerCenter);
    label->wrap = false;
    auto* lrt = label->gameObject()->GetComponent<RectTransform>();
    // Stretched across the slot's width and fixed to its lower edge, filling the strip the stage
    // leaves free.
    lrt->anchorMin = {0, 0};
    lrt->anchorMax = {1, 0};
    lrt->pivot = {0.5f, 0};
    lrt->sizeDelta = {0, 28};
    lrt->SetAnchoredPosition({0, 0});
    // The box and not the slot is returned, since the box is what gets animated.
    return box;
}

// Starts endless animations, one per box. Tweens built from a getter and a setter hold plain
// component pointers, so each is linked to its object and ends with it.
void StartTweens(GameObject* move, GameObject* scale, GameObject* rotate, GameObject* punch, GameObject* jump,
                 GameObject* fade, GameObject* colour, Text* sequenceLabel, GameObject* sequenceBox)
{
    const Theme& t = Theme::Default();
    // Yoyo plays every second loop backwards, so the box glides back instead of jumping to its
    // start.
    Tween::MoveLocal(move, {0, 26, 0}, 0.9f).SetLoops(-1, LoopType::Yoyo);
    auto* srt = scale->GetComponent<RectTransform>();
    Tween::To([srt] { return srt->localScale; }, [srt](Vector3 v) { srt->localScale = v; },
              Vector3{1.5f, 1.5f, 1}, 0.8f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(scale);
    auto* rrt = rotate->GetComponent<RectTransform>();
    // Full mode matters here: -360 degrees is the same direction as 0, so a turn by the shortest
    // way would not move at all. Linear ease and Restart join the turns without a pause or a
    // visible seam.
    Tween::Rotate([rrt] { return rrt->localEulerAngles; }, [rrt](Vector3 v) { rrt->localEulerAngles = v; },
                  Vector3{0, 0, -360}, 2.0f, RotateMode::Full)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Restart)
        .SetLink(rotate);
    auto* prt = punch->GetComponent<RectTransform>();
    // A punch swings back to where it began, so the loop needs no return move. With the pause one
    // round takes 1.2 seconds.
    Sequence::Create()
        .Append(Tween::Punch([prt] { return prt->localScale; }, [prt](Vector3 v) { prt->localScale = v; },
                             Vector3{0.5f, 0.5f, 0}, 0.6f, 8, 1.0f))
        .AppendInterval(0.6f)
        .SetLoops(-1)
        .SetLink(punch);
    // The target is the box's own resting place, so it hops twice on the spot, 34 high, and then
    // waits 0.4 seconds.
    Sequence::Create()
        .Append(Tween::JumpLocal(jump, {0, 0, 0}, 34, 2, 1.0f))
        .AppendInterval(0.4f)
        .SetLoops(-1)
        .SetLink(jump);
    auto* fimg = fade->GetComponent<Image>();
    // Only the alpha goes down to 0.1; the tween below changes the whole colour instead.
    Tween::Fade([fimg] { return fimg->color; }, [fimg](Color c) { fimg->color = c; }, 0.1f, 0.9f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(fade);
    auto* cimg = colour->GetComponent<Image>();
    Tween::To([cimg] { return cimg->color; }, [cimg](Color c) { cimg->color = c; }, t.danger, 1.0f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetLink(colour);
    // A sequence: three moves with callbacks between them and a wait, in real time.
    auto* label = sequenceLabel;
    // Each callback runs when the steps before it are done, so the label names a step as it
    // begins. One round lasts 0.7 + 0.5 + 0.7 + 0.3 = 2.2 seconds, unaffected by the game's time
    // scale. The link is to the box; the label lies in the same card and goes with it.
    Sequence::Create()
        .AppendCallback([label] { label->SetText("Sequence: step 1 (move right)"); })
        .Append(Tween::MoveLocal(sequenceBox, {150, 0, 0}, 0.7f))
        .AppendCallback([label] { label->SetText("Sequence: step 2 (wait)"); })
        .AppendInterval(0.5f)
        .AppendCallback([label] { label->SetText("Sequence: step 3 (move back)"); })
        .Append(Tween::MoveLocal(sequenceBox, {-150, 0, 0}, 0.7f))
        .AppendInterval(0.3f)
        .SetRealTime()
        .SetLoops(-1)
        .SetLink(sequenceBox);
}

// Creates everything from code and reads sizes and colours from the theme, so a theme change shows
// here without edits.
void Build(Scene& scene)
{
    const Theme& t = Theme::Default();
    // This colour belongs to the renderer, not to the scene, so it stays until something else sets
    // it.
    CanvasRenderer::clearColor = t.background;
    GameObject* canvas = MakeCanvas(scene, "GalleryCanvas");

    // Header.
    Image* header = MakePanel(canvas, "Header", t.header, "UI/White");
    header->type = ImageType::Simple;
    auto* hrt = header->gameObject()->GetComponent<RectTransform>();
    // Spans the canvas's full width at the top, 104 high, whatever the window's width.
    hrt->anchorMin = {0, 1};
    hrt->anchorMax = {1, 1};
    hrt->pivot = {0.5f, 1};
    hrt->sizeDelta = {0, 104};
    hrt->SetAnchoredPosition({0, 0});
    auto* title = MakeLabel(header->gameObject(), "Title", "Outbreak Governor \xE2\x80\x94 Widget Gallery",
                            t.titleSize, t.text, true);
    title->wrap = false;
    title->gameObject()->GetComponent<RectTransform>()->Stretch(t.margin, 0, 700, 0);
    // Both header texts on the right are right-aligned; the extra 220 keeps the hint clear of the
    // back key count.
    auto* hint = MakeLabel(header->gameObject(), "Hint", "Esc: back key    F11: full screen", t.bodySize,
                           t.textMuted, false, TextAnchor::MiddleRight);
    hint->wrap = false;
    hint->gameObject()->GetComponent<RectTransform>()->Stretch(900, 0, t.margin + 220, 0);
    auto* backLabel = MakeLabel(header->gameObject(), "BackKeyCount", "Back key: 0", t.bodySize, t.accent,
                                true, TextAnchor::MiddleRight);
    backLabel->wrap = false;
    backLabel->gameObject()->GetComponent<RectTransform>()->Stretch(1500, 0, t.margin, 0);
    // The label's text must start at 0 by hand, because the counter writes it only on a press.
    header->gameObject()->AddComponent<BackKeyCounter>()->label = backLabel;

    // Four columns of cards.
    std::vector<GameObject*> col = MakeColumns(canvas, 4);

    // Buttons in each state, and one that counts clicks.
    {
        GameObject* card = Card(col[0], "ButtonsCard", "Buttons");
        struct StateButton
        {
            const char* name;
            const char* label;
            SelectionState state;
        };
        // These looks are forced, so all four can be seen at once without a mouse.
        const StateButton states[] = {{"NormalButton", "Normal", SelectionState::Normal},
                                      {"HighlightedButton", "Highlighted", SelectionState::Highlighted},
                                      {"PressedButton", "Pressed", SelectionState::Pressed},
                                      {"SelectedButton", "Selected", SelectionState::Selected}};
        GameObject* row = nullptr;
        // A new row starts at every even index: buttons 0 and 1 go to StateRow1, 2 and 3 to
        // StateRow2.
        for (int i = 0; i < 4; ++i)
        {
            if (i % 2 == 0)
                row = MakeRow(card, fmt::format("StateRow{}", i / 2 + 1), t.controlHeight, 14);
            auto* b = MakeButton(row, states[i].name, states[i].label, t.accent);
            b->ForceState(states[i].state);
        }
        row = MakeRow(card, "StateRow3", t.controlHeight, 14);
        auto* disabled = MakeButton(row, "DisabledButton", "Disabled", t.accent);
        // Disabled by the real switch and not by a forced look, so it also ignores clicks.
        disabled->interactable = false;
        auto* live = MakeButton(row, "ClickMeButton", "Click me", t.success);
        auto* count = Caption(card, "ClickCount", "Clicks: 0");
        // The count has to live on after Build returns, so the callback shares ownership of it.
        // Copies of the callback would still count together.
        auto clicks = std::make_shared<int>(0);
        live->onClick.Add([count, clicks] { count->SetText(fmt::format("Clicks: {}", ++*clicks)); });
    }

    // Sliders.
    {
        GameObject* card = Card(col[0], "SlidersCard", "Sliders");
        // The text repeats the slider's start value by hand, as the callback writes it only when
        // the value changes; keep the two equal.
        auto* volumeLabel = Caption(card, "VolumeValue", "Volume 0.35");
        auto* volume = MakeSlider(card, "VolumeSlider", 0, 1, 0.35f, false);
        volume->onValueChanged.Add([volumeLabel](float v)
                                   { volumeLabel->SetText(fmt::format("Volume {:.2f}", v)); });
        // The literal is split after the dash because a hex escape swallows every hex digit that
        // follows: unsplit, the 10 would become part of the last byte.
        auto* levelLabel = Caption(card, "LevelValue",
                                   "Whole numbers 0\xE2\x80\x93"
                                   "10: 7");
        // The final argument limits the slider to whole numbers. The value still arrives as a
        // float and is cast for the text, so 7.0 reads "7".
        auto* level = MakeSlider(card, "LevelSlider", 0, 10, 7, true);
        level->onValueChanged.Add(
            [levelLabel](float v)
            {
                levelLabel->SetText(fmt::format("Whole numbers 0\xE2\x80\x93"
                                                "10: {}",
                                                static_cast<int>(v)));
            });
        Caption(card, "DisabledSliderCaption", "Disabled");
        MakeSlider(card, "DisabledSlider", 0, 1, 0.6f, false)->interactable = false;
    }

    // Canvas groups: faded, and not interactable.
    {
        GameObject* card = Card(col[0], "GroupsCard", "Canvas groups");
        GameObject* row = MakeRow(card, "GroupRow", -1, 14);
        // Keeps both groups at their own height instead of stretching them to the row.
        row->GetComponent<HorizontalLayoutGroup>()->childForceExpandHeight = false;
        GameObject* faded = UiObject(row, "FadedGroup");
        MakeStack(faded, 8);
        // Set on the group alone; the caption and the button fade with it and keep their own
        // colours.
        faded->AddComponent<CanvasGroup>()->alpha = 0.45f;
        Caption(faded, "FadedCaption", "Alpha 0.45");
        MakeButton(faded, "FadedButton", "Faded", t.accent);
        GameObject* locked = UiObject(row, "LockedGroup");
        MakeStack(locked, 8);
        // Locks the button through its parent: the button's own interactable flag is left
        // untouched.
        locked->AddComponent<CanvasGroup>()->interactable = false;
        Caption(locked, "LockedCaption", "Not interactable");
        MakeButton(locked, "LockedButton", "Locked", t.accent);
    }

    // Dropdowns: closed, open and disabled.
    {
        GameObject* card = Card(col[1], "DropdownsCard", "Dropdowns");
        auto* choice = Caption(card, "DifficultyValue", "Difficulty: EASY");
        auto* difficulty =
            MakeDropdown(card, "DifficultyDropdown", {"EASY", "NORMAL", "HARD", "VERY HARD", "DOOMSDAY"});
        // The value is an index into the options, so 4 shows DOOMSDAY. It is used unchecked and
        // must stay within the list.
        difficulty->onValueChanged.Add(
            [choice, difficulty](int v)
            { choice->SetText("Difficulty: " + difficulty->options[static_cast<size_t>(v)].text); });
        auto* disabled = MakeDropdown(card, "DisabledDropdown", {"Disabled"});
        disabled->interactable = false;
        Caption(card, "OpenCaption", "Open list");
        // Split literals again: the "e" and the "a" after the ç are hex digits and would be read
        // into the escape.
        auto* language = MakeDropdown(card, "LanguageDropdown",
                                      {"English",
                                       "T\xC3\xBCrk\xC3\xA7"
                                       "e",
                                       "Deutsch", "Espa\xC3\xB1ol",
                                       "Fran\xC3\xA7"
                                       "ais"});
        // Room for four rows, though there are five languages, so the open list cannot show them
        // all at once. The spacer below uses the same formula and has to change with it.
        language->style.maxListHeight = 4 * t.controlHeight + 12;
        // Room for the open list inside the card.
        SetPreferred(UiObject(card, "ListRoom"), -1, 4 * t.controlHeight + 12);
        // Selects the second entry, Türkçe, without raising the change event.
        language->SetValueWithoutNotify(1);
        // Opened once the layout has placed it.
        Tween::DelayedCall(0.05f, [language] { language->Show(); }).SetLink(language).SetRealTime();
    }

    // Scroll view.
    {
        GameObject* card = Card(col[1], "ScrollCard", "Scroll view");
        GameObject* content = nullptr;
        // 14 rows of 44 need at least 616 units in a view of 190, so there is something to scroll.
        auto* scroll = MakeScrollView(card, "CountryList", 190, &content);
        const char* names[] = {"Argentina", "Brazil", "Canada", "Denmark", "Egypt",  "France", "Germany",
                               "Hungary",   "India",  "Japan",  "Kenya",   "Mexico", "Norway", "Turkey"};
        int i = 0;
        for (const char* n : names)
        {
            // Raised before use, so rows count from 1; odd and even rows alternate between two
            // shades.
            ++i;
            Image* rowBg = MakePanel(content, fmt::format("Row{}", i), i % 2 ? t.control : t.controlDark,
                                     "UI/RoundedSmall");
            SetPreferred(rowBg->gameObject(), -1, 44);
            // Numbers are padded to two places, so the dots line up from " 1." to "14.".
            auto* label =
                MakeLabel(rowBg->gameObject(), "Label", fmt::format("{:>2}.  {}", i, n), t.bodySize, t.text);
            label->wrap = false;
            label->gameObject()->GetComponent<RectTransform>()->Stretch(16, 0, 16, 0);
        }
        auto* position = Caption(card, "ScrollPosition", "Position 1.00");
        // Only the vertical part is shown. It starts at 1.00, the top of the list.
        scroll->onValueChanged.Add([position](Vector2 p)
                                   { position->SetText(fmt::format("Position {:.2f}", p.y)); });
    }

    // Images: simple, sliced, outline and filled.
    {
        GameObject* card = Card(col[2], "ImagesCard", "Images");
        GameObject* row = MakeRow(card, "ImageRow", 96, 14);
        auto* simple = MakePanel(row, "SimpleImage", t.accent, "UI/Circle");
        // Simple and aspect-preserving, so the circle stays round in a cell that is wider than
        // high.
        simple->type = ImageType::Simple;
        simple->preserveAspect = true;
        MakePanel(row, "SlicedImage", t.control, "UI/Rounded");
        MakePanel(row, "OutlineImage", t.accent, "UI/RoundedOutline");
        Caption(card, "ImageCaption", "Simple, sliced, outline");
        GameObject* radial = MakeRow(card, "RadialRow", 96, 14);
        const float amounts[] = {0.25f, 0.6f, 0.9f};
        for (float a : amounts)
        {
            // The name carries the percentage: 0.25 gives Radial25.
            GameObject* holder = UiObject(radial, fmt::format("Radial{}", static_cast<int>(a * 100)));
            Image* back = MakePanel(holder, "Back", t.controlDark, "UI/Circle");
            back->type = ImageType::Simple;
            back->preserveAspect = true;
            back->gameObject()->GetComponent<RectTransform>()->Stretch();
            // Added after the full dark disc and so drawn over it, which leaves the unfilled part
            // visible.
            Image* fill = MakePanel(holder, "Fill", t.warning, "UI/Circle");
            fill->type = ImageType::Filled;
            fill->fillMethod = FillMethod::Radial360;
            fill->fillOrigin = 2;
            fill->preserveAspect = true;
            fill->SetFillAmount(a);
            fill->gameObject()->GetComponent<RectTransform>()->Stretch();
        }
        Caption(card, "RadialCaption", "Radial fill 25 %, 60 %, 90 %");
        GameObject* bars = UiObject(card, "BarFill");
        SetPreferred(bars, -1, 28);
        Image* track = MakePanel(bars, "Track", t.controlDark, "UI/White");
        track->type = ImageType::Simple;
        track->gameObject()->GetComponent<RectTransform>()->Stretch();
        Image* bar = MakePanel(bars, "Fill", t.accent, "UI/White");
        // No fill method is set here, so the bar shows the default one.
        bar->type = ImageType::Filled;
        bar->SetFillAmount(0.65f);
        bar->gameObject()->GetComponent<RectTransform>()->Stretch();
        Caption(card, "BarCaption", "Horizontal fill 65 %");
        GameObject* flags = MakeRow(card, "FlagRow", 56, 14);
        for (const char* code : {"TUR", "DEU", "ESP", "FRA", "BRA"})
        {
            GameObject* f = UiObject(flags, std::string("Flag") + code);
            auto* img = f->AddComponent<Image>();
            // Loaded from the asset folder by three-letter code, unlike the library shapes above,
            // which are fetched by name.
            img->sprite =
                SpriteLibrary::FromFile(Resources::AssetRoot() / "flags" / (std::string(code) + ".png"));
            img->preserveAspect = true;
        }
        Caption(card, "FlagCaption", "PNG pictures (flags)");
    }

    // Vector shapes.
    {
        GameObject* card = Card(col[2], "VectorCard", "Vector shapes");
        GameObject* row = MakeRow(card, "ShapeRow", 170, 14);
        GameObject* island = UiObject(row, "IslandShape");
        auto* iv = island->AddComponent<VectorImage>();
        iv->SetShapes(IslandShapes(t));
        GameObject* star = UiObject(row, "StarShape");
        auto* sv = star->AddComponent<VectorImage>();
        sv->SetShapes(StarShapes(t));
        // The triangle counts are read straight after SetShapes, so both shapes must be set before
        // this caption is made.
        Caption(
            card, "ShapeCaption",
            fmt::format("Concave, with holes: {} + {} triangles", iv->TriangleCount(), sv->TriangleCount()));
    }

    // Rich text in every shipped language.
    {
        GameObject* card = Card(col[3], "RichTextCard", "Rich text");
        struct Line
        {
            const char* name;
            const char* text;
        };
        const Line lines[] = {
            {"RichEN",
             "<b>EN</b>  Daily income <color=yellow>+1,250</color> <sprite=\"Money\" name=\"Money\">\\n"
             "Curfew costs <color=\"red\">-12</color> <sprite=\"Rome\" name=\"Rome\"> per day"},
            {"RichTR", "<b>TR</b>  G\xC3\xBCnl\xC3\xBCk gelir <color=yellow>+1.250</color> <sprite=\"Money\" "
                       "name=\"Money\">\\n"
                       "Sokak yasa\xC4\x9F\xC4\xB1 <color=\"red\">-12</color> <sprite=\"Rome\" "
                       "name=\"Rome\"> g\xC3\xBCnl\xC3\xBCk"},
            {"RichDE", "<b>DE</b>  T\xC3\xA4gliches Einkommen <color=yellow>+1.250</color> <sprite=\"Money\" "
                       "name=\"Money\">\\n"
                       "Ausgangssperre <color=\"red\">-12</color> <sprite=\"Rome\" name=\"Rome\"> pro Tag"},
            {"RichES",
             "<b>ES</b>  Ingresos diarios <color=yellow>+1.250</color> <sprite=\"Money\" name=\"Money\">\\n"
             "Toque de queda <color=\"red\">-12</color> <sprite=\"Rome\" name=\"Rome\"> al d\xC3\xAD"
             "a"},
            {"RichFR",
             "<b>FR</b>  Revenu quotidien <color=yellow>+1 250</color> <sprite=\"Money\" name=\"Money\">\\n"
             "Couvre-feu <color=\"red\">-12</color> <sprite=\"Rome\" name=\"Rome\"> par jour"},
        };
        for (auto& l : lines)
        {
            MakeLabel(card, l.name, l.text, 22, t.text, false, TextAnchor::UpperLeft);
        }
        // These sprites are given by name only, without a table, unlike the ones in the lines
        // above.
        auto* icons = MakeLabel(
            card, "RichIcons",
            "<sprite name=\"health_icon\"> <sprite name=\"elder_icon\"> <sprite name=\"adult_icon\"> "
            "<sprite name=\"child_icon\"> <sprite name=\"icon_world\"> <sprite name=\"AD_Icon\"> "
            "<sprite name=\"RightArrow\">  <color=#3D9CF0>icons</color> inline",
            22, t.textMuted);
        (void)icons;
    }

    // Tweens of every kind.
    {
        GameObject* card = Card(col[3], "TweensCard", "Tweens");
        GameObject* row1 = MakeRow(card, "TweenRow1", 96, 10);
        GameObject* move = TweenSlot(row1, "MoveSlot", "move", t.accent);
        GameObject* scale = TweenSlot(row1, "ScaleSlot", "scale", t.accent);
        GameObject* rotate = TweenSlot(row1, "RotateSlot", "rotate", t.accent);
        GameObject* punch = TweenSlot(row1, "PunchSlot", "punch", t.accent);
        GameObject* row2 = MakeRow(card, "TweenRow2", 96, 10);
        GameObject* jump = TweenSlot(row2, "JumpSlot", "jump", t.success);
        GameObject* fade = TweenSlot(row2, "FadeSlot", "fade", t.success);
        GameObject* colour = TweenSlot(row2, "ColourSlot", "colour", t.success);
        GameObject* spare = TweenSlot(row2, "EaseSlot", "ease", t.success);
        // The same move as in the first slot but with a bounce, so the two eases can be compared.
        Tween::MoveLocal(spare, {0, 26, 0}, 0.9f).SetEase(Ease::OutBounce).SetLoops(-1, LoopType::Yoyo);
        auto* seqLabel = Caption(card, "SequenceStep", "Sequence: ready");
        // A plain lane without a layout, so the sequence can move its box 150 units to either
        // side.
        GameObject* lane = UiObject(card, "SequenceLane");
        SetPreferred(lane, -1, 36);
        GameObject* seqBox = UiObject(lane, "SequenceBox");
        seqBox->GetComponent<RectTransform>()->sizeDelta = {36, 36};
        auto* si = seqBox->AddComponent<Image>();
        si->sprite = SpriteLibrary::Get("UI/Circle");
        si->color = t.warning;
        // Called last, because it needs all the boxes and the label.
        StartTweens(move, scale, rotate, punch, jump, fade, colour, seqLabel, seqBox);
    }
}
} // namespace

// Builds nothing yet; it has to run before either gallery scene is loaded by name.
void RegisterGalleryScene()
{
    SceneManager::RegisterScene("gallery", Build);
    RegisterToolkitGalleryScene();
}

} // namespace app
