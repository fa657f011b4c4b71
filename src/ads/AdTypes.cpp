/*
 * Turns the two ad reason enums into text for log lines. The views point to string literals, so
 * they stay valid for the whole run.
 */
#include "ads/AdTypes.h"

namespace game
{

std::string_view ToString(AdFailedReasons reason)
{
    switch (reason)
    {
    case AdFailedReasons::UserClosed:
        return "UserClosed";
    case AdFailedReasons::FailedToLoad:
        return "FailedToLoad";
    case AdFailedReasons::VideoCouldntStart:
        return "VideoCouldntStart";
    case AdFailedReasons::UserLeft:
        return "UserLeft";
    }
    // Reached only by a number outside the enum, such as a cast 9; without a default label,
    // compilers can warn about an unhandled enumerator.
    return "Unknown";
}

std::string_view ToString(AdVideoLoadingFailedReasons reason)
{
    switch (reason)
    {
    case AdVideoLoadingFailedReasons::None:
        return "None";
    case AdVideoLoadingFailedReasons::ConnectionProblem:
        return "ConnectionProblem";
    case AdVideoLoadingFailedReasons::HostProblem:
        return "HostProblem";
    case AdVideoLoadingFailedReasons::FailedWhileDownloading:
        return "FailedWhileDownloading";
    case AdVideoLoadingFailedReasons::NoAdsToShow:
        return "NoAdsToShow";
    }
    return "Unknown";
}

} // namespace game
