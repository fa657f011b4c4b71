// Panel: the timeline of every show and hide animation, interruptions, instant operations,
// destruction on hide, missing components, and the time pauser that follows the panel's events.
#include "ui/ToolkitFixture.h"

#include "clock/PanelTimePauser.h"
#include "clock/TimeController.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "ui/Panel.h"

#include <cmath>
#include <optional>

using namespace platform;
using KelmGames::UI::Panel;
using KelmGames::UI::PanelAnimation;
using KelmGames::UI::PanelState;

namespace
{

// Drives a panel through frames of ten milliseconds and compares its behaviour with a clock, the
// list of started sounds and the alpha of its canvas group. SetUp hooks counters to the show and
// hide events, so tests read shown, hidden and the recorded times. The timeline test calls
// MarkStart, then shows or hides, then runs Watch to catch the first sound and the first frame
// with the wanted alpha. Other tests step a chosen number of frames and look at the state in
// between. The panel starts open, so tests of showing close it first.
class PanelTest : public toolkit_test::ToolkitFixture
{
protected:
    static constexpr float kStep = 0.01f;

    void SetUp() override
    {
        ToolkitFixture::SetUp();
        object = Element("Panel");
        panel = object->AddComponent<Panel>();
        panel->OnShowPanel.Add(
            [this]
            {
                ++shown;
                showAt = Now();
            });
        panel->OnHidePanel.Add(
            [this]
            {
                ++hidden;
                hideAt = Now();
            });
        Step(2, kStep);
    }

    // Counts from the last MarkStart. Without one, start is 0 and the result is plain game time.
    float Now() const { return static_cast<float>(Time::time()) - start; }
    CanvasGroup* Group() const { return object->GetComponent<CanvasGroup>(); }
    void MarkStart() { start = static_cast<float>(Time::time()); }

    // Steps until the timeline has surely ended, noting when the first sound started and when the
    // canvas group reached the wanted alpha.
    void Watch(float seconds, float wantedAlpha)
    {
        // Sounds that started inside the show or hide call are already in this baseline, so the
        // caller has to note them before calling Watch. Growth of the list is a reliable sign
        // because the fixture's clips last 100 seconds and their names stay listed while they
        // play.
        size_t sounds = Sounds().size();
        for (float t = 0; t < seconds; t += kStep)
        {
            Step(1, kStep);
            if (!soundAt && Sounds().size() > sounds)
                soundAt = Now();
            // The comparison is exact and only the first match is kept, so a later change of alpha
            // does not move the recorded time.
            if (!alphaAt && Group()->alpha == wantedAlpha)
                alphaAt = Now();
        }
    }

    GameObject* object = nullptr;
    Panel* panel = nullptr;
    int shown = 0;
    int hidden = 0;
    // Empty means it has not happened. The event times are overwritten by each new event, while
    // soundAt and alphaAt keep the first one.
    std::optional<float> showAt, hideAt, soundAt, alphaAt;
    float start = 0;
};

struct TimelineCase
{
    const char* name;
    bool show;
    PanelAnimation animation;
    // Handed to the panel in show cases only; the hide cases carry 0.
    float delay;
    // Doubling the speed shortens the scale hide from 0.7 s to 0.45 s, not to 0.35 s. That fits
    // 0.5 s of animation that is divided by the multiplier plus 0.2 s that is not.
    float multiplier;
    float soundAt;  // negative: no sound
    float visualAt; // when visible / hidden is applied
    float eventAt;  // negative: no event
};

class PanelTimelineTest : public PanelTest, public ::testing::WithParamInterface<TimelineCase>
{
};

// Times from the call; the sequence starts in the next frame, so a step of slack is allowed.
TEST_P(PanelTimelineTest, SoundVisibilityAndEventHappenAtTheirTimes)
{
    const TimelineCase& c = GetParam();
    constexpr float kSlack = 0.025f;
    if (c.show)
    {
        // Setting the state and applying hidden directly closes the panel without adding a sound
        // or an event to the counts. The state has to change, since a show on an open panel is
        // ignored.
        panel->panelState = PanelState::Close;
        panel->ApplyHidden();
        panel->OpenAnimation = c.animation;
        panel->AnimationDelay = c.delay;
        panel->OpenSpeedMultiplier = c.multiplier;
        panel->OpenStartPosition = {-800, 0};
    }
    else
    {
        panel->CloseAnimation = c.animation;
        panel->CloseSpeedMultiplier = c.multiplier;
        panel->CloseTargetPosition = {0, -600};
    }
    // The clock is zeroed before the call, so whatever happens inside the call counts as time 0.
    MarkStart();
    size_t before = Sounds().size();
    if (c.show)
        panel->ShowPanelAnimated();
    else
        panel->HidePanelAnimated();
    // A hide plays its sound within the call itself, before Watch takes its baseline, so it is
    // recorded here. The same goes for the alpha of the cases without animation.
    if (Sounds().size() > before)
        soundAt = 0.0f;
    if (Group()->alpha == (c.show ? 1.0f : 0.0f))
        alphaAt = 0.0f;
    Watch(2.0f, c.show ? 1.0f : 0.0f);

    EXPECT_EQ(panel->isOpen(), c.show);
    if (c.soundAt < 0)
    {
        // The message is only evaluated when the check fails, so the empty optional is not
        // dereferenced on a pass.
        EXPECT_FALSE(soundAt) << "sound at " << *soundAt;
    }
    else
    {
        // ASSERT leaves the test here, because the next line dereferences the optional.
        ASSERT_TRUE(soundAt);
        EXPECT_NEAR(*soundAt, c.soundAt, kSlack);
        EXPECT_EQ(Sounds().back(), c.show ? "PopupOpen" : "PopupClose");
    }
    ASSERT_TRUE(alphaAt);
    EXPECT_NEAR(*alphaAt, c.visualAt, kSlack);
    const auto& eventAt = c.show ? showAt : hideAt;
    if (c.eventAt < 0)
    {
        EXPECT_FALSE(eventAt);
    }
    else
    {
        ASSERT_TRUE(eventAt);
        EXPECT_NEAR(*eventAt, c.eventAt, kSlack);
        // The hide event comes just before hidden is applied, in the same frame.
        if (!c.show)
        {
            // The event time is taken in the callback and the alpha time after the step. Equal
            // readings therefore mean the same frame.
            EXPECT_NEAR(*eventAt, *alphaAt, 1e-4f);
        }
    }
    // Adding both counters also catches an event of the wrong kind.
    EXPECT_EQ(shown + hidden, c.eventAt < 0 ? 0 : 1);
    // Scale animations end at full size (show) or zero (hide).
    auto* rt = object->GetComponent<RectTransform>();
    if (c.animation == PanelAnimation::Scale)
    {
        // The parentheses keep the macro from splitting the braces at their commas.
        EXPECT_EQ(rt->localScale, c.show ? (Vector3{1, 1, 1}) : (Vector3{0, 0, 0}));
    }
}

// Worked example, ShowScaleDelayed: 0.3 s of delay and one frame of 0.01 s give 0.31 s for sound
// and visibility, and 0.45 s of animation at double speed puts the event at 0.76 s. Without
// animation no event is raised, yet the hide still plays its sound. The last argument turns each
// name into the test's suffix, so names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Animations, PanelTimelineTest,
    ::testing::Values(
        TimelineCase{"ShowScale", true, PanelAnimation::Scale, 0.0f, 1.0f, 0.01f, 0.01f, 0.71f},
        TimelineCase{"ShowScaleDelayed", true, PanelAnimation::Scale, 0.3f, 2.0f, 0.31f, 0.31f, 0.76f},
        TimelineCase{"ShowSlide", true, PanelAnimation::Slide, 0.2f, 1.0f, 0.2f, 0.2f, 1.2f},
        TimelineCase{"ShowNone", true, PanelAnimation::None, 0.5f, 1.0f, -1, 0.0f, -1},
        TimelineCase{"HideScale", false, PanelAnimation::Scale, 0.0f, 1.0f, 0.0f, 0.7f, 0.7f},
        TimelineCase{"HideScaleFast", false, PanelAnimation::Scale, 0.0f, 2.0f, 0.0f, 0.45f, 0.45f},
        TimelineCase{"HideSlide", false, PanelAnimation::Slide, 0.0f, 2.0f, 0.0f, 0.1f, 0.1f},
        TimelineCase{"HideNone", false, PanelAnimation::None, 0.0f, 1.0f, 0.0f, 0.0f, -1}),
    [](const ::testing::TestParamInfo<TimelineCase>& info) { return std::string(info.param.name); });

TEST_F(PanelTest, AskingForTheCurrentStateDoesNothing)
{
    panel->ShowPanelAnimated();
    panel->ShowPanel();
    Step(100, kStep);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(shown, 0);
    panel->HidePanel();
    // The first hide may play its sound, so the baseline is taken after it; the three calls that
    // follow must add nothing.
    size_t after = Sounds().size();
    panel->HidePanelAnimated();
    panel->HidePanel();
    // The argument asks for destruction, but the panel is already closed, so the object survives.
    panel->HidePanel(true);
    Step(100, kStep);
    EXPECT_EQ(Sounds().size(), after);
    EXPECT_EQ(hidden, 0);
    EXPECT_FALSE(object->IsDestroyed());
}

TEST_F(PanelTest, HideDuringAShowRaisesTheShowEventAtOnceThenRunsTheHide)
{
    panel->panelState = PanelState::Close;
    panel->ApplyHidden();
    panel->OpenAnimation = PanelAnimation::Scale;
    panel->CloseAnimation = PanelAnimation::Scale;
    panel->ShowPanelAnimated();
    Step(30, kStep); // past the open sound, during the growth
    ASSERT_EQ(Sounds(), (std::vector<std::string>{"PopupOpen"}));
    panel->HidePanelAnimated();
    EXPECT_EQ(shown, 1); // inside the hide call
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(Sounds().back(), "PopupClose");
    EXPECT_EQ(hidden, 0);
    // One second outlasts the 0.7 s hide. It would also reveal a second show event from the
    // interrupted animation.
    Step(100, kStep);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Group()->alpha, 0.0f);
}

TEST_F(PanelTest, HideBeforeTheOpenSoundSkipsTheSoundAndTheVisibleStep)
{
    panel->panelState = PanelState::Close;
    panel->ApplyHidden();
    panel->OpenAnimation = PanelAnimation::Scale;
    panel->AnimationDelay = 0.3f;
    panel->ShowPanelAnimated();
    // 0.1 s is well inside the 0.3 s delay, so neither the sound nor the visible step has come
    // yet.
    Step(10, kStep);
    panel->HidePanelAnimated(); // CloseAnimation None
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"PopupClose"}));
    EXPECT_EQ(Group()->alpha, 0.0f);
    // Runs past the moment the abandoned show would have become visible, to prove that it no
    // longer acts.
    Step(100, kStep);
    EXPECT_EQ(Group()->alpha, 0.0f);
}

TEST_F(PanelTest, ShowDuringAHideAppliesHiddenWithoutTheHideEventThenShows)
{
    panel->CloseAnimation = PanelAnimation::Scale;
    panel->OpenAnimation = PanelAnimation::Scale;
    panel->HidePanelAnimated();
    // The scale hide applies alpha 0 only at its end, so after 0.1 s the group is still fully
    // opaque.
    Step(10, kStep);
    EXPECT_EQ(Group()->alpha, 1.0f);
    panel->ShowPanelAnimated();
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(Group()->alpha, 0.0f); // the interrupted hide's completion
    Step(100, kStep);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(Group()->alpha, 1.0f);
}

TEST_F(PanelTest, ToggleTwiceInOneFrameShowsThenHides)
{
    panel->panelState = PanelState::Close;
    panel->OpenAnimation = PanelAnimation::Scale;
    panel->TooglePanel();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(shown, 0);
    panel->TooglePanel();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(shown, 1); // the show's completion ran inside the second call
}

// An animated show completes a running hide first, but the instant show leaves it running. When
// the hide ends it applies hidden and raises its event over the show.
TEST_F(PanelTest, InstantShowDuringAHideIsUndoneWhenTheHideEnds)
{
    panel->CloseAnimation = PanelAnimation::Scale;
    panel->HidePanelAnimated();
    Step(10, kStep);
    panel->ShowPanel();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_EQ(Group()->alpha, 1.0f);
    Step(100, kStep);
    EXPECT_EQ(Group()->alpha, 0.0f);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PanelTest, DestroyOnHideFollowsTheArgumentOfTheSilentHide)
{
    struct Case
    {
        bool field;
        std::optional<bool> argument; // none: the instant hide with sound
        bool destroyed;
    };
    // An explicit argument overrides the field, as in the second case, where the field is true but
    // false keeps the object. Without an argument the field decides.
    const Case cases[] = {
        {false, true, true}, {true, false, false}, {true, std::nullopt, true}, {false, std::nullopt, false}};
    for (const Case& c : cases)
    {
        GameObject* o = Element("Destroyable");
        auto* p = o->AddComponent<Panel>();
        p->DestroyOnHide = c.field;
        size_t sounds = Sounds().size();
        if (c.argument)
            p->HidePanel(*c.argument);
        else
            p->HidePanel();
        EXPECT_EQ(Sounds().size(), sounds + (c.argument ? 0 : 1));
        // The reference is taken before the step because destruction takes effect with the next
        // frame. Afterwards it tells whether the object still exists without touching the raw
        // pointer.
        ObjectRef ref(o);
        Step(1, kStep);
        EXPECT_EQ(!ref, c.destroyed) << "field " << c.field;
        if (ref)
            DestroyImmediate(o);
    }
}

TEST_F(PanelTest, AnimatedHideDestroysAtTheEnd)
{
    panel->DestroyOnHide = true;
    panel->CloseAnimation = PanelAnimation::Slide;
    ObjectRef ref(object);
    panel->HidePanelAnimated();
    Step(5, kStep);
    EXPECT_TRUE(ref);
    Step(30, kStep);
    // From here on object and panel must not be used; hidden belongs to the fixture and can still
    // be read.
    EXPECT_FALSE(ref);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PanelTest, SlideShowPunchesAlongTheStartSide)
{
    struct Case
    {
        Vector2 startPos;
        float expectedSwing;
    };
    for (const Case& c : {Case{{-800, 0}, 10.0f}, Case{{0, 0}, 0.0f}})
    {
        // Needed in the first round, where the panel is still open and would ignore the show.
        panel->panelState = PanelState::Close;
        panel->OpenAnimation = PanelAnimation::Slide;
        panel->OpenStartPosition = c.startPos;
        panel->OpenTargetPosition = {0, 200};
        panel->ShowPanelAnimated();
        Step(52, kStep); // the move is over
        float swing = 0;
        for (int i = 0; i < 60; ++i)
        {
            Step(1, kStep);
            // The sign is dropped, so only the size of the swing counts. Sampling every 10 ms can
            // miss the exact peak, hence the tolerance of 1 below.
            swing = std::max(swing, std::fabs(object->localPosition.x));
            EXPECT_NEAR(object->localPosition.y, 200.0f, 1e-3f); // x axis only
        }
        EXPECT_NEAR(swing, c.expectedSwing, 1.0f);
        EXPECT_EQ(object->localPosition, (Vector3{0, 200, 0}));
        // False keeps the panel alive for the next round and makes no sound.
        panel->HidePanel(false);
    }
}

TEST_F(PanelTest, SlidesTakeTheirPositionsFromTheTargetTransforms)
{
    GameObject* mark = canvas->AddChild("Mark");
    mark->localPosition = {300, 40, 0};
    GameObject* away = canvas->AddChild("Away");
    away->localPosition = {-50, -900, 0};
    panel->OpenTargetTransform = mark;
    panel->CloseTargetTransfrom = away;
    // A decoy: the hide must replace it with the position of the open target, (300, 40).
    panel->CloseStartPosition = {999, 999};
    panel->CloseAnimation = PanelAnimation::Slide;
    panel->HidePanelAnimated();
    // No frame has run yet, so the call itself places the panel at its starting point.
    EXPECT_EQ(object->localPosition, (Vector3{300, 40, 0}));
    EXPECT_EQ(panel->CloseStartPosition, (Vector2{300, 40}));
    Step(30, kStep);
    EXPECT_EQ(object->localPosition, (Vector3{-50, -900, 0}));
    panel->OpenAnimation = PanelAnimation::Slide;
    panel->ShowPanelAnimated();
    Step(120, kStep);
    EXPECT_EQ(object->localPosition, (Vector3{300, 40, 0}));
}

TEST_F(PanelTest, RealTimePanelsAnimateWhileGameTimeIsStopped)
{
    panel->CloseAnimation = PanelAnimation::Scale;
    panel->TimeScaleIndependent = true;
    Time::SetTimeScale(0.0f);
    panel->HidePanelAnimated();
    Step(100, kStep);
    EXPECT_EQ(hidden, 1);
    // The time scale is global. The check above is an EXPECT, so this line is reached even when it
    // fails.
    Time::SetTimeScale(1.0f);
}

TEST_F(PanelTest, MissingComponentsAreLoggedAndStopTheCall)
{
    LogCapture log;
    GameObject* bare = canvas->AddChild("Bare");
    bare->AddComponent<RectTransform>();
    auto* p = bare->AddComponent<Panel>();
    // With destruction requested, an object that survives the next frame proves the call stopped
    // early.
    p->DestroyOnHide = true;
    p->HidePanel();
    EXPECT_FALSE(p->isOpen()); // the state changed before the failure
    EXPECT_TRUE(log.Contains(LogLevel::Error, "layout element is missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "canvas group is missing"));
    ObjectRef ref(bare);
    Step(1, kStep);
    EXPECT_TRUE(ref); // nothing further of the call was applied

    // With IgnoreLayout the layout element is not needed.
    log.Clear();
    bare->AddComponent<CanvasGroup>();
    p->IgnoreLayout = true;
    p->DestroyOnHide = false;
    p->ShowPanel();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(bare->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

TEST_F(PanelTest, IgnoreLayoutLeavesTheLayoutElementAlone)
{
    auto* layout = object->GetComponent<LayoutElement>();
    panel->HidePanel(false);
    EXPECT_TRUE(layout->ignoreLayout);
    panel->ShowPanel();
    EXPECT_FALSE(layout->ignoreLayout);
    panel->IgnoreLayout = true;
    panel->HidePanel(false);
    // Without the flag this hide would have set it to true, as the first one did.
    EXPECT_FALSE(layout->ignoreLayout);
}

TEST_F(PanelTest, SoundsComeFromTheCustomClipOrTheNameAndAnEmptyNameIsSilent)
{
    LogCapture log;
    panel->CloseCustomSound = Clip("Custom", 1.0f);
    panel->HidePanel(false);
    panel->ShowPanel();
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"PopupOpen"}));
    panel->HidePanel();
    EXPECT_EQ(Sounds().back(), "Custom");
    panel->OpenPanelSoundEffect = "";
    panel->ShowPanel();
    // A panel without an opening sound is a choice, not a fault: nothing is played or logged.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "There is no sound in this button"));
    EXPECT_EQ(Sounds().size(), 2u);
}

TEST_F(PanelTest, WithoutAnAudioManagerThereIsNoSoundAndNoMessage)
{
    LogCapture log;
    // The fixture's audio pointer is not cleared by this, so Sounds() must not be called
    // afterwards; the test reads the log alone.
    DestroyImmediate(SceneManager::Find("AudioManager"));
    panel->OpenPanelSoundEffect = "";
    panel->HidePanel();
    panel->ShowPanel();
    EXPECT_EQ(log.Lines().size(), 0u);
}

// GetDirection is static, so no scene is needed. Any x other than 0 decides, even -0.5 against 9,
// and the result has length one.
TEST(PanelDirection, TheXAxisWinsOverY)
{
    struct Case
    {
        Vector2 in, out;
    };
    const Case cases[] = {
        {{3, 5}, {1, 0}}, {{-0.5f, 9}, {-1, 0}}, {{0, 2}, {0, 1}}, {{0, -7}, {0, -1}}, {{0, 0}, {0, 0}}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Panel::GetDirection(c.in), c.out);
    }
}

TEST_F(PanelTest, PanelTimePauserHoldsTheClockFromTheStartOfAShowUntilTheHideHasEnded)
{
    SceneManager::CreateObject("Clock")->AddComponent<game::TimeController>();
    object->name = "PausingPanel";
    auto* pauser = object->AddComponent<game::PanelTimePauser>();
    // The pauser has found the panel on its own object without being told.
    EXPECT_EQ(pauser->panel.get(), panel);
    auto* clock = game::TimeController::Instance();
    ASSERT_NE(clock, nullptr);
    panel->HidePanel(false);
    // Without animations: held from the show, released by the instant hide.
    panel->OpenAnimation = PanelAnimation::None;
    panel->ShowPanelAnimated();
    EXPECT_TRUE(clock->IsPaused());
    panel->HidePanel(false);
    EXPECT_FALSE(clock->IsPaused());
    // Animated: held already while the opening animation plays, and until the closing one has ended.
    panel->OpenAnimation = PanelAnimation::Scale;
    panel->CloseAnimation = PanelAnimation::Scale;
    panel->ShowPanelAnimated();
    EXPECT_TRUE(clock->IsPaused());
    // 0.8 s covers the 0.71 s the scale show takes to raise its event.
    Step(80, kStep);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(clock->IsPaused());
    panel->HidePanelAnimated();
    EXPECT_TRUE(clock->IsPaused());
    Step(80, kStep);
    EXPECT_FALSE(clock->IsPaused());
    // A hide cut short by a show keeps the clock held.
    panel->ShowPanelAnimated();
    // All three calls fall in one frame: the hide cuts the first show short and the last show cuts
    // the hide short. A cut hide raises no hide event, and the clock stays held.
    panel->HidePanelAnimated();
    panel->ShowPanelAnimated();
    Step(80, kStep);
    EXPECT_TRUE(clock->IsPaused());
}

} // namespace
