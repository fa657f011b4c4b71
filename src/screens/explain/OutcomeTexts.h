// OutcomeTexts: the texts that tell the player what happened or why something cannot be done: the
// outcome line of an event answer, the before → after figures of the economy's upgrades and the
// reasons of disabled buttons. Each is a template of language keys with its parameters (numbers as
// number tokens, so every language writes them its own way).
#pragma once

#include "flow/GameOverManager.h"
#include "l10n/KText.h"
#include "sim/Country.h"
#include "sim/CountrySettings.h"
#include "sim/EconomyRecords.h"
#include "sim/GameEvent.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game
{

// A text to show: a template with ${key} tokens and the parameters its keys use. Empty: nothing to say.
struct ExplainText
{
    std::string templ;
    TextParams params;

    bool IsEmpty() const { return templ.empty(); }
    friend bool operator==(const ExplainText&, const ExplainText&) = default;
};

// A figure now and after one more purchase; no next at the highest level.
struct UpgradePreview
{
    float now = 0.0f;
    std::optional<float> next;

    friend bool operator==(const UpgradePreview&, const UpgradePreview&) = default;
};

struct EconomyPreviews
{
    UpgradePreview capacity;
    UpgradePreview recovery;
    UpgradePreview research;
};

// Why each of the economy's five buttons cannot be pressed now (empty when it can).
struct EconomyReasons
{
    ExplainText admToMoney;
    ExplainText moneyToAdm;
    ExplainText research;
    ExplainText recovery;
    ExplainText capacity;
};

// The tiles that explain a win's score: each term's caption and value.
struct ScoreTermTexts
{
    ExplainText difficultyCaption; // "Difficulty ×4"
    std::string difficulty;        // "4,000,000"
    std::string recovered;         // "+10,000" (recoveries × 10)
    std::string cases;             // "-50,000"
    std::string strength;          // "24" (the divisor)
    ExplainText paceCaption;       // "× speed (100 ÷ days)"
    std::string pace;              // "1.00" (spreadDay ÷ days)
};

namespace OutcomeTexts
{

// What an answer did, as the backend applies it: what was paid, then what changed and for how many
// days ("You paid 60 adm. Hospital capacity +12% for 10 days.").
ExplainText EventOutcome(const GE_Decision& answer);

// The figures after one purchase of each upgrade, by the economy rules' own purchases (the country
// gives the capacity's upgrade amount). The capacity has no next at its limit, the recovery level at
// the settings' level count, the research once it is complete.
EconomyPreviews Previews(const EconomicalInfo& economy, const CountrySettings& settings,
                         const Country& country, float healthCareCapacityLimit);
// "2,600 → 5,200", or the figure alone at the highest level.
std::string CountPreviewText(const UpgradePreview& preview);
// "40% → 60%", or the percent alone once complete.
std::string PercentPreviewText(const UpgradePreview& preview);

// The reasons of the economy's buttons, in the order the rules check them (a research button waits
// for its day first, then for the money).
EconomyReasons Reasons(float admValue, const EconomicalInfo& economy, const CountrySettings& settings,
                       float healthCareCapacityLimit, int32_t vaccineResearchMinDay);
// "Needs 300 adm; you have 120 adm" (icon: the adm or money icon).
ExplainText Needs(float cost, float have, std::string_view icon);
// A decision's switch: the adm or the money it lacks, or the stronger measure that locks it.
ExplainText DecisionReason(float admCostDue, float admValue, float moneyCostDue, float totalMoney,
                           bool locked);
// An event answer that cannot be given: a money answer's cost, an ad answer's missing ad.
ExplainText AnswerReason(const GE_Decision& answer, std::optional<float> money);

// The score's terms as the win panel shows them.
ScoreTermTexts ScoreTerms(const GameOverRules::ScoreTerms& terms);
// What ended a lost game, with its figures: the critical cases against the beds, or the treasury and
// the daily balance. Empty for a win.
ExplainText LossCause(const GameOverInfo& info);
// The hospital load as a rounded percent ("135%").
std::string LoadText(float load);

} // namespace OutcomeTexts
} // namespace game
