// Why a game ends, what the player did after it, and the pure rules of the end: the order of the
// checks and the score of a win.
#pragma once

#include <cstdint>
#include <optional>

namespace game
{

enum class GameOverReason : int32_t
{
    HealthSystemCrashed = 0,
    EconomicalSystemCrashed = 1,
    VaccineResearchCompleted = 2,
};

namespace GameOverExtension
{
// Only a completed vaccine research is a win.
constexpr bool IsSuccessReason(GameOverReason reason)
{
    return reason == GameOverReason::VaccineResearchCompleted;
}
} // namespace GameOverExtension

// What the player chose on the game over panel.
enum class GameOverLateAction : int32_t
{
    WIN_RETURN_MAIN_MENU = 0,
    LOSE_RETURN_MAIN_MENU = 1,
    LOSE_WATCH_INTERSITIAL_AD = 2,
    LOSE_WATCH_REWARDED_AD = 3,
};

const char* GameOverReasonName(GameOverReason reason);

namespace GameOverRules
{

// The reason of the first condition that holds, in the order economy, health system, research:
// a day on which the money and the health system both crash is an economic crash, and a crash
// on the day the research completes is a loss.
std::optional<GameOverReason> FirstReason(bool economyCrashed, bool healthSystemCrashed,
                                          bool researchCompleted);

// The three conditions on plain figures.
bool IsEconomicalSystemCrashed(float totalMoney);
bool IsHealthSystemCrashed(float criticalCaseCount, float totalHealthCareCapacity,
                           float healthCapacityEffect);
bool IsVaccineResearchCompleted(float vaccineResearch);

// The terms a win's score is made of, as the win panel explains them: the difficulty's part
// (2^difficulty × 1 000 000), ten points a recovery, one point off a case, divided by the country's
// strength ((administrationLevel + 1) × (economicalLevel + 1) × (healthCareLevel + 1)) and by the
// days taken against the pandemic's spreadDay.
struct ScoreTerms
{
    float difficultyFactor = 1.0f; // 2^difficulty
    float difficultyPart = 0.0f;   // difficultyFactor × 1 000 000
    float recoveryPart = 0.0f;     // recoveries × 10
    float casePart = 0.0f;         // total cases (taken off)
    int32_t administrationLevel = 0;
    int32_t economicalLevel = 0;
    int32_t healthCareLevel = 0;
    int32_t day = 0; // the case record's day (the win is on day + 1)
    float spreadDay = 100.0f;
    float score = 0.0f;

    // (administrationLevel + 1) × (economicalLevel + 1) × (healthCareLevel + 1), shown as one divisor.
    float StrengthDivisor() const;
    // spreadDay / (day + 1): above 1 for a win before spreadDay, below it after.
    float PaceFactor() const;

    friend bool operator==(const ScoreTerms&, const ScoreTerms&) = default;
};

// The terms and the score of a win (the score exactly as Score computes it).
ScoreTerms ScoreTermsOf(int32_t difficulty, float recoveryCount, float totalCaseCount,
                        int32_t administrationLevel, int32_t economicalLevel, int32_t healthCareLevel,
                        int32_t day, float spreadDay);

// The score of a win, in float, by successive divisions:
// (2^difficulty × 1 000 000 + 10 × recoveries − total cases) / (administrationLevel + 1)
// / (economicalLevel + 1) / (healthCareLevel + 1) / ((day + 1) / spreadDay).
float Score(int32_t difficulty, float recoveryCount, float totalCaseCount, int32_t administrationLevel,
            int32_t economicalLevel, int32_t healthCareLevel, int32_t day, float spreadDay);

// spreadDay used by the score when the pandemic settings are missing.
constexpr float kDefaultSpreadDay = 100.0f;

} // namespace GameOverRules
} // namespace game
