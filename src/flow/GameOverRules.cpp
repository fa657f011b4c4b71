/*
 * Stateless functions behind the end of a game. Each of the three condition tests wraps plain
 * figures for EconomyRules, and FirstReason turns three such answers into one reason or none.
 * ScoreTermsOf works out the score of a win step by step and keeps the terms, so a panel can
 * explain the number. Score returns the result of ScoreTermsOf, so the bare number and the
 * explained one cannot drift apart.
 */
#include "flow/GameOverRules.h"

#include "sim/EconomyRules.h"

#include <cmath>

namespace game
{

const char* GameOverReasonName(GameOverReason reason)
{
    switch (reason)
    {
    case GameOverReason::HealthSystemCrashed:
        return "HealthSystemCrashed";
    case GameOverReason::EconomicalSystemCrashed:
        return "EconomicalSystemCrashed";
    case GameOverReason::VaccineResearchCompleted:
        return "VaccineResearchCompleted";
    }
    // Reached only by a value outside the enumerators, such as an integer cast to the type.
    // Without a default label, compilers can warn when a new reason has no name here.
    return "unknown";
}

namespace GameOverRules
{

std::optional<GameOverReason> FirstReason(bool economyCrashed, bool healthSystemCrashed,
                                          bool researchCompleted)
{
    if (economyCrashed)
        return GameOverReason::EconomicalSystemCrashed;
    if (healthSystemCrashed)
        return GameOverReason::HealthSystemCrashed;
    if (researchCompleted)
        return GameOverReason::VaccineResearchCompleted;
    return std::nullopt;
}

// The conditions are the economy rules' own, on plain figures.
bool IsEconomicalSystemCrashed(float totalMoney)
{
    // Just the treasury is filled in; if the rule comes to read more of the record, those figures
    // must be passed in here too.
    EconomicalInfo money;
    money.totalMoney = totalMoney;
    return EconomyRules::IsEconomyCrashed(money);
}

bool IsHealthSystemCrashed(float criticalCaseCount, float totalHealthCareCapacity, float healthCapacityEffect)
{
    return EconomyRules::IsHealthSystemCrashed(criticalCaseCount, totalHealthCareCapacity,
                                               healthCapacityEffect);
}

bool IsVaccineResearchCompleted(float vaccineResearch)
{
    EconomicalInfo money;
    money.vaccineResearch = vaccineResearch;
    return EconomyRules::IsResearchComplete(money);
}

namespace
{
// level + 1 as a float, without overflowing the integer.
float PlusOne(int32_t level)
{
    return static_cast<float>(static_cast<int64_t>(level) + 1);
}
} // namespace

ScoreTerms ScoreTermsOf(int32_t difficulty, float recoveryCount, float totalCaseCount,
                        int32_t administrationLevel, int32_t economicalLevel, int32_t healthCareLevel,
                        int32_t day, float spreadDay)
{
    ScoreTerms t;
    t.difficultyFactor = std::pow(2.0f, static_cast<float>(difficulty));
    t.difficultyPart = t.difficultyFactor * 1000000.0f;
    t.recoveryPart = recoveryCount * 10.0f;
    t.casePart = totalCaseCount;
    t.administrationLevel = administrationLevel;
    t.economicalLevel = economicalLevel;
    t.healthCareLevel = healthCareLevel;
    t.day = day;
    t.spreadDay = spreadDay;
    // Example: difficulty 1, 50 000 recoveries and 80 000 cases give 2 000 000 + 500 000 − 80 000
    // = 2 420 000. Levels 1, 0 and 1 divide it by 2, 1 and 2, which leaves 605 000. Day 49 with
    // spreadDay 100 is a dayShare of 0.5, so the score is 1 210 000.
    float base = t.difficultyPart + t.recoveryPart;
    base = base - totalCaseCount;
    base = base / PlusOne(administrationLevel);
    base = base / PlusOne(economicalLevel);
    base = base / PlusOne(healthCareLevel);
    // The + 1 keeps the divisor above zero on day 0, as it does for levels of 0 above.
    float dayShare = PlusOne(day) / spreadDay;
    t.score = base / dayShare;
    return t;
}

float ScoreTerms::StrengthDivisor() const
{
    // For display: the score divides by the three factors one after another, so dividing by this
    // product can differ from it in the last float digits.
    return PlusOne(administrationLevel) * PlusOne(economicalLevel) * PlusOne(healthCareLevel);
}

float ScoreTerms::PaceFactor() const
{
    // The reciprocal of dayShare in ScoreTermsOf: with spreadDay 100, day 49 gives 2 and day 199
    // gives 0.5.
    return spreadDay / PlusOne(day);
}

float Score(int32_t difficulty, float recoveryCount, float totalCaseCount, int32_t administrationLevel,
            int32_t economicalLevel, int32_t healthCareLevel, int32_t day, float spreadDay)
{
    return ScoreTermsOf(difficulty, recoveryCount, totalCaseCount, administrationLevel, economicalLevel,
                        healthCareLevel, day, spreadDay)
        .score;
}

} // namespace GameOverRules
} // namespace game
