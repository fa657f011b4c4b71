// DelayedOperation: runs a backend operation's body on the main thread after a 1 ms timer and
// completes its task with the body's result, or fails it with the error the body threw.
#pragma once

#include "platform/Dispatcher.h"
#include "platform/Log.h"
#include "platform/Task.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace game
{

// The delay every backend operation waits before its body runs (milliseconds of real time).
inline constexpr double kBackendDelayMilliseconds = 1.0;

// Returns at once with a pending task. The body runs in the timer stage of a later frame, in
// start order with the other operations, and only while `owner` (the backend's life token) lives;
// a backend destroyed before that fails the task. Changes the body made before it threw stay;
// the failure is logged as an error (it is never shown to the player).
template <typename T, typename Body> platform::Task<T> RunDelayed(std::weak_ptr<void> owner, Body body)
{
    platform::Task<T> task;
    platform::Dispatcher::AddTimer(kBackendDelayMilliseconds,
                                   [task, owner = std::move(owner), body = std::move(body)]() mutable
                                   {
                                       if (owner.expired())
                                       {
                                           task.Fail("the backend was destroyed before the operation ran");
                                           return;
                                       }
                                       std::optional<T> value;
                                       std::string error;
                                       try
                                       {
                                           value.emplace(body());
                                       }
                                       catch (const std::exception& e)
                                       {
                                           error = e.what();
                                           if (error.empty())
                                               error = "backend operation failed";
                                       }
                                       // Completed outside the try: a listener's exception is not the body's.
                                       if (value)
                                           task.Complete(std::move(*value));
                                       else
                                       {
                                           platform::Log::Error(error);
                                           task.Fail(std::move(error));
                                       }
                                   });
    return task;
}

} // namespace game
