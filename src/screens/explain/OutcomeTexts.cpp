/*
 * Turns results, prices and limits into templates of language keys plus the parameters those keys
 * use. The small helpers at the top fix how amounts, signs and percents are written; the public
 * functions then choose a key and fill its parameters. Upgrade previews come from running the
 * economy rules' purchases on the given record, not from a second formula kept here. Nothing is
 * stored between calls.
 */
#include "screens/explain/OutcomeTexts.h"

#include "platform/Numeric.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Utilities.h"
#include "sim/EconomyRules.h"
#include "sim/StaticStrings.h"

namespace game::OutcomeTexts
{

namespace
{
using Cost = GE_DecisionCostType;
using Effect = GE_DecisionEffectType;

// The float is made a whole number first; an icon, when given, follows it without a space.
std::string Amount(float value, std::string_view icon = {})
{
    return platform::NumberToken(platform::FloatToInt32(value)) + std::string(icon);
}

std::string SignedAmount(float value, std::string_view icon = {})
{
    return platform::SignedNumberToken(platform::FloatToInt32(value)) + std::string(icon);
}

// Takes a fraction, not a percent: 0.12 becomes 12 and is written as +12%.
std::string SignedPercent(float fraction)
{
    return platform::PercentToken(platform::RoundedPercent(fraction), true);
}

// The key of a running buff: one day or several.
std::string BuffKey(const char* stem, int32_t days)
{
    // The stem Outcome_Capacity gives ${Outcome_CapacityDay} for 1 and ${Outcome_CapacityDays} for
    // 10. EventOutcome recognises the plural by its "Days}" ending, so the two have to change
    // together.
    return std::string("${") + stem + (days == 1 ? "Day}" : "Days}");
}
} // namespace

// Joins two sentences, the payment and the change. Both read from one parameter map, so cost,
// amount and days must stay distinct names.
ExplainText EventOutcome(const GE_Decision& answer)
{
    ExplainText out;
    switch (answer.cost)
    {
    case Cost::ADM:
        out.templ = "${Outcome_Paid}";
        out.params["cost"] = Amount(answer.costAmount, StaticStrings::ADM_ICON);
        break;
    case Cost::MONEY:
        out.templ = "${Outcome_Paid}";
        out.params["cost"] = Amount(answer.costAmount, StaticStrings::MONEY_ICON);
        break;
    case Cost::AD:
        out.templ = "${Outcome_WatchedAd}";
        break;
    case Cost::NONE:
        out.templ = "${Outcome_Free}";
        break;
    }

    // The change as the backend makes it: the percentage kinds act only as running buffs, every other
    // kind at once (a recovery answer always gives one level).
    std::string change;
    const float x = answer.EffectAmount();
    const int32_t days = answer.buffDayCount;
    // Needs the flag and a positive day count: a buff flagged with 0 days does not run.
    const bool runs = answer.isEffectBuff && days > 0;
    switch (answer.effect)
    {
    case Effect::CASE_INCREMENT:
        change = "${Outcome_Cases}";
        out.params["amount"] = SignedAmount(x);
        break;
    case Effect::CASE_INCREMENT_PERCENTAGE:
        // Without a running buff, change stays empty and the answer is reported as having changed
        // nothing.
        if (runs)
        {
            change = BuffKey("Outcome_CaseGrowth", days);
            out.params["amount"] = SignedPercent(x);
        }
        break;
    case Effect::HEALTHCARE_CAPACITY_INCREMENT:
        change = "${Outcome_Capacity}";
        out.params["amount"] = SignedAmount(x);
        break;
    case Effect::HEALTHCARE_CAPACITY_PERCENTAGE:
        if (runs)
        {
            change = BuffKey("Outcome_Capacity", days);
            out.params["amount"] = SignedPercent(x);
        }
        break;
    case Effect::HEALTCARE_RECOVERY_LEVEL:
        change = "${Outcome_RecoveryLevel}";
        break;
    case Effect::VACCINE_RESEARCH_PERCENTAGE:
        change = "${Outcome_Research}";
        out.params["amount"] = SignedPercent(x);
        break;
    case Effect::ADM:
        change = "${Outcome_Adm}";
        out.params["amount"] = SignedAmount(x, StaticStrings::ADM_ICON);
        break;
    case Effect::MONEY:
        change = "${Outcome_Money}";
        out.params["amount"] = SignedAmount(x, StaticStrings::MONEY_ICON);
        break;
    case Effect::NONE:
        break;
    }
    // An empty change covers answers without effect and percentage effects that do not run. The
    // days parameter is added for plural keys alone, as the one-day key names its single day
    // itself.
    if (change.empty())
        change = "${Outcome_NoChange}";
    else if (change.find("Days}") != std::string::npos)
        out.params["days"] = platform::NumberToken(days);
    // An answer costing 60 adm for 12% capacity over 10 days gives "${Outcome_Paid}
    // ${Outcome_CapacityDays}" with cost 60 and its icon, amount +12% and days 10.
    out.templ += " " + change;
    return out;
}

// Each purchase is computed from the same unchanged record and one field is read from its result,
// so the three previews do not build on each other. The guards here compare levels and limits; a
// lack of money is reported by Reasons.
EconomyPreviews Previews(const EconomicalInfo& economy, const CountrySettings& settings,
                         const Country& country, float healthCareCapacityLimit)
{
    EconomyPreviews p;
    p.capacity.now = economy.totalHealthCareCapacity;
    if (economy.totalHealthCareCapacity < healthCareCapacityLimit)
        p.capacity.next =
            EconomyRules::BuyHealthCareCapacity(economy, settings, country).totalHealthCareCapacity;
    p.recovery.now = economy.upgratedRecoveryLevel;
    if (economy.upgratedRecoveryLevel < static_cast<float>(settings.recoveryLevelCount))
        p.recovery.next = EconomyRules::BuyRecoveryLevel(economy, settings).upgratedRecoveryLevel;
    p.research.now = economy.vaccineResearch;
    // A level count of 0 leaves the research without a next figure even while it is incomplete.
    if (!EconomyRules::IsResearchComplete(economy) && settings.vaccineResearchLevelCount > 0)
        p.research.next = EconomyRules::BuyVaccineResearch(economy, settings).vaccineResearch;
    return p;
}

std::string CountPreviewText(const UpgradePreview& preview)
{
    std::string text = Amount(preview.now);
    if (preview.next)
        text += " " + std::string(StaticStrings::RIGHT_ARROW_ICON) + " " + Amount(*preview.next);
    return text;
}

// The stored figures are fractions, so 0.4 and 0.6 are shown as 40% and 60%.
std::string PercentPreviewText(const UpgradePreview& preview)
{
    std::string text = platform::PercentToken(platform::RoundedPercent(preview.now));
    if (preview.next)
        text += " " + std::string(StaticStrings::RIGHT_ARROW_ICON) + " " +
                platform::PercentToken(platform::RoundedPercent(*preview.next));
    return text;
}

ExplainText Needs(float cost, float have, std::string_view icon)
{
    return {"${Reason_Needs}", {{"cost", Amount(cost, icon)}, {"have", Amount(have, icon)}}};
}

// The comparisons with a price are strict, so having exactly the cost gives no reason. Each button
// gets at most one reason, the first that applies.
EconomyReasons Reasons(float admValue, const EconomicalInfo& economy, const CountrySettings& settings,
                       float healthCareCapacityLimit, int32_t vaccineResearchMinDay)
{
    EconomyReasons r;
    const float money = economy.totalMoney;
    const auto& icon = StaticStrings::MONEY_ICON;
    if (admValue < settings.admToMoneyExchange.firstValue)
        r.admToMoney = Needs(settings.admToMoneyExchange.firstValue, admValue, StaticStrings::ADM_ICON);
    if (money < settings.moneyToAdmExchange.firstValue)
        r.moneyToAdm = Needs(settings.moneyToAdmExchange.firstValue, money, icon);

    // The order decides what is said: before the opening day the player reads the day, even when
    // the money is short as well.
    if (EconomyRules::IsResearchComplete(economy))
        r.research = {"${Reason_ResearchComplete}", {}};
    else if (economy.days < vaccineResearchMinDay)
        r.research = {"${Reason_ResearchOpens}", {{"day", platform::NumberToken(vaccineResearchMinDay)}}};
    else if (money < settings.vaccineResearchCostPerLevel)
        r.research = Needs(settings.vaccineResearchCostPerLevel, money, icon);

    // This test and the capacity test below mirror the guards in Previews, so an upgrade without a
    // next figure is also the one reported as at its highest level. Change them together.
    if (economy.upgratedRecoveryLevel >= static_cast<float>(settings.recoveryLevelCount))
        r.recovery = {"${Reason_HighestLevel}", {}};
    else if (money < settings.recoveryUpgradeCostPerLevel)
        r.recovery = Needs(settings.recoveryUpgradeCostPerLevel, money, icon);

    if (economy.totalHealthCareCapacity >= healthCareCapacityLimit)
        r.capacity = {"${Reason_HighestLevel}", {}};
    else if (money < settings.healthCareCapacityUpgradeCost)
        r.capacity = Needs(settings.healthCareCapacityUpgradeCost, money, icon);
    return r;
}

// A lock hides any shortage, and missing adm is named before missing money; a player short of both
// reads about the adm first. Empty when nothing stands in the way.
ExplainText DecisionReason(float admCostDue, float admValue, float moneyCostDue, float totalMoney,
                           bool locked)
{
    if (locked)
        return {"${Reason_DecisionLocked}", {}};
    if (admValue < admCostDue)
        return Needs(admCostDue, admValue, StaticStrings::ADM_ICON);
    if (totalMoney < moneyCostDue)
        return Needs(moneyCostDue, totalMoney, StaticStrings::MONEY_ICON);
    return {};
}

// Meant for an answer already found disabled: an advertisement answer gets its reason without
// availability being checked here.
ExplainText AnswerReason(const GE_Decision& answer, std::optional<float> money)
{
    if (answer.cost == Cost::AD)
        return {"${Reason_NoAd}", {}};
    // With an unknown purse there is no figure to show, so the reason stays empty.
    if (answer.cost == Cost::MONEY && money && *money < answer.costAmount)
        return Needs(answer.costAmount, *money, StaticStrings::MONEY_ICON);
    return {};
}

ScoreTermTexts ScoreTerms(const GameOverRules::ScoreTerms& t)
{
    ScoreTermTexts out;
    out.difficultyCaption = {"${GameOver_TermDifficulty}", {{"factor", Amount(t.difficultyFactor)}}};
    out.difficulty = Amount(t.difficultyPart);
    out.recovered = SignedAmount(t.recoveryPart);
    // Widened to 64 bits before negating, because the smallest 32-bit value has no positive
    // counterpart. A case part of 50,000 is shown as -50,000, and 0 carries no minus sign.
    out.cases = platform::NumberToken(-static_cast<int64_t>(platform::FloatToInt32(t.casePart)));
    out.strength = Amount(t.StrengthDivisor());
    out.paceCaption = {"${GameOver_TermPace}", {{"spread", Amount(t.spreadDay)}}};
    out.pace = platform::DecimalToken(t.PaceFactor(), 2);
    return out;
}

ExplainText LossCause(const GameOverInfo& info)
{
    switch (info.reason)
    {
    case GameOverReason::HealthSystemCrashed:
        return {"${GameOver_CauseHealth}",
                {{"critical", Amount(info.caseInfo.criticalCaseCount)},
                 {"capacity", Amount(info.economy.effectiveCapacity)}}};
    case GameOverReason::EconomicalSystemCrashed:
        return {"${GameOver_CauseEconomy}",
                {{"money", Amount(info.economy.totalMoney, StaticStrings::MONEY_ICON)},
                 {"balance", SignedAmount(info.economy.balance, StaticStrings::MONEY_ICON)}}};
    // A win has no cause of loss and falls through to the empty text.
    case GameOverReason::VaccineResearchCompleted:
        break;
    }
    return {};
}

// Nothing caps the load here: a fraction of 1.35 is shown as 135%.
std::string LoadText(float load)
{
    return platform::PercentToken(platform::RoundedPercent(load));
}

} // namespace game::OutcomeTexts
