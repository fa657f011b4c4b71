/*
 * Turns data file problems into text and hands each one to the caller's list or to the error log.
 */
#include "platform/DataProblem.h"

#include "platform/Log.h"

#include <fmt/format.h>

namespace platform
{

std::string DataProblem::ToString() const
{
    if (member.empty())
        return fmt::format("{}: {}", file, message);
    return fmt::format("{}: {}: {}", file, member, message);
}

void DataProblems::Add(std::string member, std::string message)
{
    // Counted on both routes, so Count() also shows a failed read when the problems went to the
    // log.
    ++count;
    DataProblem problem{file, std::move(member), std::move(message)};
    if (list)
        list->push_back(std::move(problem));
    else
        Log::Error("Data asset {}", problem.ToString());
}

void LogDataProblems(const std::vector<DataProblem>& problems)
{
    for (const auto& p : problems)
        Log::Error("Data asset {}", p.ToString());
}

} // namespace platform
