// Runs a command line through the shell and gives its exit code, stdout and stderr (process tests).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support
{

struct ProcessResult
{
    int code = -1;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline ProcessResult RunProcess(const std::string& command)
{
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("outbreak-run-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(dir);
    auto line = command + " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    int status = std::system(line.c_str());
    ProcessResult r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadWholeFile(dir / "out");
    r.err = ReadWholeFile(dir / "err");
    std::filesystem::remove_all(dir);
    return r;
}

// The number of lines of a text.
inline size_t LineCount(const std::string& text)
{
    size_t n = 0;
    for (char c : text)
        n += c == '\n';
    return n + (!text.empty() && text.back() != '\n');
}

} // namespace testing_support
