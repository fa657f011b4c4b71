// The results of autoplay games and their summary for "outbreak-tool balance": win rate, median
// day, median score and outcomes per difficulty and strategy, per country for one strategy and per
// country, difficulty and strategy; the losses by cause and day; every event answer with how often
// it was offered, chosen and chosen in a won game; the events that came back within 30 days.
#pragma once

#include "AutoplayNames.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tool
{

struct BalanceJob
{
    std::string country;
    std::string difficulty;
    std::string strategy;
    uint64_t seed = 0;
};

// The part of an autoplay JSON line that the summary reads.
struct GameResult
{
    std::string country;
    std::string difficulty;
    std::string strategy;
    uint64_t seed = 0;
    std::string outcome; // a game over reason's name or "none"
    int32_t day = 0;
    double score = 0.0;
    std::optional<int32_t> firstResearchDay;
    std::vector<std::string> answersChosen; // "eventId:index"
    std::vector<int32_t> answerDays;        // the day of each answer (may be empty in older lines)
    std::array<int32_t, 3> eventKinds{};    // GOOD, BAD, TROLL shown

    bool IsWin() const { return outcome == "VaccineResearchCompleted"; }
    bool IsLoss() const { return outcome == "HealthSystemCrashed" || outcome == "EconomicalSystemCrashed"; }
};

std::optional<GameResult> ParseGameResult(const std::string& jsonLine);

struct SummaryRow
{
    std::string difficulty; // empty in the per-country rows
    std::string strategy;
    std::string country; // empty in the per-difficulty rows
    int games = 0;
    int wins = 0;
    double winRate = 0.0;
    std::optional<double> medianDay;
    std::optional<double> medianWinDay;  // of the won games
    std::optional<double> medianScore;   // of the won games
    std::optional<double> medianLossDay; // of the lost games
    int healthCrashes = 0;
    int economyCrashes = 0;
    int unfinished = 0; // stopped at the day limit
    int lossesAfterDay90 = 0;
    std::optional<double> medianFirstResearchDay;
};

// One answer of the game's events ("eventId:index").
struct AnswerUse
{
    std::string answer;
    int offered = 0;      // games in which its event was shown
    int chosen = 0;       // times it was given
    int chosenInWins = 0; // times it was given in a won game
};

struct BalanceSummaryData
{
    // What was played.
    int seeds = 0;
    std::vector<std::string> countries;
    std::vector<std::string> difficulties;
    std::vector<std::string> strategies;
    std::vector<SummaryRow> byDifficultyAndStrategy;
    std::string countryStrategy;
    std::vector<SummaryRow> byCountry;
    // Every country × difficulty × strategy, in the order of the lists.
    std::vector<SummaryRow> cells;
    std::vector<AnswerUse> answers;
    int eventsShown = 0;
    std::array<int, 3> eventKinds{};
    int repeatsWithin30Days = 0; // an event given again less than 30 days after its last time
    int gamesWithRepeat = 0;
};

// The middle value (the mean of the two middle ones for an even count); none for no values.
std::optional<double> Median(std::vector<double> values);

// `answerIds` are the answers the event data holds ("eventId:index"); the answers reported are
// those and any other the games gave.
BalanceSummaryData Summarise(const std::vector<GameResult>& results,
                             const std::vector<std::string>& difficulties,
                             const std::vector<std::string>& strategies,
                             const std::vector<std::string>& countries, const std::string& countryStrategy,
                             const std::vector<std::string>& answerIds = {});

std::string SummaryTable(const BalanceSummaryData& summary);
std::string SummaryJson(const BalanceSummaryData& summary);

} // namespace tool
