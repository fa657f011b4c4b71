// The tutorial manager: the stored record and when it is written, the first-incomplete-step rule, the
// delayed activation, the mask and drawing orders, the end of the tutorial, debug mode and the signals.
#include "tutorials/TutorialFixture.h"

#include "platform/Log.h"
#include "platform/Time.h"

#include <gtest/gtest.h>

namespace
{
using namespace platform;
using namespace game;
using tutorial_test::TutorialFixture;

// Runs a TutorialManager in a headless scene and checks its record, shown tools, drawing orders
// and signals against clicks and stepped frames. A test normally calls Build first, because it
// sets the canvas that Target hangs its objects on, then tracks a target under a step's id and
// steps a few frames so that the tracker registers and the step activates. Clicks then complete
// steps, and progress goes to the preference store as JSON under "TutorialRecord". Stored texts
// are compared character for character, so member order and spacing count.
constexpr const char* kTwoOpen =
    R"({"stepRecords":[{"tutorialId":"a","completed":false},{"tutorialId":"b","completed":false}]})";

class TutorialManagerTest : public TutorialFixture
{
protected:
    // Both steps have no mask, delay or hand. Their ids must stay in line with the JSON texts in
    // this file, which spell out "a" and "b".
    std::vector<TutorialStep> TwoSteps() { return {StepOf("a"), StepOf("b")}; }
};

// Each table row plays the same session on a new engine: store a record, start, click the target
// of "a", pause. The rows differ in the stored text and in what must come of it.
TEST_F(TutorialManagerTest, TheStoredRecordDecidesWhereTheTutorialStandsAndIsWrittenOnlyAtCompletionOrPause)
{
    struct Case
    {
        const char* name;
        // No value means the key is absent, which differs from a present but empty text: Stored()
        // gives nullopt for the first and "" for the second.
        std::optional<std::string> stored;
        // The entries after start and whether step "a" is activated.
        std::vector<TutorialStepRecord> entries;
        bool aRuns;
        // What the store holds after completing "a" (when it runs) and pausing.
        std::optional<std::string> afterCompletion;
    };
    // The record after "a" completes, with "b" still open. The rows that build their record from
    // TwoSteps() end with this text.
    const std::string aDone =
        R"({"stepRecords":[{"tutorialId":"a","completed":true},{"tutorialId":"b","completed":false}]})";
    const Case cases[] = {
        {"nothing stored: built from the steps", std::nullopt, {{"a", false}, {"b", false}}, true, aDone},
        {"an empty text counts as nothing", std::string(""), {{"a", false}, {"b", false}}, true, aDone},
        {"a stored record is used as it is (a step added later never runs)",
         std::string(R"({"stepRecords":[{"tutorialId":"a","completed":false}]})"),
         {{"a", false}},
         true,
         std::string(R"({"stepRecords":[{"tutorialId":"a","completed":true}]})")},
        {"members in another order, flags missing",
         std::string(R"({"stepRecords":[{"completed":true,"tutorialId":"b"},{"tutorialId":"a"}]})"),
         {{"b", true}, {"a", false}},
         true,
         std::string(
             R"({"stepRecords":[{"tutorialId":"b","completed":true},{"tutorialId":"a","completed":true}]})")},
        {"an unreadable record is kept and no step runs",
         std::string("{\"stepRecords\":[{"),
         {},
         false,
         std::string("{\"stepRecords\":[{")},
        {"a finished record",
         std::string(R"({"stepRecords":[]})"),
         {},
         false,
         std::string(R"({"stepRecords":[]})")},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The fixture has already set up once for the whole test, so each row tears that down and
        // sets up again. Without this a row would find the record the previous row wrote.
        TearDown();
        SetUp();
        // The record must be in the store before the first stepped frame, in which the manager
        // starts.
        if (c.stored)
            Prefs().SetString("TutorialRecord", *c.stored);
        Build(TwoSteps());
        GameObject* a = Target("A");
        Track<AnywhereClickTutorialTracker>(a, "a");
        Step(3);
        EXPECT_EQ(manager->record.stepRecords, c.entries);
        // For the empty-text row this also shows that building a record from the steps does not
        // replace the stored "" at once.
        EXPECT_EQ(Stored(), c.stored) << "nothing is written before a step completes";
        // Tools() takes the index of a step, not of a record entry. In the row with the other
        // order "a" is entry 1 of the record but still step 0 of the data.
        EXPECT_EQ(!Tools(0).empty(), c.aRuns);
        // The click is made in the rows where "a" does not run as well; there the stored text must
        // come through both the click and the pause unchanged.
        Click(a);
        EXPECT_EQ(Stored(), c.afterCompletion);
        Engine::ApplicationPause(true);
        EXPECT_EQ(Stored(), c.afterCompletion) << "a pause writes the same record";
    }
}

TEST_F(TutorialManagerTest, APauseStoresTheRecordBuiltFromTheSteps)
{
    Build(TwoSteps());
    Step(2);
    // The record already exists in memory after two frames, but the store stays empty until a step
    // completes or the application pauses.
    EXPECT_FALSE(Stored());
    Engine::ApplicationPause(true);
    EXPECT_EQ(Stored(), std::string(kTwoOpen));
}

TEST_F(TutorialManagerTest, OnlyTheFirstIncompleteStepRunsAndItWaitsForItsTracker)
{
    Build(TwoSteps());
    GameObject* b = Target("B");
    Track<AnywhereClickTutorialTracker>(b, "b");
    Step(5);
    EXPECT_TRUE(Tools(1).empty()) << "b waits behind a, whose tracker is not there";
    Click(b);
    // With a record built from the steps, entry and step indices agree, so 1 means "b" both here
    // and in Tools(1).
    EXPECT_FALSE(Completed(1));

    GameObject* a = Target("A");
    Track<AnywhereClickTutorialTracker>(a, "a");
    // Once its tracker registers, "a" can run although "b" registered earlier: the record's order
    // decides, not the order of registration.
    Step(3);
    ASSERT_EQ(Tools(0).size(), 1u);
    Click(a);
    EXPECT_TRUE(Completed(0));
    // A click takes two frames, press and release, and the tracker of "b" is registered
    // throughout. If "b" were activated within the press that completes "a", one click could
    // finish both steps.
    EXPECT_FALSE(Completed(1)) << "the click that completed a does not count for b";
    Step(2);
    ASSERT_EQ(Tools(1).size(), 1u);
    Click(b);
    EXPECT_TRUE(Completed(1));
}

TEST_F(TutorialManagerTest, AStepsDelayIgnoresEarlierClicksAndShowsTheToolsWhenItRunsOut)
{
    Build({StepOf("a", false, 2.0f)});
    GameObject* a = Target("A");
    Track<AnywhereClickTutorialTracker>(a, "a");
    int shown = 0;
    manager->OnTutorialToolShow.Add([&](TutorialToolBase*) { ++shown; });
    Step(2);
    // Taken after two frames, when the tracker has had time to register, so the measured time
    // roughly matches the step's own delay.
    const double start = Time::time();
    ASSERT_TRUE(StepUntil([&] { return Time::time() - start >= 1.0; }));
    Click(a);
    EXPECT_FALSE(Completed(0)) << "a click after 1 s of a 2 s delay is ignored";
    EXPECT_EQ(shown, 0);
    // About 1 s of the delay is left, some 60 frames at 1/60 s, so the limit of 200 frames is
    // reached only if the tools fail to appear.
    ASSERT_TRUE(StepUntil([&] { return shown > 0; }, 200));
    EXPECT_NEAR(Time::time() - start, 2.0, 0.1);
    Click(a);
    EXPECT_TRUE(Completed(0));
}

TEST_F(TutorialManagerTest, OfTwoTrackersWithOneIdTheFirstRegisteredIsUsed)
{
    // The targets are 200 wide and centred at -300 and 300, so they span -400 to -200 and 200 to
    // 400. They do not overlap, and each click reaches just one button.
    Build({StepOf("a")});
    GameObject* first = Target("First", -300);
    auto* t1 = Track<ButtonClickTutorialTracker>(first, "a");
    // These frames let the first tracker register before the second one exists, which fixes the
    // order the test depends on.
    Step(2);
    GameObject* second = Target("Second", 300);
    auto* t2 = Track<ButtonClickTutorialTracker>(second, "a");
    Step(3);
    EXPECT_TRUE(t1->IsActive());
    EXPECT_FALSE(t2->IsActive());
    Click(second);
    EXPECT_FALSE(Completed(0));
    Click(first);
    EXPECT_TRUE(Completed(0));
}

TEST_F(TutorialManagerTest, AMaskedStepLiftsItsTargetBetweenTheMaskAndTheToolsAndPutsItBack)
{
    // The mask and the hand are both on, so the step has two tools: the hand as tool 0 and the
    // speech bubble as tool 1.
    Build({StepOf("a", true, 0.0f, true)});
    GameObject* a = Target("A");
    Track<ButtonClickTutorialTracker>(a, "a");
    Step(3);
    auto* lifted = a->GetComponent<Canvas>();
    // Target() adds no canvas, so one found here was added to lift the element.
    ASSERT_NE(lifted, nullptr);
    EXPECT_TRUE(lifted->overrideSorting);
    EXPECT_EQ(lifted->sortingOrder, 99);
    GameObject* mask = SceneManager::Find("TutorialMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->GetComponent<Canvas>()->sortingOrder, 98);
    const auto tools = Tools(0);
    ASSERT_EQ(tools.size(), 2u);
    for (TutorialToolBase* tool : tools)
    {
        EXPECT_EQ(tool->image->gameObject()->GetComponent<Canvas>()->sortingOrder, 100);
        // The hand's template has no text, so its ktext is null; only the bubble has the extra
        // layer. From back to front the orders are mask 98, target 99, tool pictures 100, text
        // 101.
        if (tool->ktext)
        {
            EXPECT_EQ(tool->ktext->gameObject()->GetComponent<Canvas>()->sortingOrder, 101);
        }
    }
    // The mask takes presses beside the target; the lifted target still takes its own.
    EXPECT_EQ(EventSystem::Raycast({100, 100}), mask);
    // The tool pictures lie above the target, but their raycastTarget is off, so the ray passes
    // through them to the target.
    EXPECT_EQ(EventSystem::Raycast(a->GetComponent<RectTransform>()->WindowCenter()), a);

    Click(a);
    EXPECT_TRUE(Completed(0));
    // One second of frames gives the tool panels time to play their closing animation; they are
    // destroyed when hidden, not at the click.
    Step(60);
    EXPECT_EQ(a->GetComponent<Canvas>(), nullptr) << "the canvas the tracker added went with it";
    EXPECT_EQ(SceneManager::Find("TutorialMask"), nullptr);
    EXPECT_EQ(SceneManager::Find("TutorialTool_a_0"), nullptr) << "the tools hid and went";
    EXPECT_EQ(a->GetComponent<TutorialTracker>(), nullptr);
}

TEST_F(TutorialManagerTest, AnElementThatHadItsOwnCanvasGetsItsDrawingOrderBack)
{
    Build({StepOf("a", true)});
    GameObject* a = Target("A");
    auto* own = a->AddComponent<Canvas>();
    own->sortingOrder = 7;
    Track<ButtonClickTutorialTracker>(a, "a");
    Step(3);
    EXPECT_EQ(own->sortingOrder, 99);
    Click(a);
    Step(2);
    // The same pointer proves that the element's own canvas was kept, not removed and replaced by
    // a new one. Only the order borrowed for the step, 99, goes back to 7.
    ASSERT_EQ(a->GetComponent<Canvas>(), own);
    EXPECT_EQ(own->sortingOrder, 7);
}

TEST_F(TutorialManagerTest, TheEndIsRaisedAFrameAfterTheLastStepAndAgainOnEveryLaterCheck)
{
    Build({StepOf("a")});
    int starts = 0, ends = 0;
    manager->OnTutorialStart.Add([&] { ++starts; });
    manager->OnTutorialEnd.Add([&] { ++ends; });
    GameObject* a = Target("A");
    Track<AnywhereClickTutorialTracker>(a, "a");
    Step(3);
    EXPECT_EQ(starts, 1);
    // The press is far from the target, which is enough for an anywhere-click tracker. Press and
    // release are queued separately to show that the press alone completes the step and that the
    // end follows in the next frame.
    Input::QueueMouseButton(0, true, {10, 10});
    Step();
    EXPECT_TRUE(Completed(0));
    EXPECT_EQ(ends, 0);
    Input::QueueMouseButton(0, false, {10, 10});
    Step();
    EXPECT_EQ(ends, 1);
    // No step has the id "late"; the registration alone sets off the check. It needs two frames
    // because a tracker registers a frame after it is enabled.
    Track<AnywhereClickTutorialTracker>(Target("Late"), "late");
    Step(2);
    EXPECT_EQ(ends, 2) << "a later registration checks again and raises the end again";
    EXPECT_EQ(starts, 1);
}

TEST_F(TutorialManagerTest, DebugModeStoresNothingSoEveryStartBeginsAtTheFirstStep)
{
    // Both runs share one engine and one store, with no teardown between them. Had the first run
    // saved "a" as completed, the second would not show the tools of step 0.
    for (int run = 0; run < 2; ++run)
    {
        SCOPED_TRACE(run);
        Build(TwoSteps(), true);
        GameObject* a = Target("A");
        Track<AnywhereClickTutorialTracker>(a, "a");
        Step(3);
        ASSERT_EQ(Tools(0).size(), 1u) << "the first step runs again";
        Click(a);
        EXPECT_TRUE(Completed(0));
        Engine::ApplicationPause(true);
        EXPECT_FALSE(Stored());
    }
}

TEST_F(TutorialManagerTest, EverySignalIsRaisedInItsOrder)
{
    Build({StepOf("a", false, 0.0f, true)});
    std::vector<std::string> seen;
    // The handlers are added after Build and before the first Step, since the manager raises its
    // start signal in its first frame and a later handler would miss it.
    manager->OnIsActiveStateChange.Add([&](bool on) { seen.push_back(on ? "active" : "inactive"); });
    manager->OnTutorialStart.Add([&] { seen.push_back("start"); });
    manager->OnTutorialEnd.Add([&] { seen.push_back("end"); });
    manager->OnTutorialTrackerRegistered.Add([&](ITutorialTracker* t)
                                             { seen.push_back("registered " + t->TutorialId()); });
    manager->OnTutorialTrackerUnregistered.Add([&](ITutorialTracker* t)
                                               { seen.push_back("unregistered " + t->TutorialId()); });
    manager->OnTutorialTrackerActivate.Add([&](ITutorialTracker* t)
                                           { seen.push_back("activate " + t->TutorialId()); });
    manager->OnTutorialTrackerComplete.Add([&](ITutorialTracker* t)
                                           { seen.push_back("complete " + t->TutorialId()); });
    manager->OnTutorialToolShow.Add([&](TutorialToolBase* t)
                                    { seen.push_back("show " + t->gameObject()->name); });
    manager->OnTutorialToolHide.Add([&](TutorialToolBase* t)
                                    { seen.push_back("hide " + t->gameObject()->name); });
    GameObject* a = Target("A");
    Track<ButtonClickTutorialTracker>(a, "a");
    Step(3);
    Click(a);
    Step(3);
    // The setter raises the state signal, which gives the closing "inactive" in the expected list.
    manager->IsActive(false);
    const std::vector<std::string> expected = {"start",
                                               "active",
                                               "registered a",
                                               "activate a",
                                               "show TutorialTool_a_0",
                                               "show TutorialTool_a_1",
                                               "complete a",
                                               "hide TutorialTool_a_0",
                                               "hide TutorialTool_a_1",
                                               "unregistered a",
                                               "end",
                                               "inactive"};
    EXPECT_EQ(seen, expected);
}

TEST_F(TutorialManagerTest, DebugModeLogsEverySignal)
{
    // The capture begins before Build so that it covers the messages of the manager's start.
    LogCapture log;
    Build({StepOf("a")}, true);
    GameObject* a = Target("A");
    Track<ButtonClickTutorialTracker>(a, "a");
    Step(3);
    Click(a);
    Step(3);
    // The register and unregister messages end in the object's name, "A", while those for
    // activation and completion give the tutorial id, "a".
    for (const char* expected : {"OnTutorialStart", "OnIsActiveStateChange", "OnTutorialTrackerRegisteredA",
                                 "OnTutorialTrackerActivate: a", "OnTutorialToolShowTutorialTool_a_0",
                                 "OnTutorialTrackerComplete: a", "OnTutorialToolHide: TutorialTool_a_0",
                                 "OnTutorialTrackerUnregisteredA", "OnTutorialEnd"})
        EXPECT_TRUE(log.Contains(LogLevel::Info, expected)) << expected;
}

TEST_F(TutorialManagerTest, AnInactiveTutorialRunsNoStepUntilItIsActiveAgain)
{
    Build({StepOf("a")});
    // The field is set directly, before the manager's first frame, so the tutorial starts out
    // inactive. The switch back goes through IsActive(true), after which the waiting step is taken
    // up.
    manager->isActive = false;
    GameObject* a = Target("A");
    Track<AnywhereClickTutorialTracker>(a, "a");
    Step(3);
    EXPECT_TRUE(Tools(0).empty());
    manager->IsActive(true);
    Step(2);
    EXPECT_EQ(Tools(0).size(), 1u);
}

TEST_F(TutorialManagerTest, AStepWaitsUntilItsTargetIsOnScreen)
{
    Build({StepOf("a", true)});
    GameObject* a = Target("A");
    // An alpha of 0 makes the target count as not on screen although its object stays active, so
    // its tracker still registers.
    auto* group = a->AddComponent<CanvasGroup>();
    group->alpha = 0.0f;
    auto* tracker = Track<AnywhereClickTutorialTracker>(a, "a");
    Step(5);
    EXPECT_FALSE(tracker->IsActive()) << "the target of a closed panel is not pointed at";
    EXPECT_TRUE(Tools(0).empty());
    // An anywhere-click tracker would accept this press if it were active, so the step staying
    // open shows that the wait itself holds the click back.
    Input::QueueMouseButton(0, true, {10, 10});
    Step();
    Input::QueueMouseButton(0, false, {10, 10});
    Step();
    EXPECT_FALSE(Completed(0)) << "a click while it waits does not count";
    group->alpha = 1.0f;
    Step(3);
    EXPECT_TRUE(tracker->IsActive());
    EXPECT_EQ(Tools(0).size(), 1u);
    // Hidden again while it runs: the mask steps aside until the target is back.
    group->alpha = 0.0f;
    Step();
    EXPECT_FALSE(SceneManager::Find("TutorialMask")->activeSelf());
    group->alpha = 1.0f;
    Step();
    EXPECT_TRUE(SceneManager::Find("TutorialMask")->activeSelf());
}

TEST_F(TutorialManagerTest, ARecordEntryWithoutAStepBlocksTheTutorial)
{
    // "gone" is the first open entry but has no step, so nothing can complete it and "a" behind it
    // never gets its turn.
    Prefs().SetString(
        "TutorialRecord",
        R"({"stepRecords":[{"tutorialId":"gone","completed":false},{"tutorialId":"a","completed":false}]})");
    Build({StepOf("a")});
    Track<AnywhereClickTutorialTracker>(Target("A"), "a");
    Step(5);
    EXPECT_TRUE(Tools(0).empty());
    EXPECT_EQ(manager->GetTutorialStepIndex("gone"), -1);
    // The index counts steps in the data, so "a" is 0 here although it is entry 1 of the record.
    EXPECT_EQ(manager->GetTutorialStepIndex("a"), 0);
    EXPECT_FALSE(manager->IsTutorialStepComplete("a"));
    EXPECT_FALSE(manager->IsTutorialStepComplete("unknown"));
}

TEST_F(TutorialManagerTest, ClearingTheStoredRecordStartsTheTutorialAfresh)
{
    Prefs().SetString("TutorialRecord", "{\"stepRecords\":[");
    // The call is static and works on the store before any manager exists. Left in place, this
    // unreadable text would keep every step from running.
    TutorialManager::ClearStoredRecord();
    EXPECT_FALSE(Stored()) << "the player's choice replaces even an unreadable record";
    Build(TwoSteps());
    GameObject* a = Target("A");
    Track<AnywhereClickTutorialTracker>(a, "a");
    Step(3);
    EXPECT_EQ(Tools(0).size(), 1u);
}

TEST_F(TutorialManagerTest, ATrackerRegistersAFrameAfterItIsEnabledAndLooksAgainEverySecondWithoutAManager)
{
    // Build would create a manager, so the scene is made by hand. It still has to set canvas for
    // Target(), while the fixture's manager stays null, which rules out Tools() and Completed()
    // here.
    LoadScene("bare",
              [&](Scene& s)
              {
                  canvas = s.CreateObject("MainCanvas");
                  canvas->AddComponent<RectTransform>();
                  canvas->AddComponent<Canvas>();
              });
    auto* tracker = Track<AnywhereClickTutorialTracker>(Target("A"), "a");
    // The tracker's first look falls within these frames and finds no manager, so the next is due
    // a second later.
    Step(10);
    auto* m = SceneManager::CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    m->data = TutorialStepData{{StepOf("a")}};
    Step(2);
    EXPECT_TRUE(m->registeredTutorials.empty()) << "the next look is a second after the last";
    const double start = Time::realtimeSinceStartup();
    ASSERT_TRUE(StepUntil([&] { return !m->registeredTutorials.empty(); }, 200));
    // About 12 frames, or 0.2 s, have passed since the tracker was enabled, which leaves roughly
    // 0.8 s of the second. The bound of 0.7 allows for the frame in which the first look fell.
    EXPECT_GE(Time::realtimeSinceStartup() - start, 0.7);
    EXPECT_EQ(m->registeredTutorials.front(), tracker);
    EXPECT_EQ(m->registeredTutorialNames.front(), "A");
    // Disabling the object unregisters its tracker at once, with no frame in between, and the list
    // of names must shrink together with the list of trackers.
    tracker->gameObject()->SetActive(false);
    EXPECT_TRUE(m->registeredTutorials.empty());
    EXPECT_TRUE(m->registeredTutorialNames.empty());
}

} // namespace
