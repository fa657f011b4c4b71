// Dispatcher: the main-thread queues (run at the next frame update or late update) and the timers.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform
{

class Dispatcher
{
public:
    using Action = std::function<void()>;

    // Runs the action once at the next update stage of the frame loop (thread-safe).
    static void Enqueue(Action action);
    // Runs the action once at the next late-update stage of the frame loop (thread-safe).
    static void EnqueueLate(Action action);

    // Runs the action in the timer stage of a later frame, once at least `milliseconds` of real
    // time have passed. Never runs in the frame it was added. Returns an id for CancelTimer.
    static uint64_t AddTimer(double milliseconds, Action action);
    // The same, counted in scaled (game) seconds: stops while the time scale is 0.
    static uint64_t AddGameTimer(double seconds, Action action);
    static void CancelTimer(uint64_t id);
    static size_t PendingTimers();

    // Frame loop stages.
    static void RunUpdateQueue();
    static void RunLateQueue();
    static void RunTimers();

    // Drops every queued action and timer (scene teardown in tests).
    static void Clear();
};

} // namespace platform
