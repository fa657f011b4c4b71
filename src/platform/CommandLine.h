// CommandLine: a program's option table (name, value kind, range, help) that parses and checks its
// arguments, prints its --help and writes its manual page, so the three never drift apart.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform
{

enum class OptionKind
{
    Flag,     // no value
    Text,     // any word
    Path,     // a file or folder
    Integer,  // a whole number within [min, max]
    Unsigned, // a whole number from 0 to 2^64 - 1
    Number,   // a finite decimal number
    Size,     // WIDTHxHEIGHT, each within [min, max]
};

struct OptionSpec
{
    OptionSpec(std::string name, OptionKind kind, std::string valueName, std::string help,
               int64_t min = std::numeric_limits<int64_t>::min(),
               int64_t max = std::numeric_limits<int64_t>::max(), std::string alias = {}, bool hidden = false)
        : name(std::move(name)), kind(kind), valueName(std::move(valueName)), help(std::move(help)), min(min),
          max(max), alias(std::move(alias)), hidden(hidden)
    {
    }

    std::string name; // "--frames"
    OptionKind kind = OptionKind::Flag;
    std::string valueName; // "N", "PATH": how help and the manual page show the value
    std::string help;      // what it does; may hold several sentences
    int64_t min = std::numeric_limits<int64_t>::min();
    int64_t max = std::numeric_limits<int64_t>::max();
    std::string alias;   // another spelling, such as "-h"
    bool hidden = false; // accepted, but left out of --help and the manual page
};

// One program, or one command of a program with commands.
struct OptionTable
{
    std::string name;     // "outbreak", or the command's name ("validate")
    std::string summary;  // one line: what it is
    std::string synopsis; // the words after the name in the usage line
    std::string description;
    std::vector<OptionSpec> options;
    size_t minWords = 0; // words that are not options
    size_t maxWords = 0;

    const OptionSpec* Find(std::string_view name) const;
};

// The checked arguments of one run.
class CommandLine
{
public:
    CommandLine() = default;

    // Checks every argument against the tables (the first table that names an option wins): an
    // unknown option, a missing or bad value, an option given twice or a wrong number of words is
    // one line in `error` ("--frames: 'abc' is not a whole number") and no result.
    static std::optional<CommandLine> Parse(const std::vector<const OptionTable*>& tables,
                                            const std::vector<std::string>& args, std::string& error);

    // Whether the option (by its name or alias) was given.
    bool Has(std::string_view name) const;
    // The option's value as written; none when it was not given.
    std::optional<std::string> Value(std::string_view name) const;
    // Typed values of checked options (none when not given).
    std::optional<int64_t> Integer(std::string_view name) const;
    std::optional<uint64_t> Unsigned(std::string_view name) const;
    std::optional<float> Number(std::string_view name) const;
    std::optional<std::pair<int, int>> Size(std::string_view name) const;
    // The words that are not options, in order.
    const std::vector<std::string>& Words() const { return words; }

private:
    std::vector<std::pair<std::string, std::string>> values; // option name -> value ("" for flags)
    std::vector<std::string> words;
};

// "usage: ..." with the description and every option that is not hidden; `extra` tables (the global
// options of a program with commands) are listed after the table's own under their heading.
std::string FormatHelp(const OptionTable& table, const std::string& usagePrefix,
                       const std::vector<std::pair<std::string, const OptionTable*>>& extra = {});

// A troff manual page (man(7) macros) of a program and its commands, in section `section`.
std::string FormatManPage(const OptionTable& program, const std::vector<const OptionTable*>& commands,
                          const std::string& section, const std::string& version,
                          const std::vector<std::pair<std::string, std::string>>& moreSections = {});

// Reads a whole number / a WIDTHxHEIGHT pair; none when the text is not one.
std::optional<int64_t> ParseInteger(std::string_view text);
std::optional<std::pair<int64_t, int64_t>> ParseSize(std::string_view text);

} // namespace platform
