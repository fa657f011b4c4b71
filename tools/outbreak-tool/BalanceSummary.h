// The results of autoplay games and their summary for "outbreak-tool balance": win rate, median
// day, median score and outcomes per difficulty and strategy, and per country for one strategy.
#pragma once

#include "AutoplayNames.h"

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
    std::optional<double> medianScore; // of the won games
    int healthCrashes = 0;
    int economyCrashes = 0;
    int unfinished = 0; // stopped at the day limit
};

struct BalanceSummaryData
{
    std::vector<SummaryRow> byDifficultyAndStrategy;
    std::string countryStrategy;
    std::vector<SummaryRow> byCountry;
};

// The middle value (the mean of the two middle ones for an even count); none for no values.
std::optional<double> Median(std::vector<double> values);

BalanceSummaryData Summarise(const std::vector<GameResult>& results,
                             const std::vector<std::string>& difficulties,
                             const std::vector<std::string>& strategies,
                             const std::vector<std::string>& countries, const std::string& countryStrategy);

std::string SummaryTable(const BalanceSummaryData& summary);
std::string SummaryJson(const BalanceSummaryData& summary);

} // namespace tool
