// Task<T>: the pending result of an asynchronous operation, completed or failed on the main thread.
// Continuations added with Then run when it completes (at once when it already has).
#pragma once

#include "platform/Dispatcher.h"

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform
{

enum class TaskStatus
{
    Pending,
    Completed,
    Failed,
};

struct Unit
{
};

template <typename T = Unit> class Task
{
public:
    using Value = T;

    // A new pending task; complete it with Complete or Fail.
    Task() : state(std::make_shared<State>()) {}

    static Task FromResult(T value)
    {
        Task t;
        t.Complete(std::move(value));
        return t;
    }
    static Task FromError(std::string error)
    {
        Task t;
        t.Fail(std::move(error));
        return t;
    }

    TaskStatus Status() const { return state->status; }
    bool IsPending() const { return state->status == TaskStatus::Pending; }
    bool IsCompleted() const { return state->status == TaskStatus::Completed; }
    bool IsFailed() const { return state->status == TaskStatus::Failed; }
    bool IsDone() const { return !IsPending(); }

    // The value of a completed task; throws for a pending or failed one.
    const T& Result() const
    {
        if (!state->value)
            throw std::logic_error("Task has no result: " +
                                   (IsFailed() ? state->error : std::string("pending")));
        return *state->value;
    }
    const std::string& Error() const { return state->error; }

    void Complete(T value)
    {
        if (!IsPending())
            return;
        state->value = std::move(value);
        state->status = TaskStatus::Completed;
        Finish();
    }

    void Fail(std::string error)
    {
        if (!IsPending())
            return;
        state->error = std::move(error);
        state->status = TaskStatus::Failed;
        Finish();
    }

    // Runs the continuation with this task once it is done.
    const Task& Then(std::function<void(const Task&)> continuation) const
    {
        if (IsPending())
            state->continuations.push_back(std::move(continuation));
        else
            continuation(*this);
        return *this;
    }

    // A new task with fn's result once this one completes; a failure passes through.
    template <typename F> auto Map(F fn) const -> Task<std::invoke_result_t<F, const T&>>
    {
        using R = std::invoke_result_t<F, const T&>;
        Task<R> next;
        Then(
            [next, fn = std::move(fn)](const Task& t) mutable
            {
                if (t.IsCompleted())
                    next.Complete(fn(t.Result()));
                else
                    next.Fail(t.Error());
            });
        return next;
    }

private:
    struct State
    {
        TaskStatus status = TaskStatus::Pending;
        std::optional<T> value;
        std::string error;
        std::vector<std::function<void(const Task&)>> continuations;
    };

    void Finish()
    {
        auto pending = std::move(state->continuations);
        state->continuations.clear();
        for (auto& c : pending)
            c(*this);
    }

    std::shared_ptr<State> state;
};

// A task that completes in the timer stage of a later frame, after `milliseconds` of real time.
inline Task<Unit> Delay(double milliseconds)
{
    Task<Unit> t;
    Dispatcher::AddTimer(milliseconds, [t]() mutable { t.Complete(Unit{}); });
    return t;
}

} // namespace platform
