// One headless game for "outbreak-tool autoplay": the real objects of the game scene, the day
// clock stepped with fixed frames at the highest speed, and a scripted player acting through the
// operations the screens use.
#pragma once

#include "AutoplayNames.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game
{
struct PlayerInfo;
} // namespace game

namespace tool
{

struct AutoplayOptions
{
    std::string country;
    int32_t difficulty = 0;
    AutoplayStrategy strategy = AutoplayStrategy::Passive;
    uint64_t seed = 1;
    int32_t maxDays = 1000; // game days played before the game is stopped as unfinished
    // One line a day on the standard error (what the player saw and did).
    bool trace = false;
    // Plays on past a crash or a completed research (the game manager's debug switch), so a game
    // reaches maxDays.
    bool noGameOver = false;
    // The player never buys a research step, so the game is not won (a long game for saves).
    bool noResearch = false;
    // A preference store file that receives the game as the game stores it (empty: a memory store).
    std::string saveTo;
    bool checkBreakdown = false; // every day's breakdown is checked at the end
    // For tests: the record on every change of the game date, and each step of the player once it
    // has been stored, with the day count of the record it went into ("decision:INDEX", "research",
    // "capacity", "recovery", "admToMoney", "moneyToAdm", "answer:EVENTID:INDEX").
    std::function<void(const game::PlayerInfo&)> onDate;
    std::function<void(int32_t day, const std::string& step)> onStep;
};

struct AutoplayResult
{
    std::string country;
    std::string difficulty;
    std::string strategy;
    uint64_t seed = 0;
    std::string outcome = "none"; // the game over reason's name, or "none"
    int32_t day = 0;              // the epidemic day of the player's country at the end
    int32_t gameDays = 0;         // days played
    float score = 0.0f;
    float money = 0.0f;
    float adm = 0.0f;
    float research = 0.0f;
    float totalCases = 0.0f;
    float deaths = 0.0f;
    float recoveries = 0.0f;
    float peakCriticalRatio = 0.0f; // highest critical cases / effective capacity of a day
    int32_t eventsShown = 0;
    int32_t eventsAnswered = 0;
    int32_t decisionsSwitched = 0;
    std::vector<std::string> decisionsUsed; // ids of the decisions switched on at least once, first use first
    std::vector<std::string> answerCosts;   // cost type names of the chosen answers, each once
    std::vector<std::string> answerEffects; // effect type names of the chosen answers, each once
    // With checkBreakdown: the days checked and the breakdowns whose terms do not give the record's figures.
    std::optional<int32_t> breakdownDays;
    int32_t breakdownFailures = 0;
    std::optional<int32_t> firstResearchDay; // the epidemic day of the first research step
    std::vector<std::string> answersChosen;  // every answer given, "eventId:index", in order
    std::vector<int32_t> answerDays;         // the epidemic day of each of them
    std::array<int32_t, 3> eventKinds{};     // events shown: GOOD, BAD, TROLL
};

// Plays the game to its end or to the day limit; none (with the reason in `error`) when the game
// could not be started (unknown country, data missing).
std::optional<AutoplayResult> PlayAutoplayGame(const AutoplayOptions& options, std::string& error);

// The result as one JSON line, the same bytes for the same game.
std::string AutoplayResultJson(const AutoplayResult& result);

} // namespace tool
