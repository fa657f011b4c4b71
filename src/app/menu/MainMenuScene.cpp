/*
 * Builds the main menu scene and the cards opened from it. BuildMainMenuScene stacks backdrop,
 * menu column and difficulty panel on one canvas, then gives MainMenuController its buttons, card
 * templates and callbacks; the controller decides when to call them. Questions share FillQuestion,
 * which hides its card and then runs the action passed in. Cards are created when asked for and
 * destroyed when hidden, so their handlers hold Ref or ObjectRef handles and check them before
 * use.
 */
#include "app/menu/MainMenuScene.h"

#include "app/PersistentObjects.h"
#include "app/Theme.h"
#include "app/achievements/AchievementViews.h"
#include "app/menu/DifficultyPanelView.h"
#include "app/menu/KeptGameNotice.h"
#include "app/menu/MenuArt.h"
#include "app/menu/MenuWidgets.h"
#include "app/menu/PastGamesView.h"
#include "app/ui/HelpCard.h"
#include "app/ui/Widgets.h"
#include "map/MenuMapAnimation.h"
#include "platform/Application.h"
#include "platform/SceneManager.h"
#include "platform/WindowControl.h"
#include "platform/core/Singleton.h"
#include "platform/core/Utilities.h"
#include "platform/text/SpriteTable.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasFit.h"
#include "screens/menu/MainMenuController.h"
#include "screens/menu/PastGamesPanel.h"
#include "screens/menu/SelectDifficultyManager.h"
#include "settings/AutosaveOption.h"
#include "settings/CasePaletteSwitch.h"
#include "settings/GameOptionSwitch.h"
#include "settings/SettingsPanel.h"
#include "settings/UiScaleOption.h"
#include "state/GameOptions.h"
#include "tutorials/TutorialManager.h"
#include "ui/BackKey.h"
#include "ui/KDropdown.h"

#include <memory>

namespace app
{
using namespace platform;
using KelmGames::UI::KButton;

namespace
{

// A dot of the menu map: a red point that swells and fades over its two seconds.
void MenuMapDot(GameObject& dot)
{
    const Theme& t = Theme::Default();
    auto* rt = dot.AddComponent<RectTransform>();
    rt->sizeDelta = {26, 26};
    auto* image = dot.AddComponent<Image>();
    image->sprite = SpriteLibrary::Get("UI/Circle");
    image->color = t.danger;
    image->raycastTarget = false;
    // The dot grows from 0.2 to 1.4 of its 26 units, so from about 5 to about 36 across.
    rt->localScale = {0.2f, 0.2f, 1.0f};
    // The tween callbacks hold Refs, not raw pointers: if a component is gone, the getters return
    // a plain default and the setters do nothing.
    Ref<RectTransform> r(rt);
    Ref<Image> i(image);
    Tween::To([r] { return r ? r->localScale : Vector3{}; },
              [r](Vector3 s)
              {
                  if (auto* p = r.get())
                      p->localScale = s;
              },
              {1.4f, 1.4f, 1.0f}, game::MenuMapAnimation::kDotLifetime)
        .SetEase(Ease::OutCubic)
        .SetLink(&dot);
    // The fade takes the same time as the growth, so the dot is fully transparent just as it
    // reaches its largest size. InQuad keeps it clearly visible at first and drops it quickly at
    // the end.
    Tween::Fade([i] { return i ? i->color : Color::Clear(); },
                [i](Color c)
                {
                    if (auto* p = i.get())
                        p->color = c;
                },
                0.0f, game::MenuMapAnimation::kDotLifetime)
        .SetEase(Ease::InQuad)
        .SetLink(&dot);
}

// The menu's world picture: tinted by the chosen difficulty, with outbreak dots at the countries' centres.
game::MenuMapAnimation* MakeMenuMap(GameObject* canvas, Image* glow)
{
    GameObject* frame = UiObject(canvas, "WorldMap");
    constexpr float kLeft = 560, kBottom = 90, kRight = 40, kTop = 90;
    frame->GetComponent<RectTransform>()->Stretch(kLeft, kBottom, kRight, kTop);
    std::vector<Vector2> centres;
    // `centres` is filled with one point per country as a ratio of the picture, not in canvas
    // units. The two colours are only the starting look; the animation gets the picture as `world`
    // and tints it by phase.
    VectorImage* world = MakeWorldPicture(frame, Color::Hex(0x253040), Color::Hex(0x111820), &centres);
    auto* animation = frame->AddComponent<game::MenuMapAnimation>();
    animation->world = world;
    animation->background = glow;
    animation->circleTemplate = MenuMapDot;
    // The frame's size worked out from the same four margins as its Stretch: the reference width
    // less 600 and the reference height less 180. If the margins change in only one of the two
    // places, the dots move off their countries.
    Vector2 size{Canvas::referenceWidth - kLeft - kRight, Canvas::referenceHeight - kBottom - kTop};
    for (Vector2 ratio : centres)
        animation->positionList.push_back(MapPointInFrame(ratio, size));
    // EASY … DOOMSDAY: the land warms and the glow turns from calm blue to purple as the outbreaks quicken.
    animation->phases = {
        {Color::Hex(0x253040), Color::Hex(0x2A6FB0, 0.35f), 1.2f},
        {Color::Hex(0x2B3340), Color::Hex(0xB08A2A, 0.30f), 0.9f},
        {Color::Hex(0x31303A), Color::Hex(0xB0602A, 0.32f), 0.6f},
        {Color::Hex(0x362C36), Color::Hex(0xB02A3A, 0.34f), 0.4f},
        {Color::Hex(0x2E2438), Color::Hex(0x7A2AB0, 0.40f), 0.25f},
    };
    // Comes last, when the pictures, positions and phases that the stored value acts on are all in
    // place.
    animation->LoadStoredValue();
    return animation;
}

// Keeps a decorative tween playing, and still while the player has reduced motion on.
class DecorativeTween : public Component
{
public:
    Tween tween;
    void Update() override
    {
        // Asked again every frame, so switching reduced motion in the settings takes effect at
        // once without a listener. The IsActive check keeps Play from being called on a tween that
        // has ended.
        bool still = game::GameOptionsManager::ReducedMotion();
        if (still && tween.IsPlaying())
            tween.Pause();
        else if (!still && tween.IsActive() && !tween.IsPlaying())
            tween.Play();
    }
};

// The layers are made from back to front: plain background, glow, world map, shade. The map
// animation goes back through `menuMap`, since the difficulty panel has to be linked to it later.
void MakeBackdrop(GameObject* canvas, game::MenuMapAnimation*& menuMap)
{
    const Theme& t = Theme::Default();
    GameObject* background = UiObject(canvas, "Background");
    background->GetComponent<RectTransform>()->Stretch();
    auto* bg = background->AddComponent<Image>();
    bg->color = t.background;
    bg->raycastTarget = false;

    GameObject* glow = UiObject(canvas, "Glow");
    glow->GetComponent<RectTransform>()->Place({0.66f, 0.55f}, {0, 0}, {1700, 1300});
    auto* glowImage = glow->AddComponent<Image>();
    // A white glow: its colour is the difficulty's tint.
    glowImage->sprite = Glow("Menu/GlowWhite", Color::White());
    glowImage->raycastTarget = false;

    // The map gets the glow image as well, because a change of phase recolours both.
    menuMap = MakeMenuMap(canvas, glowImage);

    GameObject* fade = UiObject(canvas, "Shade");
    auto* frt = fade->GetComponent<RectTransform>();
    frt->anchorMin = {0, 0};
    frt->anchorMax = {0, 1};
    frt->pivot = {0, 0.5f};
    // The shade covers the left 1100 units while the map starts at 560, so it lies over the map's
    // western part and fades out there. This keeps the menu's text readable.
    frt->sizeDelta = {1100, 0};
    frt->SetAnchoredPosition({0, 0});
    auto* shade = fade->AddComponent<Image>();
    shade->sprite = HorizontalFade("Menu/Shade", Color::Hex(0x0F1318, 0.97f), Color::Hex(0x0F1318, 0.0f));
    shade->raycastTarget = false;
}

// Declared ahead because the lambda in ConfirmNewGame calls it, while its body needs FillQuestion,
// which is defined further down.
void FillConfirmNewGame(GameObject& root, std::function<void()> proceed, bool keptGame);

// "Starting a new game ends the game in progress. Continue?" with Yes and No; over a stored game
// that cannot be continued, that the new game replaces it for good.
void ConfirmNewGame(GameObject* canvas, std::function<void()> proceed, bool keptGame)
{
    // The filler runs on the new object before Instantiate returns, which is why the Panel that
    // FillQuestion adds can be fetched and shown in the same expression. A filler used here must
    // add one.
    SceneManager::Instantiate([proceed, keptGame](GameObject& root)
                              { FillConfirmNewGame(root, proceed, keptGame); },
                              canvas, "NewGameWarning")
        ->GetComponent<KelmGames::UI::Panel>()
        ->ShowPanelAnimated();
}

// A question with No and Yes (named `prefix` + "NoButton" / "YesButton"); Yes hides the card, then runs
// `yes`.
void FillQuestion(GameObject& root, const std::string& title, const std::string& question,
                  const std::string& prefix, Color yesColor, std::function<void()> yes)
{
    // `title` and `question` are text templates. `yes` must hold a callable, since calling an
    // empty std::function throws.
    const Theme& t = Theme::Default();
    Modal m = FillModalFrame(root, title, {1000, 480}, false);
    SetUpModalPanel(m, root.AddComponent<KelmGames::UI::Panel>());
    // Every question is a new object, so a hidden one is destroyed instead of piling up under the
    // canvas.
    m.panel->DestroyOnHide = true;
    auto* text = KLabel(m.body, "Text", question, t.headingSize, t.text, false, TextAnchor::MiddleCenter);
    text->wrap = true;
    text->gameObject()->GetComponent<RectTransform>()->Stretch(0, 130, 0, 0);
    GameObject* row = MakeRow(m.body, "Answers", 96, t.gap);
    // The answers take 96 at the bottom of the body; the text above stops at 130, which leaves 34
    // between them.
    row->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 0}, {720, 96}, Vector2{0.5f, 0});
    KButton* no = MakeKButton(row, prefix + "NoButton", "${General_No}", t.control, "", 96);
    KButton* yesButton = MakeKButton(row, prefix + "YesButton", "${General_Yes}", yesColor, "", 96);
    // Both handlers share this handle, so a press that arrives after the card has been destroyed
    // does not touch a dead panel.
    Ref<KelmGames::UI::Panel> panel(m.panel);
    // No only hides the card: the action is dropped with it and nothing is reported to the caller.
    no->OnClickEvent.AddBound(
        [panel]
        {
            if (auto* p = panel.get())
                p->HidePanelAnimated();
        });
    yesButton->OnClickEvent.AddBound(
        [panel, yes]
        {
            if (auto* p = panel.get())
                p->HidePanelAnimated();
            // Runs even if the panel is already gone, and does not wait for the hiding animation
            // to finish.
            yes();
        });
}

void FillConfirmNewGame(GameObject& root, std::function<void()> proceed, bool keptGame)
{
    // The prefix names the buttons NewGameNoButton and NewGameYesButton. `proceed` is moved on, as
    // this function has no further use for it.
    FillQuestion(root, "${MainMenu_NewGame}",
                 keptGame ? "${MainMenu_NewGameReplacesKept}" : "${MainMenu_NewGameWarning}", "NewGame",
                 Theme::Default().danger, std::move(proceed));
}

// "Quit the game?": the back key on the main menu with no card open asks it.
void AskToQuit(GameObject* canvas)
{
    SceneManager::Instantiate(
        [](GameObject& root)
        {
            FillQuestion(root, "${MainMenu_Quit}", "${MainMenu_QuitQuestion}", "Quit",
                         Theme::Default().danger, [] { WindowControl::RequestQuit(); });
        },
        canvas, "QuitQuestion")
        ->GetComponent<KelmGames::UI::Panel>()
        ->ShowPanelAnimated();
}

// "Play the tutorial again?": Yes clears the stored tutorial record.
void FillConfirmReplayTutorial(GameObject& root, Ref<KButton> replayButton)
{
    FillQuestion(root, "${Settings_ReplayTutorial}", "${Settings_ReplayTutorialQuestion}", "ReplayTutorial",
                 Theme::Default().accent,
                 [replayButton]
                 {
                     // The record is cleared whether or not the settings card is still there; only
                     // the button's new caption depends on that.
                     game::TutorialManager::ClearStoredRecord();
                     if (auto* b = replayButton.get())
                     {
                         b->ComponentText = "${Settings_ReplayTutorialDone}";
                         b->SetGraphic();
                     }
                 });
}

// The settings' help entries: the help card, and the tutorial again (after a confirmation) for the next
// game.
void AddHelpEntries(GameObject* body, GameObject* settingsRoot)
{
    const Theme& t = Theme::Default();
    // An empty object 4 high as a wider break: with the stack's spacing of 20 on either side, the
    // help button stands 44 below the entry above it.
    SetPreferred(UiObject(body, "HelpGap"), -1, 4);
    KButton* help = MakeKButton(body, "HelpButton", "${Settings_Help}", t.control, "");
    KButton* replay =
        MakeKButton(body, "ReplayTutorialButton", "${Settings_ReplayTutorial}", t.control, "play");
    // The handlers can outlast neither card for certain, so the settings root is kept as an
    // ObjectRef and looked up at each click.
    ObjectRef settings(settingsRoot);
    help->OnClickEvent.AddBound(
        [settings]
        {
            // The help card becomes a sibling of the settings card, not its child, so it is not
            // confined to the settings card's layout or lifetime.
            if (GameObject* s = settings.get())
                ShowHelpCard(s->parent());
        });
    Ref<KButton> replayRef(replay);
    replay->OnClickEvent.AddBound(
        [settings, replayRef]
        {
            GameObject* s = settings.get();
            if (!s)
                return;
            // The question is placed beside the settings card in the same way. `replayRef` travels
            // through the template so that Yes can change the caption of the button that was
            // pressed.
            SceneManager::Instantiate([replayRef](GameObject& root)
                                      { FillConfirmReplayTutorial(root, replayRef); },
                                      s->parent(), "ReplayTutorialWarning")
                ->GetComponent<KelmGames::UI::Panel>()
                ->ShowPanelAnimated();
        });
}

// A switch of one game option: its name on the left, "On" or "Off" on the right.
void OptionSwitch(GameObject* parent, const std::string& name, const std::string& caption,
                  bool game::GameOptions::*member)
{
    const Theme& t = Theme::Default();
    KButton* button = MakeKButton(parent, name, caption, t.control, "");
    if (auto* label = button->TextMesh.get())
    {
        label->alignment = TextAnchor::MiddleLeft;
        // The caption stays 200 clear of the button's right edge, where the state text stands.
        label->gameObject()->GetComponent<RectTransform>()->Stretch(32, 0, 200, 0);
    }
    // "Off" is just the text the label is made with; GameOptionSwitch gets the label along with
    // the option it stands for.
    auto* state = KLabel(button->gameObject(), "State", "${Settings_Off}", t.headingSize, t.accent, true,
                         TextAnchor::MiddleRight);
    state->gameObject()->GetComponent<RectTransform>()->Place({1, 0.5f}, {-32, 0}, {180, 60},
                                                              Vector2{1, 0.5f});
    auto* option = button->gameObject()->AddComponent<game::GameOptionSwitch>();
    option->button = button;
    option->stateText = state;
    // The pointer to member selects the bool, so one component serves every yes-or-no option:
    // passing `&game::GameOptions::reducedMotion` makes this a switch for reduced motion. A new
    // bool option needs only one more OptionSwitch call.
    option->member = member;
}

} // namespace

// The settings card in two columns (so it fits a 720-pixel-high window): sound, autosave, the interface
// size, help and the tutorial on the left; the language list, the game options and full screen on the
// right; the close button.
void SettingsPanelTemplate(GameObject& root)
{
    const Theme& t = Theme::Default();
    Modal m = FillModalFrame(root, "${Settings_Title}", {1560, 820}, true);
    auto* panel = root.AddComponent<game::SettingsPanel>();
    SetUpModalPanel(m, panel);
    // The card is built anew from this template each time it is opened, so nothing that changes
    // inside it has to be reset on closing.
    panel->DestroyOnHide = true;

    auto* columns = m.body->AddComponent<HorizontalLayoutGroup>();
    columns->spacing = 40;
    columns->childControlWidth = columns->childControlHeight = true;
    // Both columns are stretched to fill the body, so neither depends on how wide its own contents
    // are.
    columns->childForceExpandWidth = columns->childForceExpandHeight = true;
    GameObject* left = UiObject(m.body, "SoundColumn");
    MakeStack(left, 20);
    GameObject* right = UiObject(m.body, "OptionsColumn");
    MakeStack(right, 20);
    // The panel receives both icons because the two sound buttons, each made with the "on" icon,
    // have to be able to change it.
    panel->soundOnIcon = SpriteTable::Find("sound_on");
    panel->soundOffIcon = SpriteTable::Find("sound_off");
    panel->GeneralMusicButton = MakeKButton(left, "MusicButton", "${Settings_Music}", t.control, "sound_on");
    panel->EffectMusicButton =
        MakeKButton(left, "EffectsButton", "${Settings_Effects}", t.control, "sound_on");
    KButton* autosave = MakeKButton(left, "AutosaveButton", "", t.control, "");
    // The component sits on the button's own object and gets the button back as its field, so it
    // lives exactly as long as the button. The interface size below works the same way.
    autosave->gameObject()->AddComponent<game::AutosaveOption>()->button = autosave;
    KButton* uiScale =
        MakeKButton(left, "UiScaleButton", game::UiScaleOption::LabelTemplate(100), t.control, "");
    uiScale->gameObject()->AddComponent<game::UiScaleOption>()->button = uiScale;
    KLabel(right, "LanguageCaption", "${Settings_Language}", t.bodySize, t.textMuted);
    Image* dbg = MakePanel(right, "SettingsLanguage", t.control, "UI/Rounded");
    GameObject* d = dbg->gameObject();
    SetPreferred(d, -1, kMenuButtonHeight);
    auto* caption = MakeLabel(d, "Label", "", t.headingSize, t.text, false, TextAnchor::MiddleLeft);
    caption->wrap = false;
    // The right margin of 56 keeps a long language name from running under the arrow.
    caption->gameObject()->GetComponent<RectTransform>()->Stretch(28, 0, 56, 0);
    GameObject* arrow = UiObject(d, "Arrow");
    auto* art = arrow->GetComponent<RectTransform>();
    art->Place({1, 0.5f}, {-40, 0}, {36, 36});
    art->localEulerAngles = {0, 0, -90}; // the right arrow turned to point down
    auto* arrowImage = arrow->AddComponent<Image>();
    arrowImage->sprite = SpriteTable::Find("RightArrow");
    arrowImage->color = t.textMuted;
    arrowImage->preserveAspect = true;
    // A click on the arrow has to reach the dropdown's background behind it.
    arrowImage->raycastTarget = false;
    auto* dropdown = d->AddComponent<game::TmDropDownExtended>();
    dropdown->targetGraphic = dbg;
    dropdown->colors = t.ControlTints();
    dropdown->captionText = caption;
    dropdown->style = t.Dropdown();
    dropdown->style.itemHeight = 72;
    dropdown->style.fontSize = t.headingSize;
    // Room for five rows of 72 plus 12, so the open list is at most 372 high.
    dropdown->style.maxListHeight = 5 * 72 + 12;
    panel->dropdown = dropdown;
    auto* palette = root.AddComponent<game::CasePaletteSwitch>();
    palette->button =
        MakeKButton(right, "CasePaletteButton", game::CasePaletteSwitch::LabelTemplate({}), t.control, "");
    OptionSwitch(right, "ReducedMotionButton", "${Settings_ReducedMotion}",
                 &game::GameOptions::reducedMotion);
    OptionSwitch(right, "AnalyticsButton", "${Settings_Analytics}", &game::GameOptions::analyticsEnabled);
    // Full screen on and off, as F11 does (a desktop window only).
    if (WindowControl::HasWindow())
        OptionSwitch(right, "FullscreenButton", "${Settings_Fullscreen}", &game::GameOptions::fullscreen);
    panel->exitButton = m.closeButton;
    // Back stores the choices as the close button does.
    Ref<game::SettingsPanel> settings(panel);
    // GetComponent relies on the root already having a BackKeyTarget from the modal set-up above,
    // so this must stay after it. The Ref guards against a back press that comes when the panel is
    // gone.
    root.GetComponent<KelmGames::UI::BackKeyTarget>()->onBack = [settings]
    {
        if (auto* s = settings.get())
            s->Exit();
    };
    // Added last so that help and tutorial end up at the bottom of the left column. The root is
    // passed too, because the cards they open go under its parent.
    AddHelpEntries(left, &root);
}

namespace
{

void BuildMainMenuScene(Scene& scene)
{
    EnsurePersistentObjects(scene);
    EndOpeningOnStart(scene);
    const Theme& t = Theme::Default();
    GameObject* canvas = MakeCanvas(scene, "MainMenuCanvas");
    canvas->tag = "MainCanvas";
    canvas->AddComponent<HelpKey>();
    // The back key closes the topmost card; with none open it asks whether to quit.
    canvas->AddComponent<KelmGames::UI::BackKeyRouter>();
    auto* menuBack = canvas->AddComponent<KelmGames::UI::BackKeyTarget>();
    menuBack->kind = KelmGames::UI::BackKeyTarget::Kind::Screen;
    // The raw canvas pointer is fine to keep here, as the handler belongs to a component of that
    // same canvas and goes with it.
    menuBack->onBack = [canvas] { AskToQuit(canvas); };
    game::MenuMapAnimation* menuMap = nullptr;
    // Made before the menu objects so that those are drawn over it; `menuMap` is set by this call
    // and used at the end of the function.
    MakeBackdrop(canvas, menuMap);

    GameObject* menuObject = UiObject(canvas, "MainMenu");
    menuObject->GetComponent<RectTransform>()->Stretch();
    // The menu keeps its layout at any UI scale; its cards follow the scale.
    menuObject->AddComponent<CanvasFit>()->mode = CanvasFit::Mode::Reference;
    menuObject->AddComponent<CanvasGroup>();
    menuObject->AddComponent<LayoutElement>()->ignoreLayout = true;
    auto* panel = menuObject->AddComponent<KelmGames::UI::Panel>();
    panel->IgnoreLayout = true;
    panel->OpenPanelSoundEffect = "";
    panel->ClosePanelSoundEffect = "";
    auto* menu = menuObject->AddComponent<game::MainMenuController>();
    menu->panel = panel;

    GameObject* column = UiObject(menuObject, "Column");
    // The column hangs on the left edge, 150 in and centred vertically. Everything inside it is
    // placed from its top left corner, so moving the column moves the whole menu.
    column->GetComponent<RectTransform>()->Place({0, 0.5f}, {150, 0}, {620, 860}, Vector2{0, 0.5f});

    GameObject* logo = UiObject(column, "Logo");
    // Pivot in the middle: the logo turns on the spot.
    logo->GetComponent<RectTransform>()->Place({0, 1}, {56, -66}, {112, 112}, Vector2{0.5f, 0.5f});
    auto* logoImage = logo->AddComponent<Image>();
    logoImage->sprite = SpriteTable::Find("virus");
    logoImage->color = t.danger;
    logoImage->preserveAspect = true;
    logoImage->raycastTarget = false;
    // One full turn in 24 seconds, or 15 degrees a second, repeated without end. The turn finishes
    // at the angle it began with and the easing is linear, so no jump or slowing shows where one
    // loop meets the next. The callbacks use the raw `logo` pointer, which SetLink allows by
    // ending the tween with the logo.
    logo->AddComponent<DecorativeTween>()->tween =
        Tween::To([logo] { return logo->GetComponent<RectTransform>()->localEulerAngles; },
                  [logo](Vector3 v) { logo->GetComponent<RectTransform>()->localEulerAngles = v; },
                  {0, 0, -360}, 24.0f)
            .SetEase(Ease::Linear)
            .SetLoops(-1)
            .SetLink(logo);

    // The game's name is a fixed text and is not looked up, so it goes through MakeLabel; the
    // subtitle below has a text key and uses KLabel.
    auto* title = MakeLabel(column, "Title", "OUTBREAK\nGOVERNOR", 92, t.text, true, TextAnchor::UpperLeft);
    title->lineSpacing = 0.95f;
    title->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {0, -140}, {760, 230}, Vector2{0, 1});
    auto* subtitle =
        KLabel(column, "Subtitle", "${MainMenu_Subtitle}", 30, t.textMuted, false, TextAnchor::UpperLeft);
    subtitle->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {4, -376}, {760, 44}, Vector2{0, 1});

    GameObject* buttons = UiObject(column, "Buttons");
    // The height is counted for five rows with four gaps of 16: new game, continue, settings, the
    // shared records row and quit. Adding a row means raising both numbers.
    buttons->GetComponent<RectTransform>()->Place({0, 1}, {0, -448}, {560, 5 * kMenuButtonHeight + 4 * 16},
                                                  Vector2{0, 1});
    MakeStack(buttons, 16);
    menu->newGameButton = MakeKButton(buttons, "NewGameButton", "${MainMenu_NewGame}", t.accent, "play");
    menu->continueButton = MakeKButton(buttons, "ContinueButton", "${MainMenu_Continue}", t.control, "play");
    menu->settingsButton =
        MakeKButton(buttons, "SettingsButton", "${MainMenu_Settings}", t.control, "settings");
    // The past games and the achievements share a row, so the column fits a 720-pixel-high window.
    GameObject* records = MakeRow(buttons, "RecordButtons", kMenuButtonHeight, 16);
    KButton* pastGames =
        MakeKButton(records, "PastGamesButton", "${MainMenu_PastGames}", t.control, "past_games");
    GameObject* menuCanvas = canvas;
    pastGames->OnClickEvent.Add(
        [menuCanvas]
        {
            // The card is shown only if it was made and carries a PastGamesPanel. Unlike the
            // settings and achievements cards, this one is opened here and not by the controller.
            if (GameObject* card =
                    SceneManager::Instantiate(PastGamesPanelTemplate, menuCanvas, "PastGamesPanel"))
                if (auto* panel = card->GetComponent<game::PastGamesPanel>())
                    panel->ShowPanelAnimated();
        });
    menu->achievementsButton =
        MakeKButton(records, "AchievementsButton", "${MainMenu_Achievements}", t.control, "trophy");
    // This stores the template function itself; no achievements card exists until the controller
    // has one made. The settings card is handed over in the same way.
    menu->achievementsPanelGO = AchievementPanelTemplate;
    KButton* quit = MakeKButton(buttons, "QuitButton", "${MainMenu_Quit}", t.control, "");
    quit->OnClickEvent.AddBound([] { WindowControl::RequestQuit(); });
    menu->settingsPanelGO = SettingsPanelTemplate;

    GameObject* canvasRef = canvas;
    // The controller passes the rest of its work as `proceed`. It runs only if the player answers
    // Yes, so nothing that must happen in both cases may be put into it.
    menu->confirmNewGame = [canvasRef](std::function<void()> proceed, bool keptGame)
    { ConfirmNewGame(canvasRef, proceed, keptGame); };
    menu->showKeptGame = [canvasRef](const game::StoredGameCheck& stored)
    {
        GameObject* notice = MakeKeptGameNotice(canvasRef, "KeptGameNotice", stored, "${KeptGame_Kept}");
        // The notice starts 96 above the bottom edge, clear of the version label, which takes the
        // space from 24 to 64 in the same corner.
        notice->GetComponent<RectTransform>()->Place({1, 0}, {-48, 96}, {880, 200}, Vector2{1, 0});
    };

    auto* version = MakeLabel(canvas, "Version", Utilities::Prefixed("v", Application::version()),
                              t.smallSize, t.textMuted, false, TextAnchor::LowerRight);
    version->gameObject()->GetComponent<RectTransform>()->Place({1, 0}, {-32, 24}, {400, 40}, Vector2{1, 0});

    // Comes after the backdrop because it needs `menuMap`, and after the menu so that the panel
    // lies above it. The link lets the choice of difficulty change the map's colours and pace.
    if (auto* difficulty = BuildDifficultyPanel(canvas))
        difficulty->menuMapAnimation = menuMap;
}
} // namespace

void RegisterMainMenuScene()
{
    // The name is what LoadSceneNow and the --scene option look for. Registration only stores the
    // builder, which runs when the scene is loaded; a script's restart registers it again.
    SceneManager::RegisterScene("MainMenuScene", BuildMainMenuScene);
}

} // namespace app
