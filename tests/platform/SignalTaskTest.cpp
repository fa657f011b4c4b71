// Signals, the main-thread dispatcher, timers and tasks.
#include "support/HeadlessFixture.h"

#include "platform/Signal.h"
#include "platform/Task.h"

#include <string>
#include <vector>

using namespace platform;

namespace
{
using SignalTaskTest = testing_support::HeadlessFixture;

// Bound listeners go ahead of those added in code, whatever the order of the calls; within the
// code ones, the order of adding counts.
TEST_F(SignalTaskTest, ListenersRunInOrderBoundFirst)
{
    Signal<int> s;
    std::vector<std::string> order;
    s.Add([&](int v) { order.push_back("code1:" + std::to_string(v)); });
    s.AddBound([&](int) { order.push_back("bound"); });
    s.Add([&](int) { order.push_back("code2"); });
    s.Raise(7);
    EXPECT_EQ(order, (std::vector<std::string>{"bound", "code1:7", "code2"}));
}

TEST_F(SignalTaskTest, RemovingListenersDuringRaiseIsSafe)
{
    Signal<> s;
    std::vector<int> order;
    // Declared before the first listener because its lambda captures it by reference. The real id
    // is stored only after that Add, in time for Raise to read it.
    ListenerId second = 0;
    ListenerId first = s.Add(
        [&]
        {
            order.push_back(1);
            s.Remove(first);                    // itself
            s.Remove(second);                   // one not yet called
            s.Add([&] { order.push_back(4); }); // waits for the next raise
        });
    second = s.Add([&] { order.push_back(2); });
    s.Add([&] { order.push_back(3); });
    s.Raise();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    order.clear();
    s.Raise();
    EXPECT_EQ(order, (std::vector<int>{3, 4}));
    // Listeners 3 and 4 are left. The one that adds 4 removed itself in the first raise, so the
    // second raise adds no further copy.
    EXPECT_EQ(s.Count(), 2u);
}

// Within a frame the late queue runs after the normal one, even though "late1" is queued first
// here. An action queued by a running action waits for the next frame, so a self-queuing action
// cannot hold up its own frame.
TEST_F(SignalTaskTest, DispatcherRunsEachActionOnceInQueueOrder)
{
    LoadScene("S");
    std::vector<std::string> order;
    Dispatcher::EnqueueLate([&] { order.push_back("late1"); });
    Dispatcher::Enqueue(
        [&]
        {
            order.push_back("update1");
            Dispatcher::Enqueue([&] { order.push_back("update-next-frame"); });
        });
    Dispatcher::Enqueue([&] { order.push_back("update2"); });
    Dispatcher::EnqueueLate([&] { order.push_back("late2"); });
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"update1", "update2", "late1", "late2"}));
    Step();
    EXPECT_EQ(order.back(), "update-next-frame");
    // A further frame with nothing queued: four entries from the first step and one from the
    // second stay at five, so no action ran twice.
    Step();
    EXPECT_EQ(order.size(), 5u);
}

TEST_F(SignalTaskTest, DelayedTaskCompletesInALaterFrameNeverTheSameOne)
{
    LoadScene("S");
    // Started inside a frame with plenty of time left: still not completed in that frame.
    Task<Unit> task;
    bool startedInFrame = false;
    Dispatcher::Enqueue(
        [&]
        {
            task = Delay(1.0);
            startedInFrame = true;
        });
    // This frame is as long as the whole delay, so a timer allowed to fire in the frame that
    // starts it would show up here.
    Step(1, 1.0f);
    ASSERT_TRUE(startedInFrame);
    EXPECT_TRUE(task.IsPending());
    // A tiny step is enough: the task must finish on the next frame, not after another full 1.0.
    Step(1, 0.001f);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(SignalTaskTest, TaskContinuationsAndFailures)
{
    Task<int> t;
    std::vector<std::string> seen;
    t.Then([&](const Task<int>& r)
           { seen.push_back(r.IsCompleted() ? std::to_string(r.Result()) : r.Error()); });
    // Mapped before the value exists; the result comes from the first Complete, 21 * 2 = 42, and
    // not from the ignored 5.
    auto doubled = t.Map([](const int& v) { return v * 2; });
    t.Complete(21);
    t.Complete(5); // a finished task does not change
    EXPECT_EQ(seen, (std::vector<std::string>{"21"}));
    EXPECT_EQ(doubled.Result(), 42);
    // Then on a finished task runs at once.
    t.Then([&](const Task<int>&) { seen.push_back("late"); });
    EXPECT_EQ(seen.back(), "late");

    Task<int> bad;
    // A failure passes through Map with its error text. Result() throws on a failed task, which is
    // why the first continuation asks IsCompleted() before reading it.
    auto mapped = bad.Map([](const int& v) { return v + 1; });
    bad.Fail("backend down");
    EXPECT_TRUE(mapped.IsFailed());
    EXPECT_EQ(mapped.Error(), "backend down");
    EXPECT_THROW(bad.Result(), std::logic_error);
}

TEST_F(SignalTaskTest, CancelledTimerNeverRuns)
{
    LoadScene("S");
    bool ran = false;
    // With a delay of 0.0 the timer would be due well within the three frames, so only the cancel
    // keeps it from running.
    auto id = Dispatcher::AddTimer(0.0, [&] { ran = true; });
    Dispatcher::CancelTimer(id);
    Step(3);
    EXPECT_FALSE(ran);
    EXPECT_EQ(Dispatcher::PendingTimers(), 0u);
}
} // namespace
