/*
 * Keeps the installed function in a function-local static, created on first use, so callers need
 * no set-up order.
 */
#include "state/DebugLogging.h"

#include <utility>

namespace game
{
namespace
{
std::function<bool()>& Source()
{
    static std::function<bool()> source;
    return source;
}
} // namespace

bool IsDebugLogging()
{
    const auto& source = Source();
    return !source || source();
}

void SetDebugLoggingSource(std::function<bool()> source)
{
    Source() = std::move(source);
}

} // namespace game
