/*
 * Turns the JSON lines of single games into the figures of the balance report. ParseGameResult
 * reads one line, Summarise groups the parsed games into rows, and SummaryTable and SummaryJson
 * print the same rows as text or JSON. MakeRow does the counting for both groupings and leaves the
 * labels empty for Summarise to fill in. Medians stay empty when there is nothing to take them
 * from, and each output shows that in its own way.
 */
#include "BalanceSummary.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace tool
{

std::optional<GameResult> ParseGameResult(const std::string& jsonLine)
{
    auto j = nlohmann::json::parse(jsonLine, nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return std::nullopt;
    // A missing key or a value of the wrong type throws here, and both end as no result, just like
    // text that is not JSON. Extra keys are ignored.
    try
    {
        GameResult r;
        r.country = j.at("country").get<std::string>();
        r.difficulty = j.at("difficulty").get<std::string>();
        r.strategy = j.at("strategy").get<std::string>();
        r.seed = j.at("seed").get<uint64_t>();
        r.outcome = j.at("outcome").get<std::string>();
        r.day = j.at("day").get<int32_t>();
        r.score = j.at("score").get<double>();
        return r;
    }
    catch (const nlohmann::json::exception&)
    {
        return std::nullopt;
    }
}

// Takes the values by copy because it sorts them. An even count gives the mean of the middle two:
// 40, 10, 30, 20 sorts to 10, 20, 30, 40 and gives 25.
std::optional<double> Median(std::vector<double> values)
{
    if (values.empty())
        return std::nullopt;
    std::sort(values.begin(), values.end());
    size_t mid = values.size() / 2;
    if (values.size() % 2 == 1)
        return values[mid];
    return (values[mid - 1] + values[mid]) / 2.0;
}

namespace
{

// The pointers refer to the caller's results, which must outlive the call. The median day covers
// all games of the row, the median score only the won ones, so a row without wins has no score. An
// outcome that is not one of the three named endings counts as unfinished, so the four counts add
// up to the number of games.
SummaryRow MakeRow(const std::vector<const GameResult*>& games)
{
    SummaryRow row;
    std::vector<double> days, scores;
    for (auto* g : games)
    {
        ++row.games;
        days.push_back(g->day);
        if (g->outcome == "VaccineResearchCompleted")
        {
            ++row.wins;
            scores.push_back(g->score);
        }
        else if (g->outcome == "HealthSystemCrashed")
            ++row.healthCrashes;
        else if (g->outcome == "EconomicalSystemCrashed")
            ++row.economyCrashes;
        else
            ++row.unfinished;
    }
    // A fraction from 0 to 1; a row without games gives 0 instead of dividing by zero.
    row.winRate = row.games ? double(row.wins) / row.games : 0.0;
    row.medianDay = Median(days);
    row.medianScore = Median(scores);
    return row;
}

std::string OrDash(const std::optional<double>& v, const char* format)
{
    // The format is chosen by the caller at run time, so fmt cannot check it while compiling and
    // it has to be wrapped in runtime.
    return v ? fmt::format(fmt::runtime(format), *v) : std::string("-");
}

nlohmann::ordered_json RowJson(const SummaryRow& row)
{
    nlohmann::ordered_json j;
    // Rows per country have no difficulty and rows per difficulty have no country, so the empty
    // label is left out.
    if (!row.difficulty.empty())
        j["difficulty"] = row.difficulty;
    j["strategy"] = row.strategy;
    if (!row.country.empty())
        j["country"] = row.country;
    j["games"] = row.games;
    j["wins"] = row.wins;
    j["winRate"] = row.winRate;
    // A default-constructed JSON value is null, which keeps the key present when there is no
    // median.
    j["medianDay"] = row.medianDay ? nlohmann::ordered_json(*row.medianDay) : nlohmann::ordered_json();
    j["medianScore"] = row.medianScore ? nlohmann::ordered_json(*row.medianScore) : nlohmann::ordered_json();
    j["outcomes"] = {{"VaccineResearchCompleted", row.wins},
                     {"HealthSystemCrashed", row.healthCrashes},
                     {"EconomicalSystemCrashed", row.economyCrashes},
                     {"none", row.unfinished}};
    return j;
}

std::string RowLine(const std::string& first, const std::string& second, const SummaryRow& row)
{
    // The win rate becomes a percentage, 0.25 giving 25.0%. Six places and the percent sign fill
    // the seven places of the header's win column, so a change of width must be made in both
    // formats.
    return fmt::format("{:<10} {:<9} {:>5} {:>6.1f}% {:>7} {:>12} {:>6} {:>6} {:>6} {:>6}\n", first, second,
                       row.games, row.winRate * 100.0, OrDash(row.medianDay, "{:.1f}"),
                       OrDash(row.medianScore, "{:.0f}"), row.wins, row.healthCrashes, row.economyCrashes,
                       row.unfinished);
}

} // namespace

BalanceSummaryData Summarise(const std::vector<GameResult>& results,
                             const std::vector<std::string>& difficulties,
                             const std::vector<std::string>& strategies,
                             const std::vector<std::string>& countries, const std::string& countryStrategy)
{
    BalanceSummaryData out;
    out.countryStrategy = countryStrategy;
    // Each pair gets a row in the order of the given lists, even when none of its games succeeded,
    // so gaps show up as zero games.
    for (auto& d : difficulties)
        for (auto& s : strategies)
        {
            std::vector<const GameResult*> games;
            for (auto& r : results)
                if (r.difficulty == d && r.strategy == s)
                    games.push_back(&r);
            SummaryRow row = MakeRow(games);
            row.difficulty = d;
            row.strategy = s;
            out.byDifficultyAndStrategy.push_back(row);
        }
    // A country's row mixes all difficulties and seeds played with the one chosen strategy. It
    // stays at zero games if that strategy was not among those played.
    for (auto& c : countries)
    {
        std::vector<const GameResult*> games;
        for (auto& r : results)
            if (r.country == c && r.strategy == countryStrategy)
                games.push_back(&r);
        SummaryRow row = MakeRow(games);
        row.country = c;
        row.strategy = countryStrategy;
        out.byCountry.push_back(row);
    }
    return out;
}

std::string SummaryTable(const BalanceSummaryData& summary)
{
    const char* header = "{:<10} {:<9} {:>5} {:>7} {:>7} {:>12} {:>6} {:>6} {:>6} {:>6}\n";
    std::string out = fmt::format(fmt::runtime(header), "difficulty", "strategy", "games", "win", "med.day",
                                  "med.score", "won", "health", "money", "none");
    for (auto& row : summary.byDifficultyAndStrategy)
        out += RowLine(row.difficulty, row.strategy, row);
    out += fmt::format("\nper country, strategy {}:\n", summary.countryStrategy);
    out += fmt::format(fmt::runtime(header), "country", "strategy", "games", "win", "med.day", "med.score",
                       "won", "health", "money", "none");
    for (auto& row : summary.byCountry)
        out += RowLine(row.country, row.strategy, row);
    return out;
}

std::string SummaryJson(const BalanceSummaryData& summary)
{
    // The ordered type writes keys in the order they were added, where the plain one would sort
    // them by name.
    nlohmann::ordered_json j;
    j["byDifficultyAndStrategy"] = nlohmann::ordered_json::array();
    for (auto& row : summary.byDifficultyAndStrategy)
        j["byDifficultyAndStrategy"].push_back(RowJson(row));
    j["countryStrategy"] = summary.countryStrategy;
    j["byCountry"] = nlohmann::ordered_json::array();
    for (auto& row : summary.byCountry)
        j["byCountry"].push_back(RowJson(row));
    return j.dump();
}

} // namespace tool
