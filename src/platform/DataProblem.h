// DataProblem: one problem of a data file (file, member, message), and the reporter that readers of
// data files write their problems to: into a list (the data check) or into the log (the game).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform
{

// One problem of a data file: the file, the member path ("country.stats.population",
// "decisions[3]._id"; empty for the whole file) and what is wrong.
struct DataProblem
{
    std::string file;
    std::string member;
    std::string message;

    // "file: member: message" (or "file: message").
    std::string ToString() const;
};

// Where a reader reports the problems of one file. Without a list each problem is logged at once as
// an error "Data asset file: member: message".
class DataProblems
{
public:
    explicit DataProblems(std::string_view file, std::vector<DataProblem>* list = nullptr)
        : file(file), list(list)
    {
    }

    void Add(std::string member, std::string message);
    const std::string& File() const { return file; }
    int Count() const { return count; }

private:
    std::string file;
    std::vector<DataProblem>* list;
    int count = 0;
};

// Logs each problem as one error line.
void LogDataProblems(const std::vector<DataProblem>& problems);

} // namespace platform
