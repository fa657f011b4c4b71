// "outbreak-tool replay": a country's course from its start date, one saved-game JSON record a day.
#include "ToolCommand.h"

#include "platform/Resources.h"
#include "platform/json/JsonWriter.h"
#include "sim/CountryExtensions.h"
#include "sim/DataAssetParser.h"
#include "state/SaveFormat.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

namespace
{
constexpr const char* kName = "replay";
// About 270 years: every record of the course is kept, so the history must fit in memory.
constexpr int32_t kMaxDays = 100000;

// Accepts the text only when the number uses it up: "12x", " 12", "+12" and an empty text give
// none, and so does a value too large for T.
template <typename T> std::optional<T> ParseWhole(const std::string& text)
{
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Takes a number or a name in upper or lower case. A text that is a whole number is settled by its
// value and is not tried as a name.
std::optional<game::GameDifficulty> ParseDifficulty(std::string text)
{
    if (auto n = ParseWhole<int32_t>(text))
        return game::EnumFromInt<game::GameDifficulty>(*n);
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    // Compares with the enum's own names, from 0 up to its largest value, so a difficulty added
    // there is found without a change here.
    for (int32_t i = 0; i <= game::EnumMaxValue<game::GameDifficulty>(); ++i)
        if (game::ToString(static_cast<game::GameDifficulty>(i)) == text)
            return static_cast<game::GameDifficulty>(i);
    return std::nullopt;
}

// Reads a data-asset file given by its file path; problems go to stderr.
template <typename T> std::optional<T> LoadFile(const std::string& path, const char* option, int& exitCode)
{
    // exitCode is written only when no asset is returned, so the caller can return it straight
    // away whenever the result is empty.
    auto text = platform::Resources::ReadFile(path);
    if (!text)
    {
        exitCode = tool::Fail(kName, tool::kExitBadInput, std::string(option) + ": cannot read " + path);
        return std::nullopt;
    }
    auto result = game::ParseDataAsset<T>(*text, path);
    // Problems are printed even when the asset is usable; only a missing value below makes the
    // load fail.
    for (const auto& p : result.problems)
        std::fprintf(stderr, "%s\n", p.ToString().c_str());
    if (!result.value)
        exitCode = tool::Fail(kName, tool::kExitBadInput,
                              std::string(option) + ": " + path + " is not a usable " +
                                  std::string(game::DataAssetRootMember<T>()) + " asset");
    // Moves the asset out of the parse result, which saves a copy. An empty value passes through
    // as none, with exitCode set above.
    return std::move(result.value);
}

int Usage(const std::string& message)
{
    return tool::Fail(kName, tool::kExitUsage, message + " (see --help)");
}

// Checks the options before it opens a file, so most usage errors show up without any data being
// read. The distance of --date is checked later because it needs the country's start date.
int Run(const platform::CommandLine& cmd)
{
    auto countryFile = cmd.Value("--country-file");
    auto settingsFile = cmd.Value("--settings-file");
    if (!countryFile || !settingsFile)
        return Usage("--country-file and --settings-file are required");
    auto daysText = cmd.Value("--days");
    auto dateText = cmd.Value("--date");
    // Equal means that both were given or neither, and the command needs exactly one.
    if (daysText.has_value() == dateText.has_value())
        return Usage("give either --days N or --date dd-MM-yyyy");
    std::optional<int32_t> days;
    // The narrowing loses nothing, as the option table limits --days to the range from 0 to
    // kMaxDays.
    if (daysText)
        days = static_cast<int32_t>(*cmd.Integer("--days"));
    std::optional<game::KDateTime> date;
    if (dateText)
    {
        // Tried first, so that a malformed date ends as a usage error and FromString only gets
        // text that parses.
        if (!game::KDateTime::TryParse(*dateText))
            return Usage("--date needs a dd-MM-yyyy date, not '" + *dateText + "'");
        date = game::KDateTime::FromString(*dateText);
    }

    const bool active = cmd.Has("--active");
    auto difficultyText = cmd.Value("--difficulty");
    auto pmEffectText = cmd.Value("--pm-effect");
    auto recoveryText = cmd.Value("--recovery-level");
    // These three values go only into the player's-country calculation; refusing them is better
    // than quietly ignoring them.
    if (!active && (difficultyText || pmEffectText || recoveryText))
        return Usage("--difficulty, --pm-effect and --recovery-level need --active");
    // The active model works out a day from the history before it, so it cannot jump straight to a
    // date.
    if (active && date)
        return Usage("--active replays day by day: use it with --days");
    game::GameDifficulty difficulty = game::GameDifficulty::EASY;
    float pmEffect = 0.0f;
    int32_t recoveryLevel = 0;
    if (difficultyText)
    {
        auto d = ParseDifficulty(*difficultyText);
        if (!d)
            return Usage("--difficulty needs EASY, MEDIUM, HARD, INSANE or DOOMSDAY, not '" +
                         *difficultyText + "'");
        difficulty = *d;
    }
    if (pmEffectText)
        pmEffect = *cmd.Number("--pm-effect");
    if (recoveryText)
        recoveryLevel = static_cast<int32_t>(*cmd.Integer("--recovery-level"));

    int exitCode = tool::kExitOk;
    auto countryData = LoadFile<game::CountryData>(*countryFile, "--country-file", exitCode);
    if (!countryData)
        return exitCode;
    auto settingsData = LoadFile<game::PandemiSettingsData>(*settingsFile, "--settings-file", exitCode);
    if (!settingsData)
        return exitCode;
    // These refer into the loaded assets, which therefore have to live until Run returns.
    const game::Country& country = countryData->country;
    const game::PandemiSettings& settings = settingsData->pandemiSettings;
    namespace CE = game::CountryExtensions;

    // One writer serves all records. print clears it first, otherwise a line would also hold the
    // records before it.
    platform::json::JsonWriter w(1024);
    auto print = [&](const game::CountryCaseInfo& r)
    {
        w.Clear();
        game::WriteJson(w, r); // the saved game's case record
        auto text = w.View();
        // Written by length, since a view need not end in a null character.
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\n', stdout);
    };
    // Flushes first, so that the days already calculated are out before the error is reported.
    auto failed = [&](int32_t day)
    {
        std::fflush(stdout);
        return tool::Fail(kName, tool::kExitBadInput,
                          "the course of '" + country._id + "' stops at day " + std::to_string(day) +
                              " on a data error");
    };

    if (date)
    {
        // abs lets the date lie before the start as well as after it. The widening to 64 bits
        // comes before abs because the smallest 32-bit number has no positive counterpart.
        if (std::abs(static_cast<int64_t>(date->DaysSince(*country.pandemiInfo.startDate))) > kMaxDays)
            return Usage("--date must lie within " + std::to_string(kMaxDays) + " days of the start date " +
                         country.pandemiInfo.startDate->ToString());
        auto r = CE::CalculateCase(country, *date, settings);
        if (!r)
            return failed(0);
        print(*r);
        return tool::kExitOk;
    }

    // Day 0 comes from the date-based calculation in both modes; --active matters only from day 1
    // on.
    auto start = CE::CalculateCase(country, *country.pandemiInfo.startDate, settings);
    if (!start)
        return failed(0);
    game::CaseHistory history;
    // The start record plus one for each day: --days 3 keeps 4 records. Reserving once avoids
    // moving the history as it grows.
    history.reserve(static_cast<size_t>(*days) + 1);
    // Printed before it is moved into the history, as a moved-from record no longer has dependable
    // contents. The loop keeps the same order.
    print(*start);
    history.push_back(std::move(*start));
    // A day is calculated from all records so far, so the days must run in order and each record
    // be added before the next step. With --days 0 the loop is skipped and only the start record
    // is printed.
    for (int32_t d = 1; d <= *days; ++d)
    {
        auto next = active ? CE::CalculateMyNextDayCase(country, history, settings, difficulty, pmEffect,
                                                        recoveryLevel)
                           : CE::CalculateNextDayCase(country, history, settings);
        // The lines of the earlier days stay printed, so a reader of the output has to look at the
        // exit status to know whether the course is complete.
        if (!next)
            return failed(d);
        print(*next);
        history.push_back(std::move(*next));
    }
    return tool::kExitOk;
}

platform::OptionTable Table()
{
    using platform::OptionKind;
    platform::OptionTable t;
    t.name = kName;
    t.summary = "print a country's course day by day as case records";
    t.synopsis = "--country-file FILE --settings-file FILE (--days N | --date dd-MM-yyyy)\n"
                 "    [--active [--difficulty NAME] [--pm-effect X] [--recovery-level L]]";
    t.description =
        "Replays the epidemic of one country from its start date. FILEs are a country data asset\n"
        "({\"country\": ...}) and a pandemic settings data asset ({\"pandemiSettings\": ...}).\n"
        "With --days N it prints N + 1 lines, days 0 to N: the start record, then each next day's\n"
        "record computed from the history so far. With --date it prints the single record of that\n"
        "date. Each line is the case record's JSON object of the saved game.\n"
        "\n"
        "Exit status: 0 on success, 1 when a file is unreadable or unusable or the data stop the\n"
        "course, 2 for a usage error.\n";
    // Run dereferences the parsed numbers without a check of its own and so relies on the kinds
    // and limits given here. --recovery-level allows the full 32-bit range, which its cast in Run
    // holds exactly. The rules between options, such as --days or --date but not both, are checked
    // in Run.
    t.options = {
        {"--country-file", OptionKind::Path, "FILE", "country data asset file"},
        {"--settings-file", OptionKind::Path, "FILE", "pandemic settings data asset file"},
        {"--days", OptionKind::Integer, "N", "number of days after the start to print", 0, kMaxDays},
        {"--date", OptionKind::Text, "dd-MM-yyyy", "print only the record of this date (phase model)"},
        {"--active", OptionKind::Flag, "", "the days after day 0 follow the player's-country model"},
        {"--difficulty", OptionKind::Text, "NAME",
         "EASY (default), MEDIUM, HARD, INSANE or DOOMSDAY (with --active)"},
        {"--pm-effect", OptionKind::Number, "X",
         "combined case-growth effect of decisions, e.g. -0.2 (default 0)"},
        {"--recovery-level", OptionKind::Integer, "L", "bought recovery levels (default 0)",
         std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
    };
    return t;
}

// Constructed before main starts, which is when Table is called and Run is handed over.
tool::ToolCommandRegistration registration({Table(), Run});
} // namespace
