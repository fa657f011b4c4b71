/*
 * Builds the "toolkit" scene: a header bar and four columns of cards, where widgets can be clicked
 * and captions report what they did. Build makes the canvas first, then passes each column to the
 * card functions, which add a titled card and fill it from top to bottom. The handlers attached to
 * the widgets run long after those functions have returned, so they capture by value: pointers to
 * captions and widgets, shared_ptr counters, and Ref handles for panels and buttons that are
 * tested before use. No state is kept at file level; it lives in the scene objects and their
 * handlers. Widget fields are filled before the calls that read them.
 */
#include "app/gallery/ToolkitGallery.h"

#include "app/PersistentObjects.h"
#include "app/Theme.h"
#include "app/menu/LanguagePanelView.h"
#include "app/ui/Widgets.h"
#include "audio/AudioManager.h"
#include "l10n/KText.h"
#include "l10n/LanguageSystem.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/text/SpriteTable.h"
#include "settings/LanguagePanel.h"
#include "settings/SettingsManager.h"
#include "settings/SettingsPanel.h"
#include "settings/VersionTextUpdater.h"
#include "ui/KButton.h"
#include "ui/KDropdown.h"
#include "ui/KSimpleToogle.h"
#include "ui/KTabGroup.h"
#include "ui/SpriteButton.h"
#include "ui/input/SpriteButtonTouchAndClickSystemIntegrator.h"

#include <fmt/format.h>

namespace app
{
using namespace platform;
using namespace KelmGames::UI;

namespace
{

// A KButton in the theme's look: background, optional icon, a localized label.
KButton* MakeKButton(GameObject* parent, const std::string& name, const std::string& templ, Color color,
                     const std::string& icon = "")
{
    const Theme& t = Theme::Default();
    Image* bg = MakePanel(parent, name, color, "UI/RoundedSmall");
    GameObject* o = bg->gameObject();
    o->AddComponent<CanvasGroup>();
    o->AddComponent<LayoutElement>()->preferredHeight = t.controlHeight;
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = bg;
    // The icon object is made even when no icon name is given, so parts.icon is never null and
    // every button has the same children.
    GameObject* iconObject = UiObject(o, "Icon");
    auto* irt = iconObject->GetComponent<RectTransform>();
    // The icon is anchored to the middle of the left edge and spans 14 to 44 units from it.
    irt->Place({0, 0.5f}, {14, 0}, {30, 30}, Vector2{0, 0.5f});
    auto* iconImage = iconObject->AddComponent<Image>();
    iconImage->preserveAspect = true;
    // Neither hits nor clicks should stop at the icon; with this off, the pointer reaches the
    // background, which is the button's target graphic.
    iconImage->raycastTarget = false;
    auto* label = KLabel(o, "Label", templ, t.bodySize, t.text, true, TextAnchor::MiddleCenter);
    // With an icon the label starts at 48, just clear of the icon's right edge at 44; without one
    // it uses 8 on both sides and so centres on the whole button.
    label->gameObject()->GetComponent<RectTransform>()->Stretch(icon.empty() ? 8 : 48, 0, 8, 0);
    KButtonParts parts;
    parts.background = bg;
    parts.icon = iconImage;
    parts.iconName = icon;
    parts.label = label;
    parts.labelTemplate = templ;
    return AddKButton(o, parts);
}

// Returns the card object itself, with the title as its first child. Callers append rows and
// captions to it, and the stack lays them out in the order they were added.
GameObject* Card(GameObject* column, const std::string& name, const std::string& titleTemplate)
{
    const Theme& t = Theme::Default();
    Image* panel = MakePanel(column, name, t.card);
    GameObject* card = panel->gameObject();
    MakeStack(card, 12, {t.padding, t.padding, t.padding, t.padding});
    KLabel(card, "Title", titleTemplate, t.headingSize, t.text, true);
    return card;
}

// Returns the text so a handler can rewrite it later through SetTextWithKey. Callers that drop the
// result use it as a fixed subheading.
game::KText* Caption(GameObject* parent, const std::string& name, const std::string& text)
{
    const Theme& t = Theme::Default();
    return KLabel(parent, name, text, t.smallSize, t.textMuted);
}

// The top four buttons are held in one state each, while those below play click, close and idle
// animations. Only Punch, Colour, Move and Rotate feed the click counter at the bottom.
void ButtonsCard(GameObject* column)
{
    const Theme& t = Theme::Default();
    GameObject* card = Card(column, "KButtonsCard", "KButton");
    struct StateButton
    {
        const char* name;
        const char* text;
        // Empty means the state is not forced; the button is made non-interactable instead.
        std::optional<SelectionState> state;
    };
    const StateButton states[] = {{"KNormal", "Normal", SelectionState::Normal},
                                  {"KHighlighted", "Highlighted", SelectionState::Highlighted},
                                  {"KPressed", "Pressed", SelectionState::Pressed},
                                  {"KDisabled", "Disabled", std::nullopt}};
    GameObject* row = nullptr;
    for (int i = 0; i < 4; ++i)
    {
        // Starts a new row on even indices, two buttons to a row: 0 and 1 go into KStateRow1, 2
        // and 3 into KStateRow2.
        if (i % 2 == 0)
            row = MakeRow(card, fmt::format("KStateRow{}", i / 2 + 1), t.controlHeight, 14);
        KButton* b = MakeKButton(row, states[i].name, states[i].text, t.accent);
        if (states[i].state)
            b->Button()->ForceState(*states[i].state);
        else
            b->Button()->interactable = false;
    }
    Caption(card, "ClickAnimCaption", "Click animations");
    row = MakeRow(card, "KAnimRow1", t.controlHeight, 14);
    KButton* punch = MakeKButton(row, "PunchButton", "Punch", t.success, "heart_plus");
    punch->OnCLickAnimationType = OnClickAnimationType::PunchScale;
    punch->scaleMultiplier = 1.5f;
    KButton* colour = MakeKButton(row, "ColourButton", "Colour", t.control, "virus");
    colour->OnCLickAnimationType = OnClickAnimationType::ColorChange;
    colour->OnClickTarget = AnimationTarget::Icon; // the icon and the text change, the background stays
    colour->SourceColor = Color::White();
    colour->TargetColor = t.warning;
    row = MakeRow(card, "KAnimRow2", t.controlHeight, 14);
    // The row's layout positions its direct children, so the lane takes the slot and the button
    // sits inside it, where its animation can change the position without the layout putting it
    // back.
    GameObject* lane = UiObject(row, "MoveLane");
    KButton* move = MakeKButton(lane, "MoveButton", "Move", t.accent);
    move->gameObject()->GetComponent<RectTransform>()->Place({0, 0.5f}, {0, 0}, {150, t.controlHeight},
                                                             Vector2{0, 0.5f});
    move->OnCLickAnimationType = OnClickAnimationType::Move;
    // Read only after Place has set the position, since the target is computed from it. The button
    // travels 120 units to the right; being 150 wide, it covers 270 units of the lane in all.
    move->StartPos = move->gameObject()->GetComponent<RectTransform>()->localPosition2D();
    move->TargetPos = move->StartPos + Vector2{120, 0};
    KButton* rotate = MakeKButton(row, "RotateButton", "Rotate", t.accent);
    rotate->OnCLickAnimationType = OnClickAnimationType::PunchRotate;
    Caption(card, "CloseAnimCaption", "Close animations and idle");
    row = MakeRow(card, "KCloseRow", t.controlHeight, 14);
    KButton* fade = MakeKButton(row, "FadeButton", "Fade away", t.danger);
    fade->CloseAnimationType = KelmGames::UI::CloseAnimationType::Fade;
    KButton* shrink = MakeKButton(row, "ShrinkButton", "Shrink", t.danger);
    shrink->CloseAnimationType = KelmGames::UI::CloseAnimationType::Shrink;
    row = MakeRow(card, "KIdleRow", t.controlHeight, 14);
    KButton* back = MakeKButton(row, "BringBackButton", "Bring back", t.control);
    // The handler outlives this function, so it holds Ref handles and checks each one; an empty
    // handle is skipped and the other button still comes back.
    Ref<KButton> fadeRef(fade), shrinkRef(shrink);
    back->OnClickEvent.AddBound(
        [fadeRef, shrinkRef]
        {
            for (auto* b : {fadeRef.get(), shrinkRef.get()})
                if (b)
                {
                    // The scale is restored before ShowPanel so that a button whose close
                    // animation changed its scale returns at its starting size.
                    if (auto* rt = b->gameObject()->GetComponent<RectTransform>())
                        rt->localScale = b->objectStartScale;
                    b->ShowPanel();
                }
        });
    KButton* idle = MakeKButton(row, "IdleButton", "Idle", t.warning);
    idle->IdleAnimationType = KelmGames::UI::IdleAnimationType::IdlePunchScale;
    idle->IdleDuration = 1.0f;
    idle->IdleDelay = 0.6f;
    auto* count = Caption(card, "KClickCount", "Clicks: 0");
    // Shared by the four handlers below, so they count into one total: a click on Punch and then
    // one on Move gives "Clicks: 2". The shared_ptr keeps the number alive after this function
    // returns.
    auto clicks = std::make_shared<int>(0);
    for (KButton* b : {punch, colour, move, rotate})
        b->OnClickEvent.AddBound([count, clicks]
                                 { count->SetTextWithKey(fmt::format("Clicks: {}", ++*clicks)); });
}

// Builds a switch with one spot per phase and a round handle that starts in phase 0. The count
// must be at least 1, because the handle is parented to the first phase. The block argument goes
// straight into repeatToogleBlockDuration.
KSimpleToogle* MakeToogle(GameObject* parent, const std::string& name, int phases, float block)
{
    const Theme& t = Theme::Default();
    GameObject* o = UiObject(parent, name);
    // Width grows by 56 per phase: 152 for two phases and 208 for three.
    SetPreferred(o, 40.0f + 56.0f * static_cast<float>(phases), 44);
    // Uses the LayoutElement that SetPreferred leaves on the object, so that call has to come
    // first. Zero flexible width keeps the switch from taking spare room in the row.
    o->GetComponent<LayoutElement>()->flexibleWidth = 0;
    auto* bg = o->AddComponent<Image>();
    bg->sprite = SpriteLibrary::Get("UI/Rounded");
    bg->type = ImageType::Sliced;
    bg->color = t.controlDark;
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = bg;
    auto* toogle = o->AddComponent<KSimpleToogle>();
    toogle->background = bg;
    toogle->button = button;
    for (int i = 0; i < phases; ++i)
    {
        GameObject* spot = UiObject(o, fmt::format("Phase{}", i));
        // Spots are 56 apart, at x = 42, 98 and 154 for phases 0, 1 and 2.
        spot->GetComponent<RectTransform>()->Place({0, 0.5f}, {42.0f + 56.0f * static_cast<float>(i), 0},
                                                   {36, 36});
        auto* p = spot->AddComponent<KSimpleTooglePhase>();
        // Phase 0 overrides neither colour nor handle scale. Phase 1 turns the background to the
        // success colour and phase 2 to the warning colour, both with a handle 15% larger. Phase 0
        // is also given a colour, but its override flag is off.
        p->overrideBackgroundColor = i > 0;
        p->backgroundColor = i == 1 ? t.success : t.warning;
        p->overrideHandleScale = i > 0;
        p->handleScale = {1.15f, 1.15f, 1};
        toogle->phases.emplace_back(p);
    }
    GameObject* knob = UiObject(toogle->phases[0]->gameObject(), "Handle");
    knob->GetComponent<RectTransform>()->sizeDelta = {36, 36};
    auto* handle = knob->AddComponent<Image>();
    handle->sprite = SpriteLibrary::Get("UI/Circle");
    handle->color = t.text;
    // The handle lies over the background, so it must not take the pointer hits meant for the
    // switch's button.
    handle->raycastTarget = false;
    toogle->handle = handle;
    toogle->repeatToogleBlockDuration = block;
    return toogle;
}

// Makes three cards for the same column: the switches, the sliders and the dropdown.
void SwitchesCard(GameObject* column)
{
    GameObject* card = Card(column, "SwitchesCard", "KSimpleToogle");
    GameObject* row = MakeRow(card, "ToogleRow", 48, 24);
    // Without forced expansion the switches keep the widths computed in MakeToogle instead of
    // being stretched over the row.
    row->GetComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    KSimpleToogle* two = MakeToogle(row, "TwoPhaseToogle", 2, 0.0f);
    KSimpleToogle* three = MakeToogle(row, "ThreePhaseToogle", 3, 0.5f);
    auto* state = Caption(card, "ToogleState", "Switch 0, three-phase 0");
    // Ignores the index it is passed and reads both switches, so one handler serves either event
    // and the caption always shows the pair.
    auto update = [state, two, three](int)
    {
        state->SetTextWithKey(
            fmt::format("Switch {}, three-phase {}", two->CurretIndex(), three->CurretIndex()));
    };
    two->OnIndexChange.Add(update);
    three->OnIndexChange.Add(update);

    GameObject* sliders = Card(column, "KSlidersCard", "KSlider");
    auto* floatLabel = Caption(sliders, "KFloatValue", "Value 0.40");
    Slider* fs = MakeSlider(sliders, "KFloatSlider", 0, 1, 0.4f, false);
    // Puts a KSlider on the object of an existing Slider and hands it that slider's own fill,
    // handle and background. It captures by reference but is called only within this function, so
    // nothing it refers to has gone.
    auto wrap = [&](Slider* s, bool whole, float value)
    {
        auto* k = s->gameObject()->AddComponent<KSlider>();
        k->FillRect = s->fillRect;
        k->HandleRect = s->handleRect;
        k->FillImage = s->fillRect->gameObject()->GetComponent<Image>();
        k->HandleImage = s->handleRect->gameObject()->GetComponent<Image>();
        k->HandleSprite = SpriteLibrary::Get("UI/Circle");
        // Depends on the slider having a child named "Background"; the result is used without a
        // check, so that name must stay in step with MakeSlider.
        k->BackgroundImage = s->gameObject()->Find("Background")->GetComponent<Image>();
        k->BackgroundSprite = SpriteLibrary::Get("UI/RoundedSmall");
        k->IgnoreLayout = true;
        // Both ranges are filled in for either slider, 0 to 1 as float and 0 to 10 as int, and
        // this flag tells the two modes apart.
        k->WholeNumbers = whole;
        k->MinValueFloat = 0;
        k->MaxValueFloat = 1;
        k->MinValueInt = 0;
        k->MaxValueInt = 10;
        k->ValueFloat = value;
        // The cast truncates: 7 stays 7, while 0.4 becomes 0 on the slider that does not use whole
        // numbers.
        k->ValueInt = static_cast<int>(value);
        // Both calls come after the fields above are complete, so the graphics and the slider are
        // set up from final values.
        k->SetGraphic();
        k->SetSlider();
        return k;
    };
    // The listener is added after wrap has finished, so it hears nothing of the set-up. That is
    // why the caption is created with its starting text, "Value 0.40", already written out.
    wrap(fs, false, 0.4f)
        ->OnValueChangedEvent.Add([floatLabel](float v)
                                  { floatLabel->SetTextWithKey(fmt::format("Value {:.2f}", v)); });
    // The en dash is written as UTF-8 bytes, and the literal is split after it because a hex
    // escape takes in every hex digit that follows: joined up, "\x93" and "10" would be read as
    // one escape.
    auto* intLabel = Caption(sliders, "KWholeValue",
                             "Whole numbers 0\xE2\x80\x93"
                             "10: 7");
    Slider* ws = MakeSlider(sliders, "KWholeSlider", 0, 10, 7, true);
    wrap(ws, true, 7)
        ->OnValueChangedEvent.Add(
            [intLabel](float v)
            {
                intLabel->SetTextWithKey(fmt::format("Whole numbers 0\xE2\x80\x93"
                                                     "10: {}",
                                                     static_cast<int>(v)));
            });

    GameObject* dd = Card(column, "KDropdownCard", "KDropdown");
    // The starting caption names EASY by hand, to match the first entry of the list below.
    auto* picked = Caption(dd, "KDropdownValue", "${Difficulty_EASY}");
    // Created with no options of its own; the entries are given to the KDropdown through
    // OptionDataList.
    Dropdown* d = MakeDropdown(dd, "KDifficultyDropdown", {});
    auto* kd = d->gameObject()->AddComponent<KDropdown>();
    kd->IgnoreLayout = true;
    for (const char* level : {"EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY"})
        kd->OptionDataList.push_back({level, nullptr});
    auto* events = Caption(dd, "KDropdownEvents", "Closed");
    kd->OnOpen.Add([events] { events->SetTextWithKey("Open"); });
    kd->OnClose.Add([events] { events->SetTextWithKey("Closed"); });
    // Builds a language key from the option's text: index 2 is "HARD", giving
    // "${Difficulty_HARD}". The option texts must therefore remain the bare level words that end
    // those keys.
    kd->OnValueChanged.Add(
        [picked, d](int i)
        { picked->SetTextWithKey("${Difficulty_" + d->options[static_cast<size_t>(i)].text + "}"); });
    // An empty spacer that keeps 160 units of the card free below the dropdown.
    SetPreferred(UiObject(dd, "KListRoom"), -1, 160);
}

// A stage with one demo panel and the button that toggles it.
void PanelDemo(GameObject* card, const std::string& name, PanelAnimation open, PanelAnimation close)
{
    const Theme& t = Theme::Default();
    GameObject* row = MakeRow(card, name + "Row", 96, 14);
    KButton* toggle = MakeKButton(row, name + "Toggle", name, t.control);
    SetPreferred(toggle->gameObject(), 150, -1, 0);
    GameObject* stage = MakePanel(row, name + "Stage", t.controlDark, "UI/RoundedSmall")->gameObject();
    // Clips the panel to the stage, so the parts of a slide that lie outside it are not drawn.
    stage->AddComponent<RectMask2D>();
    Image* body = MakePanel(stage, name + "Panel", t.accentDark, "UI/RoundedSmall");
    GameObject* o = body->gameObject();
    o->GetComponent<RectTransform>()->Stretch(8, 8, 8, 8);
    o->AddComponent<CanvasGroup>();
    auto* p = o->AddComponent<Panel>();
    p->IgnoreLayout = true;
    p->OpenAnimation = open;
    p->CloseAnimation = close;
    // A sliding panel enters from 420 units on the left and leaves to 420 on the right. The
    // positions are set for the other animations too, which keeps this function free of special
    // cases.
    p->OpenStartPosition = {-420, 0};
    p->CloseTargetPosition = {420, 0};
    auto* label = KLabel(o, "State", "${General_Ok}", t.bodySize, t.text, true, TextAnchor::MiddleCenter);
    label->gameObject()->GetComponent<RectTransform>()->Stretch();
    // First counts shows and second counts hides. The handlers below share it, so each sees the
    // other's changes.
    auto counts = std::make_shared<std::pair<int, int>>(0, 0);
    auto* status = Caption(card, name + "Status", "Open, shows 0, hides 0");
    // Reads isOpen() at the moment it runs, so the word can differ between a call made from an
    // event and one made afterwards.
    auto show = [status, counts, p]
    {
        status->SetTextWithKey(fmt::format("{}, shows {}, hides {}", p->isOpen() ? "Open" : "Closed",
                                           counts->first, counts->second));
    };
    p->OnShowPanel.Add(
        [counts, show]
        {
            ++counts->first;
            show();
        });
    p->OnHidePanel.Add(
        [counts, show]
        {
            ++counts->second;
            show();
        });
    // The caption is refreshed once more after TooglePanel returns, in addition to the refreshes
    // from the show and hide events, so it also reflects the state right after the click.
    toggle->OnClickEvent.AddBound(
        [p, show]
        {
            p->TooglePanel();
            show();
        });
}

void PanelsCard(GameObject* column)
{
    GameObject* card = Card(column, "PanelsCard", "Panel");
    // The name is used as the button's text and as the prefix of the objects made for the demo, so
    // it must differ between calls to keep those names unique.
    PanelDemo(card, "Scale", PanelAnimation::Scale, PanelAnimation::Scale);
    PanelDemo(card, "Slide", PanelAnimation::Slide, PanelAnimation::Slide);
    PanelDemo(card, "Instant", PanelAnimation::None, PanelAnimation::None);

    const Theme& t = Theme::Default();
    GameObject* tabs = Card(column, "TabsCard", "KTabGroup");
    GameObject* host = UiObject(tabs, "TabHost");
    SetPreferred(host, -1, 150);
    host->AddComponent<CanvasGroup>();
    auto* group = host->AddComponent<KTabGroup>();
    group->IgnoreLayout = true;
    GameObject* buttons = UiObject(host, "TabButtons");
    // At the host's preferred height of 150, an inset of 100 leaves a strip of 50 for the buttons.
    // The pages use an inset of 58 from the opposite edge and get 92, which leaves a gap of 8
    // between them.
    buttons->GetComponent<RectTransform>()->Stretch(0, 100, 0, 0);
    auto* hl = buttons->AddComponent<HorizontalLayoutGroup>();
    hl->spacing = 10;
    hl->childControlWidth = hl->childControlHeight = hl->childForceExpandWidth = hl->childForceExpandHeight =
        true;
    GameObject* pages = MakePanel(host, "TabPages", t.controlDark, "UI/RoundedSmall")->gameObject();
    pages->GetComponent<RectTransform>()->Stretch(0, 0, 0, 58);
    // Both containers are assigned before the first AddTab call, which has to find a place for the
    // new button and its page.
    group->buttonGroup = buttons;
    group->panelGroup = pages;
    const char* pageTexts[] = {"${General_TotalCases}", "${General_Recovered}", "${General_Deaths}"};
    for (int i = 0; i < 3; ++i)
    {
        KTabPanel* tab = group->AddTab();
        // The tab's own image is made transparent so that the shared TabPages background shows
        // through.
        tab->gameObject()->GetComponent<Image>()->color = Color::Clear();
        tab->activeTabButtonBG = SpriteLibrary::Get("UI/RoundedSmall");
        tab->passiveTabButtonBG = SpriteLibrary::Get("UI/RoundedOutline");
        KButton* b = tab->tabButton.get();
        // Each button begins with the passive outline, the same sprite the tab is given for its
        // unselected state.
        b->BackgroundSprite = tab->passiveTabButtonBG;
        b->gameObject()->GetComponent<Image>()->type = ImageType::Sliced;
        b->gameObject()->GetComponent<Image>()->color = t.accent;
        b->gameObject()->AddComponent<CanvasGroup>();
        b->gameObject()->AddComponent<LayoutElement>();
        b->TextColor = t.text;
        b->TextMesh->fontSize = t.bodySize;
        b->TextMesh->font = t.boldFont;
        b->ComponentText = fmt::format("Tab {}", i + 1);
        auto* text = KLabel(tab->gameObject(), "PageText", pageTexts[i], t.headingSize, t.text, true,
                            TextAnchor::MiddleCenter);
        text->gameObject()->GetComponent<RectTransform>()->Stretch();
    }
    auto* which = Caption(tabs, "TabIndex", "Tab 1");
    // The event passes a zero-based index while the labels count from one: index 2 shows "Tab 3",
    // as on the button itself.
    group->onTabIndexChange.Add([which](int i) { which->SetTextWithKey(fmt::format("Tab {}", i + 1)); });
}

// Sprite buttons are objects of the 2D world: the touch layer clicks them through their colliders, so
// the card under them takes no pointer hits.
void SpriteButtonsCard(GameObject* column)
{
    GameObject* sprites = Card(column, "SpriteButtonCard", "SpriteButton");
    if (auto* background = sprites->GetComponent<Image>())
        background->raycastTarget = false;
    GameObject* srow = MakeRow(sprites, "SpriteRow", 64, 24);
    // The first value is both the sprite to look up and the suffix of the object names; the second
    // is the animation played on a click.
    const std::pair<const char*, game::SpriteButtonAnimationType> kinds[] = {
        {"virus", game::SpriteButtonAnimationType::SCALE},
        {"vaccine", game::SpriteButtonAnimationType::JUMP},
        {"trophy", game::SpriteButtonAnimationType::SHAKE}};
    auto* spriteClicks = Caption(sprites, "SpriteClicks", "Sprite clicks: 0");
    auto n = std::make_shared<int>(0);
    for (auto& [icon, kind] : kinds)
    {
        // The slot is what the row lays out. The sprite is a child of it with its own fixed size,
        // so jumping or shaking does not fight the layout.
        GameObject* slot = UiObject(srow, std::string("Slot_") + icon);
        GameObject* s = UiObject(slot, std::string("Sprite_") + icon);
        s->GetComponent<RectTransform>()->sizeDelta = {56, 56};
        auto* img = s->AddComponent<Image>();
        img->sprite = SpriteTable::Find(icon);
        img->preserveAspect = true;
        // Added before the button and the touch integrator, so the collider is already there when
        // they are attached.
        s->AddComponent<Collider2D>();
        auto* sb = s->AddComponent<game::SpriteButton>();
        s->AddComponent<KelmGames::UI::SpriteButtonTouchAndClickSystemIntegrator>();
        sb->clickAnimationType = kind;
        sb->clickAnimationForce = 0.3f;
        sb->clickAnimationDuration = 0.3f;
        // All three sprites add to the same counter, so the caption shows their combined clicks.
        sb->onClick.Add([spriteClicks, n]
                        { spriteClicks->SetTextWithKey(fmt::format("Sprite clicks: {}", ++*n)); });
    }
}

// The settings screen as a card that hides with its animation and comes back from a button.
void SettingsCard(GameObject* column)
{
    const Theme& t = Theme::Default();
    Image* bg = MakePanel(column, "SettingsPanel", t.card);
    GameObject* card = bg->gameObject();
    MakeStack(card, 12, {t.padding, t.padding, t.padding, t.padding});
    card->AddComponent<CanvasGroup>();
    card->AddComponent<LayoutElement>();
    auto* panel = card->AddComponent<game::SettingsPanel>();
    panel->OpenAnimation = PanelAnimation::Scale;
    panel->CloseAnimation = PanelAnimation::Scale;
    panel->IgnoreLayout = true;
    KLabel(card, "Title", "${Settings_Title}", t.headingSize, t.text, true);
    panel->soundOnIcon = SpriteTable::Find("sound_on");
    panel->soundOffIcon = SpriteTable::Find("sound_off");
    panel->GeneralMusicButton = MakeKButton(card, "MusicButton", "${Settings_Music}", t.control, "sound_on");
    panel->EffectMusicButton =
        MakeKButton(card, "EffectsButton", "${Settings_Effects}", t.control, "sound_on");
    KLabel(card, "LanguageCaption", "${Settings_Language}", t.smallSize, t.textMuted);
    Image* dbg = MakePanel(card, "SettingsLanguage", t.control, "UI/RoundedSmall");
    GameObject* d = dbg->gameObject();
    SetPreferred(d, -1, t.controlHeight);
    // Starts empty and is handed to the dropdown as captionText. It stays on one line and stops 56
    // units short of the right edge.
    auto* caption = MakeLabel(d, "Label", "", t.bodySize, t.text, false, TextAnchor::MiddleLeft);
    caption->wrap = false;
    caption->gameObject()->GetComponent<RectTransform>()->Stretch(20, 0, 56, 0);
    auto* dropdown = d->AddComponent<game::TmDropDownExtended>();
    dropdown->targetGraphic = dbg;
    dropdown->colors = t.ControlTints();
    dropdown->captionText = caption;
    // The theme's style is copied in first and its list height changed afterwards; the other way
    // round, the copy would overwrite the limit.
    dropdown->style = t.Dropdown();
    // Room for five entries plus 12 units: an item height of 40, for example, would give 212.
    dropdown->style.maxListHeight = 5 * dropdown->style.itemHeight + 12;
    panel->dropdown = dropdown;
    panel->exitButton = MakeKButton(card, "SettingsExit", "${General_Close}", t.accent);
    SetPreferred(UiObject(card, "SettingsListRoom"), -1, 120);
    // Placed in the column and not in the card, so it remains on screen when the settings card is
    // hidden and can bring it back.
    KButton* reopen =
        MakeKButton(column, "OpenSettingsButton", "${MainMenu_Settings}", t.control, "settings");
    Ref<game::SettingsPanel> ref(panel);
    reopen->OnClickEvent.AddBound(
        [ref]
        {
            if (auto* p = ref.get())
                p->ShowPanelAnimated();
        });
}

void LanguageCard(GameObject* column)
{
    const Theme& t = Theme::Default();
    GameObject* card = Card(column, "LanguageCard", "${Settings_Language}");
    KButton* open = MakeKButton(card, "OpenLanguagePanel", "${SetLanguage_Title}", t.accent, "icon_world");
    // The parent is looked up by name on each click, so the name must match the one Build gives
    // the canvas. The handler captures nothing and holds no pointer into the scene.
    open->OnClickEvent.AddBound(
        []
        {
            GameObject* parent = SceneManager::Find("ToolkitCanvas");
            SceneManager::Instantiate(LanguagePanelTemplate, parent, "SetLanguagePanel");
        });
    // Mixes several keys with plain text in one template, showing that the colon and comma between
    // the keys stay as written.
    Caption(card, "SampleCaption", "${General_Case}: ${General_TotalCases}, ${General_Recovered}");
    auto* sample = KLabel(card, "SampleParams", "", t.bodySize, t.text);
    // The label is created empty and filled here because this call takes the parameters too; "day"
    // supplies 12 for the text under the DaysLeft key.
    sample->SetTextWithKey("${DaysLeft}", game::TextParams{{"day", "12"}});
    // Wrapping is turned on because this description is a longer text than the one-line samples
    // above.
    KLabel(card, "SampleRich", "${DifficultyLockedDesc_HARD}", t.smallSize, t.text)->wrap = true;
}

// Receives the scene from the scene manager and fills it. Persistent objects are ensured first, so
// they exist before any card attaches its components.
void Build(Scene& scene)
{
    const Theme& t = Theme::Default();
    EnsurePersistentObjects(scene);
    EndOpeningOnStart(scene);
    // The name is part of a contract with LanguageCard, which finds this canvas by it to parent
    // the language panel.
    GameObject* canvas = MakeCanvas(scene, "ToolkitCanvas");
    canvas->tag = "MainCanvas";

    Image* header = MakePanel(canvas, "Header", t.header, "UI/White");
    header->type = ImageType::Simple;
    auto* hrt = header->gameObject()->GetComponent<RectTransform>();
    // Both anchors lie on the top edge and span the full width, so a size of {0, 104} means no
    // extra width and a height of 104. The pivot at the top makes the bar hang down from that
    // edge.
    hrt->anchorMin = {0, 1};
    hrt->anchorMax = {1, 1};
    hrt->pivot = {0.5f, 1};
    hrt->sizeDelta = {0, 104};
    hrt->SetAnchoredPosition({0, 0});
    auto* title = KLabel(header->gameObject(), "Title", "Toolkit \xE2\x80\x94 ${Settings_Title}", t.titleSize,
                         t.text, true);
    // Title and version share the bar through opposite insets: at a width of 1920, for instance,
    // the title ends at 1220 and the version starts at 1400.
    title->gameObject()->GetComponent<RectTransform>()->Stretch(t.margin, 0, 700, 0);
    auto* version =
        KLabel(header->gameObject(), "Version", "", t.bodySize, t.textMuted, false, TextAnchor::MiddleRight);
    version->gameObject()->GetComponent<RectTransform>()->Stretch(1400, 0, t.margin, 0);
    // The version label is created with no text of its own; this component is attached to supply
    // it.
    version->gameObject()->AddComponent<game::VersionTextUpdater>();

    std::vector<GameObject*> col = MakeColumns(canvas, 4);
    // Cards stack in call order, so within a column the first call ends up on top: sprite buttons
    // below the KButtons, the language card below the settings.
    ButtonsCard(col[0]);
    SpriteButtonsCard(col[0]);
    SwitchesCard(col[1]);
    PanelsCard(col[2]);
    SettingsCard(col[3]);
    LanguageCard(col[3]);
}

} // namespace

// Only hands Build to the scene manager under the name "toolkit"; no object is made here. It has
// to run before that scene is requested by name.
void RegisterToolkitGalleryScene()
{
    SceneManager::RegisterScene("toolkit", Build);
}

} // namespace app
