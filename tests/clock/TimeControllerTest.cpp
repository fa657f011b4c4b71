// The day clock: countdown, day end, speeds, pausing by key and the pauser components.
#include "support/HeadlessFixture.h"

#include "clock/TimeController.h"
#include "clock/TimePauser.h"

using namespace platform;
using game::TimeController;

namespace
{
// Builds a scene with one clock and counts what it raises. The tests drive it with frames of a
// chosen length, mostly 0.25 s, which is exact in binary, so the countdown can be compared without
// a tolerance.
class TimeControllerTest : public testing_support::HeadlessFixture
{
protected:
    // Owned by its scene object; once a test destroys that object, the pointer must not be used
    // again.
    TimeController* clock = nullptr;
    int dayEnds = 0;
    int dayStarts = 0;
    int pauses = 0;
    int resumes = 0;
    std::vector<float> scales;

    void SetUp() override
    {
        HeadlessFixture::SetUp();
        LoadScene("GameScene", [&](Scene& s)
                  { clock = s.CreateObject("TimeController")->AddComponent<TimeController>(); });
        // The listeners are added after the scene has loaded, so the counters cover what happens
        // from here on.
        clock->OnDayEnd.Add([&] { ++dayEnds; });
        clock->OnDayStart.Add([&] { ++dayStarts; });
        clock->OnPause.Add([&] { ++pauses; });
        clock->OnResume.Add([&] { ++resumes; });
        clock->OnTimeScaleChanged.Add([&](float s) { scales.push_back(s); });
    }

    // The frame (1-based) in which the first day ends.
    int FrameOfFirstDayEnd(float frameTime) { return FrameOfFirstDayEndWithin(frameTime, 1000); }

    // Expects dayEnds to be 0 at the start. The frame limit makes a clock that does not end its
    // day return -1 instead of looping forever.
    int FrameOfFirstDayEndWithin(float frameTime, int maxFrames)
    {
        for (int frame = 1; frame <= maxFrames; ++frame)
        {
            Step(1, frameTime);
            if (dayEnds > 0)
                return frame;
        }
        return -1;
    }
};

// A day is 12 s, and 12 / 0.25 = 48. The frame that ends the day also refills the countdown, so it
// reads a full day straight afterwards.
TEST_F(TimeControllerTest, DayEndsInThe48thQuarterSecondFrameAtSpeedOne)
{
    EXPECT_EQ(FrameOfFirstDayEnd(0.25f), 48);
    EXPECT_EQ(clock->currentDuration, clock->dayDuration);
    EXPECT_EQ(dayStarts, 0) << "running time never finds a full day left in the late update";
}

TEST_F(TimeControllerTest, DayEndsInThe12thFrameAtSpeedFour)
{
    // Each frame now takes off 0.25 * 4 = 1 s, so the 12 s last 12 frames.
    clock->SetTimeScale(4.0f);
    EXPECT_EQ(FrameOfFirstDayEnd(0.25f), 12);
}

TEST_F(TimeControllerTest, AHugeFrameEndsExactlyOneDayWithoutCarryingTheSurplus)
{
    // 12 - 20 is held at 0, which ends one day; the 8 s left over are dropped and the next day
    // starts at the full 12.
    Step(1, 20.0f);
    EXPECT_EQ(dayEnds, 1);
    EXPECT_EQ(clock->currentDuration, 12.0f);
    Step(1, 0.25f);
    EXPECT_EQ(clock->currentDuration, 11.75f);
}

TEST_F(TimeControllerTest, ZeroFrameAfterADayEndRaisesDayStart)
{
    Step(1, 20.0f);
    // A frame of length zero takes nothing off the refilled countdown, so the late update finds a
    // full day and raises the day start.
    Step(1, 0.0f);
    EXPECT_EQ(dayStarts, 1);
}

// Zero and negative speeds are dropped without an event. Setting the current speed again still
// raises one.
TEST_F(TimeControllerTest, InvalidSpeedsChangeNothingAndValidOnesAlwaysRaise)
{
    clock->SetTimeScale(0.0f);
    clock->SetTimeScale(-2.0f);
    EXPECT_TRUE(scales.empty());
    EXPECT_EQ(clock->TimeScale(), 1.0f);
    clock->SetTimeScale(2.0f);
    clock->SetTimeScale(2.0f);
    EXPECT_EQ(scales, (std::vector<float>{2.0f, 2.0f}));
}

// The keys act as a set: the second "A" adds nothing, so one resume takes it out. The clock runs
// again when the last key goes, and resuming a key that is not held raises nothing.
TEST_F(TimeControllerTest, PauseKeysAreCountedOnce)
{
    clock->PauseWithKey("A");
    clock->PauseWithKey("B");
    clock->PauseWithKey("A");
    EXPECT_EQ(pauses, 1);
    clock->ResumeWithKey("A");
    EXPECT_EQ(resumes, 0);
    EXPECT_TRUE(clock->IsPaused());
    clock->ResumeWithKey("B");
    EXPECT_EQ(resumes, 1);
    clock->ResumeWithKey("B");
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(clock->IsPaused());
}

TEST_F(TimeControllerTest, PausedClockFreezesAndNormalizedTime)
{
    Step(36, 0.25f); // 9 s
    // The normalized time is the part of the day gone by: 9 / 12 = 0.75.
    EXPECT_FLOAT_EQ(clock->NormalizedTime(), 0.75f);
    clock->PauseWithKey("TimePanel");
    // 25 s would be more than two days if the clock were running.
    Step(100, 0.25f);
    EXPECT_EQ(dayEnds, 0);
    EXPECT_FLOAT_EQ(clock->NormalizedTime(), 0.75f);
    clock->ResumeWithKey("TimePanel");
    Step(12, 0.25f);
    EXPECT_EQ(dayEnds, 1);
}

TEST_F(TimeControllerTest, InstantiatePauserHoldsTheClockForItsLifetime)
{
    auto* popup = SceneManager::CreateObject("Popup");
    popup->AddComponent<game::InstantiateTimePauser>();
    // The pauser uses its object's name as the key.
    EXPECT_EQ(clock->pauserList, (std::vector<std::string>{"Popup"}));
    Destroy(popup);
    // A frame of zero length lets the destruction go through without moving the clock.
    Step(1, 0.0f);
    EXPECT_TRUE(clock->pauserList.empty());
    EXPECT_EQ(resumes, 1);
}

TEST_F(TimeControllerTest, InexactFrameTimesMayAddOneFrame)
{
    // 1/60 s is not exact in binary: the float countdown reaches 0 in frame 720 or one later.
    int frame = FrameOfFirstDayEndWithin(1.0f / 60.0f, 2000);
    EXPECT_GE(frame, 720);
    EXPECT_LE(frame, 721);
}

TEST_F(TimeControllerTest, DaysFollowEachOtherWithoutDrift)
{
    // At 0.25 s frames and speed 2, every day lasts exactly 24 frames.
    clock->SetTimeScale(2.0f);
    // 12 / (0.25 * 2) = 24 frames a day, so 120 frames end exactly on the fifth day end.
    Step(24 * 5, 0.25f);
    EXPECT_EQ(dayEnds, 5);
    EXPECT_EQ(clock->currentDuration, clock->dayDuration);
}

TEST_F(TimeControllerTest, PausersOnObjectsWithTheSameNameShareOneKey)
{
    auto* first = SceneManager::CreateObject("Popup");
    first->AddComponent<game::InstantiateTimePauser>();
    auto* second = SceneManager::CreateObject("Popup");
    second->AddComponent<game::InstantiateTimePauser>();
    EXPECT_EQ(clock->pauserList.size(), 1u);
    EXPECT_EQ(pauses, 1);
    Destroy(first);
    Step(1, 0.0f);
    EXPECT_FALSE(clock->IsPaused()) << "the first destruction resumes the shared key";
    EXPECT_EQ(resumes, 1);
    Destroy(second);
    Step(1, 0.0f);
    EXPECT_EQ(resumes, 1);
}

// With the clock gone, the component's own calls and its destruction must cope with finding none.
// The counter lives in the fixture, so it can still be read.
TEST_F(TimeControllerTest, PauserWithoutAClockDoesNothing)
{
    Destroy(clock->gameObject());
    Step(1, 0.0f);
    auto* popup = SceneManager::CreateObject("Popup");
    auto* pauser = popup->AddComponent<game::InstantiateTimePauser>();
    pauser->PauseTime();
    pauser->ResumeTime();
    Destroy(popup);
    Step(1, 0.0f);
    EXPECT_EQ(pauses, 0);
}

// 1 - 5 is held at 0 and 12 + 5 at 12. A frame time that is not a number gives 0, as a NaN
// countdown would fail every comparison and stay NaN.
TEST(TimeControllerCountDown, ClampsToTheDay)
{
    EXPECT_EQ(TimeController::CountDown(1.0f, 5.0f, 1.0f, 12.0f), 0.0f);
    EXPECT_EQ(TimeController::CountDown(12.0f, -5.0f, 1.0f, 12.0f), 12.0f);
    EXPECT_EQ(TimeController::CountDown(5.0f, std::nanf(""), 1.0f, 12.0f), 0.0f);
}
} // namespace
