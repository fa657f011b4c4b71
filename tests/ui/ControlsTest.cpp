// Selectable controls, the switch, tabs and the sprite button: click order, click and close
// animations, whole-number sliders, dropdown events, toggle phases and block, tab selection order.
#include "ui/ToolkitFixture.h"

#include "l10n/KText.h"
#include "platform/input/Input.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"
#include "ui/KButton.h"
#include "ui/KDropdown.h"
#include "ui/KSimpleToogle.h"
#include "ui/KTabGroup.h"
#include "ui/KTextField.h"
#include "ui/SpriteButton.h"

#include <cmath>

using namespace platform;
using namespace KelmGames::UI;

namespace
{

// Builds controls from code, drives them through their own methods or queued input, and checks
// what they raise, play and animate. KButton, KSlider, KDropdown and the toggle are put together
// on an inactive object and then activated, because enabling does the wiring; a test that later
// changes a field read at that moment switches the object off and on. Step advances frames of 1/60
// s, so Step(15) is 0.25 s. Sounds() lists the sounds played so far, which lets tests compare the
// order of sounds and events.
class ControlsTest : public toolkit_test::ToolkitFixture
{
protected:
    // A button with background, icon and text.
    KButton* MakeKButton(const std::string& name)
    {
        GameObject* o = Element(name);
        auto* bg = o->AddComponent<Image>();
        o->AddComponent<Button>()->targetGraphic = bg;
        GameObject* icon = o->AddChild("Icon");
        icon->AddComponent<RectTransform>();
        auto* iconImage = icon->AddComponent<Image>();
        GameObject* label = o->AddChild("Text");
        label->AddComponent<RectTransform>();
        auto* text = label->AddComponent<Text>();
        o->SetActive(false); // fields first, then enabling wires the button
        auto* k = o->AddComponent<KButton>();
        k->BackgroundImage = bg;
        k->IconImage = iconImage;
        k->TextMesh = text;
        // An image without a sprite is disabled by SetGraphic, so the background needs one to stay
        // visible.
        k->BackgroundSprite = SpriteLibrary::Get("UI/White");
        k->ComponentText = "Label";
        o->SetActive(true);
        return k;
    }
};

TEST_F(ControlsTest, ClickRunsSceneListenersThenSoundThenAnimationThenCloseAnimation)
{
    KButton* b = MakeKButton("Button");
    b->CloseAnimationType = KelmGames::UI::CloseAnimationType::Fade;
    b->OnCLickAnimationType = OnClickAnimationType::PunchScale;
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true); // the close listener is added when enabled
    std::vector<std::string> order;
    // Each entry notes how many sounds had been played when the listener ran: 0 means before the
    // click sound, 1 after it.
    b->OnClickEvent.Add([&] { order.push_back("code:" + std::to_string(Sounds().size())); });
    // Added second yet expected first: bound listeners run ahead of the ones added from code.
    b->OnClickEvent.AddBound([&] { order.push_back("scene:" + std::to_string(Sounds().size())); });
    b->Button()->Press();
    // Scene-bound first (before the sound), then the button's own sound, animation and close
    // listeners, then code listeners added later.
    ASSERT_EQ(order, (std::vector<std::string>{"scene:0", "code:1"}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"ButtonClick"}));
    // The punch runs on the RectTransform and the fade on the icon image, so each is looked up
    // under its own target.
    EXPECT_TRUE(Tweens::IsTweening(b->gameObject()->GetComponent<RectTransform>())); // the punch
    EXPECT_TRUE(Tweens::IsTweening(b->IconImage.get()));                             // the fade

    // Fade: hidden after 0.5 s with icon and text colours back for the next show.
    Step(40);
    EXPECT_FALSE(b->isOpen());
    // Hiding ends in the group's alpha, which is why the graphics can have their own colours back
    // without showing.
    EXPECT_EQ(b->gameObject()->GetComponent<CanvasGroup>()->alpha, 0.0f);
    EXPECT_EQ(b->IconImage->color, b->IconNormalColor);
    EXPECT_EQ(b->TextMesh->color, b->TextColor);
    EXPECT_EQ(b->BackgroundImage->color.a, 1.0f);
    EXPECT_EQ(Sounds().back(), "PopupClose");
}

TEST_F(ControlsTest, DisablingRemovesTheButtonsOwnListenersOnly)
{
    KButton* b = MakeKButton("Button");
    int bound = 0;
    b->OnClickEvent.AddBound([&] { ++bound; });
    int disabled = 0;
    b->OnDisableEvetn.Add([&] { ++disabled; });
    b->gameObject()->SetActive(false);
    EXPECT_EQ(disabled, 1);
    b->Button()->Press(); // not live: nothing
    // Raising the event directly goes round the inactive button and shows which listeners are
    // left: the bound one runs, and no click sound is heard.
    b->OnClickEvent.Raise();
    // One and not two, so the press on the inactive button did not get through.
    EXPECT_EQ(bound, 1);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(ControlsTest, MoveClickGoesBackAndForthAndJumpsToTheEndOfARunningMove)
{
    KButton* b = MakeKButton("Mover");
    b->OnCLickAnimationType = OnClickAnimationType::Move;
    b->StartPos = {0, 0};
    b->TargetPos = {0, 50};
    GameObject* o = b->gameObject();
    // The object is placed at StartPos, so the first play has the full way to TargetPos ahead of
    // it.
    o->localPosition = {0, 0, 0};
    b->PlayAnimation();
    // 70 frames are about 1.17 s, long enough for a whole move.
    Step(70);
    EXPECT_EQ(o->localPosition, (Vector3{0, 50, 0}));
    b->PlayAnimation();
    // Stops about 0.17 s into the way back, so that the next play meets a running move.
    Step(10);
    EXPECT_GT(o->localPosition.y, 0.0f);
    EXPECT_LT(o->localPosition.y, 50.0f);
    b->PlayAnimation(); // completes the way back first, then heads for the target again
    EXPECT_EQ(o->localPosition, (Vector3{0, 0, 0}));
    Step(70);
    EXPECT_EQ(o->localPosition, (Vector3{0, 50, 0}));
}

TEST_F(ControlsTest, PunchScaleSqueezesByTheMultiplierAndComesBack)
{
    KButton* b = MakeKButton("Squeezer");
    b->OnCLickAnimationType = OnClickAnimationType::PunchScale;
    // A multiplier of 2 makes the scale dip by 0.2, from 1 to about 0.8.
    b->scaleMultiplier = 2.0f;
    auto* rt = b->gameObject()->GetComponent<RectTransform>();
    b->PlayAnimation();
    float smallest = 1.0f;
    for (int i = 0; i < 20; ++i)
    {
        Step(1);
        // Sampled once a frame, so the very lowest point can fall between two frames; the
        // tolerance of 0.02 below allows for that.
        smallest = std::min(smallest, rt->localScale.x);
    }
    EXPECT_NEAR(smallest, 0.8f, 0.02f);
    // After 20 frames, a third of a second, the scale has to be exactly 1 again, or repeated
    // clicks would slowly change the button's size.
    EXPECT_EQ(rt->localScale, (Vector3{1, 1, 1}));
}

TEST_F(ControlsTest, ColorClickAlternatesBetweenTheTwoColours)
{
    KButton* b = MakeKButton("Colour");
    b->OnCLickAnimationType = OnClickAnimationType::ColorChange;
    b->SourceColor = Color::White();
    b->TargetColor = {1, 0, 0, 1};
    // The first play goes to TargetColor and the next one back to SourceColor. Both the background
    // and the text take part.
    b->PlayAnimation();
    Step(40);
    EXPECT_EQ(b->BackgroundImage->color, b->TargetColor);
    EXPECT_EQ(b->TextMesh->color, b->TargetColor);
    b->PlayAnimation();
    Step(40);
    EXPECT_EQ(b->BackgroundImage->color, b->SourceColor);
}

TEST_F(ControlsTest, SetGraphicAppliesLookAndTintAndEnablesImagesBySprite)
{
    KButton* b = MakeKButton("Look");
    b->IconSprite = nullptr;
    b->TextColor = {0, 1, 0, 1};
    b->PressedColor = {0.2f, 0.2f, 0.2f, 1};
    b->FadeDuration = 0.3f;
    b->ComponentText = "Hello";
    // The fields set above reach the text, the images and the selectable's colours through this
    // call.
    b->SetGraphic();
    // With no sprite the image would draw as a plain rectangle, so it is switched off.
    EXPECT_FALSE(b->IconImage->enabled());
    EXPECT_TRUE(b->BackgroundImage->enabled());
    EXPECT_EQ(b->TextMesh->text(), "Hello");
    EXPECT_EQ(b->TextMesh->color, b->TextColor);
    EXPECT_EQ(b->Selectable()->colors.pressedColor, b->PressedColor);
    EXPECT_EQ(b->Selectable()->colors.fadeDuration, 0.3f);
}

TEST_F(ControlsTest, InstantShowAndHideKeepTheHolderInStep)
{
    KButton* b = MakeKButton("Held");
    Step(1); // Start registers it
    // A reference to the shared list itself, so the later counts see each change without fetching
    // it again.
    auto& held = UISelectableHolder::kSelectables();
    EXPECT_EQ(std::count(held.begin(), held.end(), b), 1);
    b->HidePanel();
    // Checked with no frame in between: the instant hide takes the button out of the list at once.
    EXPECT_EQ(std::count(held.begin(), held.end(), b), 0);
    b->ShowPanel();
    // The second call on an open button must not add it twice.
    b->ShowPanel();
    EXPECT_EQ(std::count(held.begin(), held.end(), b), 1);
    DestroyImmediate(b->gameObject());
    // An entry left behind would refer to a destroyed control.
    EXPECT_TRUE(held.empty());
}

TEST_F(ControlsTest, IdlePunchScaleLoopsWhileEnabledAndRestsWhenDisabled)
{
    KButton* b = MakeKButton("Idle");
    b->IdleAnimationType = KelmGames::UI::IdleAnimationType::IdlePunchScale;
    b->IdleDuration = 0.5f;
    b->gameObject()->SetActive(false);
    // The idle animation is started on enabling, so the type set above takes effect only now.
    b->gameObject()->SetActive(true);
    auto* rt = b->gameObject()->GetComponent<RectTransform>();
    float largest = 0;
    // 90 frames are 1.5 s, three times IdleDuration, so a sequence still playing afterwards is a
    // looping one.
    for (int i = 0; i < 90; ++i)
    {
        Step(1);
        largest = std::max(largest, rt->localScale.x);
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_TRUE(b->IdleSequence().IsPlaying());
    b->gameObject()->SetActive(false);
    // Switched off in the middle of a punch, the button would otherwise keep a wrong size when it
    // is shown again.
    EXPECT_EQ(rt->localScale, (Vector3{1, 1, 1}));
}

TEST_F(ControlsTest, SpriteIdleAnimationCyclesFramesAndAnEmptyListShowsNothing)
{
    KButton* b = MakeKButton("Sprites");
    b->IdleAnimationType = KelmGames::UI::IdleAnimationType::SpriteAnimation;
    b->sprites = {SpriteLibrary::Get("UI/White"), SpriteLibrary::Get("UI/Circle")};
    b->gameObject()->SetActive(false);
    b->gameObject()->SetActive(true);
    // This child is not made by MakeKButton; enabling with the sprite animation type creates it.
    GameObject* holder = b->gameObject()->Find("Sprite Animation Image");
    ASSERT_NE(holder, nullptr);
    auto* img = holder->GetComponent<Image>();
    // The picture lies on the button and must not catch the clicks meant for it.
    EXPECT_FALSE(img->raycastTarget);
    EXPECT_EQ(img->sprite, b->sprites[0]);
    Step(9); // 0.15 s
    EXPECT_EQ(img->sprite, b->sprites[1]);
    // 0.25 s in total. The two samples fall inside the second sprite's turn and the first one's
    // next turn, so the list has wrapped round.
    Step(6);
    EXPECT_EQ(img->sprite, b->sprites[0]);

    KButton* empty = MakeKButton("NoSprites");
    empty->IdleAnimationType = KelmGames::UI::IdleAnimationType::SpriteAnimation;
    empty->gameObject()->SetActive(false);
    empty->gameObject()->SetActive(true);
    // With no sprites the holder is still created, but its image stays without one, and no element
    // of the empty list is read.
    EXPECT_EQ(empty->gameObject()->Find("Sprite Animation Image")->GetComponent<Image>()->sprite, nullptr);
}

TEST_F(ControlsTest, WholeNumberSliderShowsTheIntegerRange)
{
    GameObject* o = Element("Slider");
    o->SetActive(false);
    auto* slider = o->AddComponent<Slider>();
    auto* fill = o->AddComponent<Image>();
    auto* k = o->AddComponent<KSlider>();
    k->FillImage = fill;
    k->WholeNumbers = true;
    k->MinValueInt = 0;
    k->MaxValueInt = 10;
    k->ValueInt = 7;
    o->SetActive(true);
    std::vector<float> heard;
    // Added before SetGraphic, so the empty list checked below proves that setting range and value
    // from the fields raises no event.
    k->OnValueChangedEvent.Add([&](float v) { heard.push_back(v); });
    k->SetGraphic();
    EXPECT_EQ(slider->minValue, 0.0f);
    EXPECT_EQ(slider->maxValue, 10.0f);
    EXPECT_EQ(slider->value(), 7.0f);
    EXPECT_TRUE(slider->wholeNumbers);
    // The filled share is (7 - 0) / (10 - 0) = 0.7.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.7f);
    EXPECT_TRUE(heard.empty());
    // 3.4 is rounded to 3 before the event goes out, so listeners hear the whole number.
    slider->SetValue(3.4f);
    EXPECT_EQ(heard, (std::vector<float>{3.0f}));

    // Float bounds give the integer bounds rounded half to even.
    k->WholeNumbers = false;
    // Halves show the rounding rule: 2.5 goes down to 2 and 11.5 up to 12, where rounding halves
    // up would give 3 for the first.
    k->MinValueFloat = 2.5f;
    k->MaxValueFloat = 11.5f;
    k->SetGraphic();
    EXPECT_EQ(k->MinValueInt, 2);
    EXPECT_EQ(k->MaxValueInt, 12);
}

TEST_F(ControlsTest, DropdownPlaysTheClickSoundOnAPickAndReportsOpenAndClose)
{
    GameObject* o = Element("Dropdown");
    o->SetActive(false);
    auto* d = o->AddComponent<Dropdown>();
    auto* k = o->AddComponent<KDropdown>();
    k->OptionDataList = {{"One", nullptr}, {"Two", nullptr}};
    o->SetActive(true);
    // The options were given to KDropdown; enabling has copied them into the platform's dropdown.
    EXPECT_EQ(d->options.size(), 2u);
    std::vector<std::string> events;
    k->OnValueChanged.Add([&](int i)
                          { events.push_back("value " + std::to_string(i) + " after " + Sounds().back()); });
    k->OnOpen.Add([&] { events.push_back("open"); });
    k->OnClose.Add([&] { events.push_back("close"); });
    d->Show();
    // A frame passes with the list open before the pick, and two more after Hide before the events
    // are compared.
    Step(1);
    d->SetValue(1);
    d->Hide();
    Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "value 1 after ButtonClick", "close"}));
}

TEST_F(ControlsTest, ExtendedDropdownPlaysItsSoundAndRaisesClicked)
{
    GameObject* o = Element("Extended");
    auto* d = o->AddComponent<game::TmDropDownExtended>();
    d->options = {{"A", nullptr}};
    int clicked = 0;
    d->onClicked.Add(
        [&]
        {
            ++clicked;
            EXPECT_TRUE(d->IsExpanded()); // the list opened first
        });
    PointerEventData e;
    // Called directly with a default event, so the test needs no raycast or input stage.
    d->OnPointerClick(e);
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"ButtonClick"}));
}

// Adds a builder for toggles to the button tests' fixture. Each toggle has a background, a knob
// and any number of phases, whose objects mark the places the knob can move to.
class ToogleTest : public ControlsTest
{
protected:
    // Fills in the references and phases while the object is inactive and activates it last. A
    // block of 0, the default, lets the tests click again without waiting for a repeat block to
    // end.
    KSimpleToogle* MakeToogle(int phaseCount, float block = 0)
    {
        GameObject* o = Element("Toogle");
        o->SetActive(false);
        auto* bg = o->AddComponent<Image>();
        auto* button = o->AddComponent<Button>();
        GameObject* knob = o->AddChild("Handle");
        knob->AddComponent<RectTransform>();
        auto* handle = knob->AddComponent<Image>();
        auto* t = o->AddComponent<KSimpleToogle>();
        t->background = bg;
        t->handle = handle;
        t->button = button;
        t->repeatToogleBlockDuration = block;
        for (int i = 0; i < phaseCount; ++i)
        {
            GameObject* spot = o->AddChild("Phase" + std::to_string(i));
            spot->AddComponent<RectTransform>();
            // The places lie 100 units apart: phase 0 at x = 0, phase 1 at 100, phase 2 at 200.
            spot->localPosition = {static_cast<float>(i) * 100.0f, 0, 0};
            auto* p = spot->AddComponent<KSimpleTooglePhase>();
            // Phase 1 alone brings its own background colour, so a move between 0 and 1 shows both
            // the override and the return to the default.
            p->overrideBackgroundColor = i == 1;
            p->backgroundColor = {0, 1, 0, 1};
            t->phases.emplace_back(p);
        }
        o->SetActive(true);
        return t;
    }
};

TEST_F(ToogleTest, ClicksStepThroughThePhasesWithTheirSounds)
{
    struct Case
    {
        int phases;
        std::vector<int> indices;
        std::vector<std::string> sounds;
    };
    // With two phases the index goes from 0 to 1, 0 and 1, with a sound each time. With three it
    // goes to 1, 2 and back to 0, and the three clicks give only two sounds.
    const Case cases[] = {{2, {1, 0, 1}, {"OpenDecision", "CloseDecision", "OpenDecision"}},
                          {3, {1, 2, 0}, {"OpenDecision", "CloseDecision"}}};
    for (const Case& c : cases)
    {
        // Both cases run in one scene, so the sounds of the first are cleared before the second is
        // checked.
        audio->nowPlayingList.clear();
        KSimpleToogle* t = MakeToogle(c.phases);
        std::vector<int> indices;
        t->OnIndexChange.Add([&](int i) { indices.push_back(i); });
        for (size_t i = 0; i < c.indices.size(); ++i)
        {
            t->button->Press();
            Step(20);
        }
        EXPECT_EQ(indices, c.indices);
        EXPECT_EQ(Sounds(), c.sounds);
        DestroyImmediate(t->gameObject());
    }
}

TEST_F(ToogleTest, TheKnobMovesToThePhaseWithItsLook)
{
    KSimpleToogle* t = MakeToogle(2);
    // 5 modulo 2 phases gives index 1.
    t->SetCurretIndex(5); // modulo the phases
    EXPECT_EQ(t->CurretIndex(), 1);
    EXPECT_TRUE(Sounds().empty()); // no sound from code
    Step(30);
    GameObject* knob = t->handle->gameObject();
    // The knob becomes a child of the phase's object, so its place of rest is local zero and not
    // the phase's own x of 100.
    EXPECT_EQ(knob->parent(), t->phases[1]->gameObject());
    EXPECT_EQ(knob->localPosition, (Vector3{0, 0, 0}));
    EXPECT_EQ(t->background->color, (Color{0, 1, 0, 1}));
    t->SetCurretIndex(0);
    Step(30);
    // Phase 0 has no override, so the green of phase 1 must not stay behind.
    EXPECT_EQ(t->background->color, t->defaultBackgroundColor);
}

TEST_F(ToogleTest, TheRepeatBlockIgnoresClicksButKeepsInteractable)
{
    KSimpleToogle* t = MakeToogle(2, 0.5f);
    std::vector<int> indices;
    t->OnIndexChange.Add([&](int i) { indices.push_back(i); });
    // This click still counts: it moves the index to 1 and starts the block of 0.5 s.
    t->button->Press();
    EXPECT_TRUE(t->IsBlocking());
    EXPECT_FALSE(t->button->interactable);
    Step(15); // 0.25 s
    t->button->Press();
    // Interactable() keeps reporting the toggle's own setting; the block shows only in the
    // button's flag and in IsBlocking.
    EXPECT_TRUE(t->Interactable());
    // 40 frames in all, about 0.67 s, so the block has run out.
    Step(25);
    EXPECT_FALSE(t->IsBlocking());
    EXPECT_TRUE(t->button->interactable);
    t->button->Press();
    // Two entries for three presses: the one at 0.25 s was dropped, not queued for later.
    EXPECT_EQ(indices, (std::vector<int>{1, 0}));
    t->SetInteractable(false);
    EXPECT_FALSE(t->button->interactable);
}

TEST_F(ToogleTest, NoPhasesMeansIndexChangesDoNothing)
{
    KSimpleToogle* t = MakeToogle(0);
    int raised = 0;
    t->OnIndexChange.Add([&](int) { ++raised; });
    // The index is taken modulo the number of phases, so with none both calls have to return
    // before dividing by zero.
    t->Toogle();
    t->SetCurretIndex(3);
    EXPECT_EQ(t->CurretIndex(), 0);
    EXPECT_EQ(raised, 0);
}

TEST_F(ControlsTest, SelectingATabDeselectsEveryTabFirst)
{
    GameObject* groupObject = Element("Tabs");
    auto* group = groupObject->AddComponent<KTabGroup>();
    group->buttonGroup = Element("Buttons", groupObject);
    group->panelGroup = Element("Pages", groupObject);
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i)
    {
        KTabPanel* tab = group->AddTab();
        // The index is captured by value, since the loop variable is gone by the time the listener
        // runs; the log outlives the loop and is shared by reference.
        tab->onTabSelect.Add([&log, i] { log.push_back("select " + std::to_string(i)); });
        tab->onTabExit.Add([&log, i] { log.push_back("exit " + std::to_string(i)); });
    }
    group->onTabIndexChange.Add([&](int i) { log.push_back("index " + std::to_string(i)); });
    group->tabList[2]->tabButton->Button()->Press();
    // The chosen tab gets its exit as well, before the index event and its own select, so an exit
    // does not mean that another tab was chosen.
    EXPECT_EQ(log, (std::vector<std::string>{"exit 0", "exit 1", "exit 2", "index 2", "select 2"}));
    EXPECT_EQ(group->currentIndex, 2);
    for (int i = 0; i < 3; ++i)
    {
        // Pages are shown and hidden through their group's alpha.
        EXPECT_EQ(group->tabList[static_cast<size_t>(i)]->CanvasGroup()->alpha, i == 2 ? 1.0f : 0.0f);
    }
    EXPECT_EQ(group->tabList[2]->tabButton->gameObject()->name, "TabButton_2");

    log.clear();
    // Destroying the selected tab removes its button and its page with it, and the selection falls
    // back to index 0.
    group->tabList[2]->DestroyTab();
    EXPECT_EQ(group->tabList.size(), 2u);
    EXPECT_EQ(group->currentIndex, 0);
    EXPECT_EQ(SceneManager::Find("TabButton_2"), nullptr);
    EXPECT_EQ(SceneManager::Find("Tab_2"), nullptr);
}

TEST_F(ControlsTest, SpriteButtonClicksAnimateThenRaiseAndShowRestoresAZeroScale)
{
    GameObject* o = Element("Sprite");
    auto* sb = o->AddComponent<game::SpriteButton>();
    auto* rt = o->GetComponent<RectTransform>();
    int clicks = 0;
    sb->onClick.Add([&] { ++clicks; });
    sb->OnClick();
    // While the animation runs the click is held back; onClick is raised when it has finished.
    EXPECT_EQ(clicks, 0);
    // 0.1 s in, the sprite is still squeezed; after ten more frames it is back at full size and
    // the click has been raised.
    Step(6);
    EXPECT_LT(rt->localScale.x, 1.0f);
    Step(10);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rt->localScale, (Vector3{1, 1, 1}));
    sb->clickAnimationType = game::SpriteButtonAnimationType::NONE;
    // Without an animation there is nothing to wait for, so the click is raised inside the call.
    sb->OnClick();
    EXPECT_EQ(clicks, 2);

    rt->localScale = {0, 0, 0}; // hidden by scene data
    // The remembered scale is zero as well, so restoring it would leave the sprite invisible; Show
    // falls back to 1.
    sb->lastScale = {0, 0, 0};
    EXPECT_TRUE(sb->IsHidden());
    sb->Show();
    EXPECT_EQ(rt->localScale, (Vector3{1, 1, 1}));
    rt->localScale = {2, 2, 1};
    // Hide remembers the current scale, here (2, 2, 1), and ShowAnimated grows back to it and not
    // to 1.
    sb->Hide();
    EXPECT_TRUE(sb->isHidden);
    sb->ShowAnimated();
    Step(20);
    EXPECT_EQ(rt->localScale, (Vector3{2, 2, 1}));
}

TEST(KTextFieldTyping, AppendsErasesWholeCharactersAndKeepsToItsLength)
{
    struct Case
    {
        const char* before;
        const char* input;
        // Counted in characters: "İran" takes five bytes in UTF-8 but fits a limit of 4.
        size_t max;
        const char* after;
    };
    const Case cases[] = {
        {"", "tur", 32, "tur"},         {"tür", "\b", 32, "tü"}, // one letter off
        {"tü", "\b", 32, "t"},                                   // a two-byte letter goes whole
        {"", "\b\b", 32, ""},                                    // nothing left to erase
        {"ab", "\bc", 32, "ac"},                                 // in the order typed
        {"", "a\tb\nc\x7f", 32, "abc"},                          // control characters are not text
        {"abc", "de", 4, "abcd"},                                // no further than its length
        {"İr", "an", 4, "İran"},                                 // characters, not bytes, count
    };
    for (const Case& c : cases)
        EXPECT_EQ(KTextField::Typed(c.before, c.input, c.max), c.after) << c.before << " + " << c.input;
}

TEST_F(ControlsTest, ATextFieldTakesTheTypingOnlyWhileItHasTheKeyboard)
{
    UISystem::Install(); // the input stage of the frame
    // Input is static, so anything an earlier test left queued or held is dropped first.
    Input::Reset();
    GameObject* o = Element("Field");
    GameObject* value = o->AddChild("Value");
    value->AddComponent<RectTransform>();
    auto* text = value->AddComponent<Text>();
    GameObject* placeholder = o->AddChild("Placeholder");
    placeholder->AddComponent<RectTransform>();
    auto* field = o->AddComponent<KTextField>();
    field->text = text;
    field->placeholder = placeholder;
    std::vector<std::string> changes;
    field->OnValueChanged.Add([&](const std::string& v) { changes.push_back(v); });
    // One frame with an empty value brings up the placeholder.
    Step();
    EXPECT_TRUE(placeholder->activeSelf());

    Input::QueueText("x"); // not focused: not for this field
    Step();
    EXPECT_EQ(field->Value(), "");
    // Focus also turns on the platform's text input, which is what the next line checks.
    field->SetFocused(true);
    EXPECT_TRUE(Input::textInputActive());
    Input::QueueText("Oman");
    Step();
    EXPECT_EQ(field->Value(), "Oman");
    EXPECT_EQ(text->text(), "Oman");
    EXPECT_FALSE(placeholder->activeSelf());
    Input::QueueKey(KeyCode::Backspace, true);
    Step();
    // The release comes in its own frame and must not erase again: one press takes one letter.
    Input::QueueKey(KeyCode::Backspace, false);
    Step();
    EXPECT_EQ(field->Value(), "Oma");
    // Text typed in one frame is reported once, not letter by letter, and the text typed without
    // focus is not reported.
    EXPECT_EQ(changes, (std::vector<std::string>{"Oman", "Oma"}));
    // Hidden, it gives the keyboard back.
    o->SetActive(false);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(Input::textInputActive());
}

} // namespace
