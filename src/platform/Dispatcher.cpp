/*
 * Keeps one process-wide state with two action queues and a list of timers, which the frame loop
 * drains through the Run calls. Any thread may queue an action, since the queues are guarded by
 * the mutex. The timer calls take no lock, so they belong to the thread that runs the frame loop.
 */
#include "platform/Dispatcher.h"

#include "platform/Time.h"

#include <algorithm>

namespace platform
{
namespace
{
struct Timer
{
    uint64_t id;
    double due;
    bool gameTime;
    int64_t addedFrame;
    Dispatcher::Action action;
    bool cancelled = false;
};

struct DispatcherState
{
    std::mutex mutex;
    std::vector<Dispatcher::Action> updateQueue;
    std::vector<Dispatcher::Action> lateQueue;
    std::vector<Timer> timers;
    uint64_t nextTimer = 0;
};

DispatcherState& State()
{
    static DispatcherState s;
    return s;
}

void RunQueue(std::vector<Dispatcher::Action>& queue)
{
    // Actions queued while the queue runs wait for the next frame.
    std::vector<Dispatcher::Action> batch;
    {
        // The lock covers only the swap, because an action that calls Enqueue while the mutex was
        // still held would deadlock.
        std::lock_guard lock(State().mutex);
        batch.swap(queue);
    }
    for (auto& a : batch)
        a();
}
} // namespace

void Dispatcher::Enqueue(Action action)
{
    std::lock_guard lock(State().mutex);
    State().updateQueue.push_back(std::move(action));
}

void Dispatcher::EnqueueLate(Action action)
{
    std::lock_guard lock(State().mutex);
    State().lateQueue.push_back(std::move(action));
}

uint64_t Dispatcher::AddTimer(double milliseconds, Action action)
{
    auto& s = State();
    // Ids start at 1, so 0 is free to mean that there is no timer.
    uint64_t id = ++s.nextTimer;
    s.timers.push_back({id, Time::realtimeSinceStartup() + milliseconds / 1000.0, false, Time::frameCount(),
                        std::move(action)});
    return id;
}

uint64_t Dispatcher::AddGameTimer(double seconds, Action action)
{
    auto& s = State();
    uint64_t id = ++s.nextTimer;
    s.timers.push_back({id, Time::time() + seconds, true, Time::frameCount(), std::move(action)});
    return id;
}

void Dispatcher::CancelTimer(uint64_t id)
{
    for (auto& t : State().timers)
        if (t.id == id)
            t.cancelled = true;
}

size_t Dispatcher::PendingTimers()
{
    size_t n = 0;
    for (auto& t : State().timers)
        n += t.cancelled ? 0 : 1;
    return n;
}

void Dispatcher::RunUpdateQueue()
{
    RunQueue(State().updateQueue);
}
void Dispatcher::RunLateQueue()
{
    RunQueue(State().lateQueue);
}

void Dispatcher::RunTimers()
{
    auto& s = State();
    int64_t frame = Time::frameCount();
    double real = Time::realtimeSinceStartup();
    double game = Time::time();
    // Collect the due timers first, in the order they were added; timers added by their actions
    // wait for a later frame.
    std::vector<Action> due;
    for (auto& t : s.timers)
    {
        if (t.cancelled || t.addedFrame >= frame)
            continue;
        double now = t.gameTime ? game : real;
        // The small tolerance keeps a rounding error in the summed time from delaying a timer by a
        // frame. AddTimer(500) at 2.0 s is due at 2.5 s, and 2.4999999999 passes.
        if (now + 1e-9 >= t.due)
        {
            due.push_back(std::move(t.action));
            // Its action has been moved out, so the mark makes the erase below drop it along with
            // the cancelled timers.
            t.cancelled = true;
        }
    }
    // Must come before the actions run, as they may add timers and reallocate the list.
    std::erase_if(s.timers, [](const Timer& t) { return t.cancelled; });
    for (auto& a : due)
        a();
}

void Dispatcher::Clear()
{
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.updateQueue.clear();
    s.lateQueue.clear();
    s.timers.clear();
}

} // namespace platform
