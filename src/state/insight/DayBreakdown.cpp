/*
 * Recomputes one day's change of a figure from the records of the day before and splits it into
 * terms that add up again. BreakDown collects the decisions and answers of that earlier day, fills
 * the terms of the chosen figure, appends the ledger's actions and puts whatever is still
 * unexplained into earlierToday. Replay and CheckIdentities then work on the finished breakdown
 * alone. Comparisons are exact, so the order of the float additions is part of the contract:
 * regrouping a sum can change its last bit and break an identity.
 */
#include "state/insight/DayBreakdown.h"

#include "sim/CountryExtensions.h"
#include "sim/EconomyRules.h"
#include "state/DayStep.h"
#include "state/PlayerInfo.h"
#include "state/insight/DecisionsInForce.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace game::Insight
{

namespace
{
// The pointer leads into the history and is valid only while the record is unchanged; null means
// no case record has that date.
const CountryCaseInfo* CaseOfDate(const CountryHistory& history, const KDateTime& date)
{
    int64_t i = history.olderCaseInfos.FirstIndexOfDate(date);
    return i < 0 ? nullptr : &history.olderCaseInfos[static_cast<size_t>(i)];
}

std::optional<LedgerFigure> LedgerFigureOf(BreakdownFigure figure)
{
    switch (figure)
    {
    case BreakdownFigure::TotalCases:
        return LedgerFigure::Cases;
    case BreakdownFigure::Money:
        return LedgerFigure::Money;
    case BreakdownFigure::Adm:
        return LedgerFigure::Adm;
    case BreakdownFigure::CriticalCases:
        // The ledger has no figure for critical cases, so their breakdown carries no actions.
        break;
    }
    return std::nullopt;
}

// The answers already recorded when the day step of the day after `date` ran: those of `date` and before.
std::vector<GE_Record> AnsweredBy(const std::vector<GE_Record>& history, const KDateTime& date)
{
    std::vector<GE_Record> out;
    for (const auto& r : history)
        if (r.date && *r.date <= date)
            out.push_back(r);
    return out;
}

// The running buffs of a type on a date, one share each, in history order.
std::vector<EffectShare> BuffShares(const std::vector<GE_Record>& answered, const KDateTime& date,
                                    GE_DecisionEffectType type)
{
    std::vector<EffectShare> out;
    for (const auto& r : answered)
        if (r.selectedDecision.effect == type && r.IsRunningBuffOn(date))
            out.push_back({true, r.geId, r.selectedDecision.title, r.selectedDecision.EffectAmount()});
    return out;
}

// Adds from left to right in list order, which CheckIdentities relies on when it compares the
// result exactly with the stored sum.
float Sum(const std::vector<EffectShare>& shares)
{
    float sum = 0.0f;
    for (const auto& s : shares)
        sum = sum + s.value;
    return sum;
}

// The terms without the unknown rest.
float ReplayKnown(const FigureBreakdown& b)
{
    // Critical cases are recomputed from their parts and not added to yesterday's figure: a ratio
    // of 0.5 with a total of 100, 4 deaths and 16 recovered gives 0.5 × 80 = 40.
    if (b.figure == BreakdownFigure::CriticalCases)
        return b.criticalRatio * ((b.stepTotal - b.deaths) - b.recovered);
    float value = b.yesterday + b.stepChange;
    for (const auto& a : b.actions)
        value = value + a.amount;
    return value;
}

bool Same(float a, float b)
{
    // NaN differs from itself under ==, so two NaNs are matched explicitly; otherwise a NaN figure
    // would be reported as a mismatch with itself.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// The rest that takes `known` to `target` when added: the difference, nudged by as many ulps as the
// rounding of the addition needs.
float RestBetween(float known, float target)
{
    float rest = target - known;
    // The bound ends the search when no float rest can reach the target. From 16777216 to 0.1, for
    // instance, neighbouring rests give sums of 0 and 1 in turn, and the loop would swing between
    // them for ever.
    for (int i = 0; i < 64 && !Same(known + rest, target); ++i)
        rest = std::nextafter(rest, known + rest < target ? INFINITY : -INFINITY);
    return rest;
}
} // namespace

std::optional<FigureBreakdown> BreakDown(const BreakdownSources& sources, BreakdownFigure figure, int32_t day)
{
    const PlayerInfo& record = sources.record;
    // A day needs a predecessor and a place in both histories: with five records in each, days 1
    // to 4 can be broken down.
    if (day < 1 || static_cast<size_t>(day) >= record.economicalInfoHistory.size() ||
        static_cast<size_t>(day) >= record.admInfoHistory.size())
        return std::nullopt;
    const EconomicalInfo& e0 = record.economicalInfoHistory[static_cast<size_t>(day) - 1];
    const EconomicalInfo& e1 = record.economicalInfoHistory[static_cast<size_t>(day)];
    const AdmInfo& a0 = record.admInfoHistory[static_cast<size_t>(day) - 1];
    const AdmInfo& a1 = record.admInfoHistory[static_cast<size_t>(day)];
    // The adm dates anchor the whole breakdown; they pick the answers, the running buffs and the
    // two case records.
    if (!a0.date || !a1.date)
        return std::nullopt;
    const KDateTime date0 = *a0.date;

    FigureBreakdown b;
    b.figure = figure;
    b.day = day;
    // What the day step saw: the decisions as they stood at the end of the day before and the answers
    // recorded by then.
    const std::vector<const AdmDecision*> inForce = DecisionsInForce(sources.decisions, a0.decisionStates);
    const DecisionEffect decisionEffect = SumOfEffects(inForce);
    const std::vector<GE_Record> answered = AnsweredBy(record.gameEventHistory, date0);
    // Already holds the event buffs. The case buff is handed to StepEffect once more below, which
    // is why it counts twice in the effect.
    const DecisionEffect combined = decisionEffect + DayStep::EventBuffEffect(answered, date0);

    switch (figure)
    {
    case BreakdownFigure::TotalCases:
    case BreakdownFigure::CriticalCases:
    {
        const CountryHistory* history = record.FindCountryHistory(record.selectedCountryId);
        const CountryCaseInfo* c0 = history ? CaseOfDate(*history, date0) : nullptr;
        const CountryCaseInfo* c1 = history ? CaseOfDate(*history, *a1.date) : nullptr;
        if (!c0 || !c1)
            return std::nullopt;
        const float caseBuff =
            DayStep::RunningBuffValue(answered, date0, GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE);
        const DecisionEffect step = DayStep::StepEffect(combined, caseBuff);
        // Growth starts from the total at the end of the day before and is asked for the following
        // day's number, as the step would do it.
        auto growth =
            CountryExtensions::ActiveCountryGrowth(sources.country, c0->day + 1, c0->totalCaseCount,
                                                   sources.settings, record.difficulty, step.pmEffect);
        if (!growth)
            return std::nullopt;
        for (const AdmDecision* d : inForce)
            b.decisionShares.push_back({false, d->_id, d->title, d->pmEffect});
        b.buffShares = BuffShares(answered, date0, GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE);
        b.decisionSum = decisionEffect.pmEffect;
        b.buffSum = caseBuff;
        b.effect = step.pmEffect;
        b.increaseRate = growth->increaseRate;
        b.uninfluenced = growth->uninfluenced;
        if (figure == BreakdownFigure::TotalCases)
        {
            b.yesterday = c0->totalCaseCount;
            b.today = c1->totalCaseCount;
            b.stepChange = growth->increment;
            b.recordedStep = c1->totalCaseIncrement;
        }
        else
        {
            b.yesterday = c0->criticalCaseCount;
            b.today = c1->criticalCaseCount;
            b.stepTotal = c0->totalCaseCount + growth->increment;
            // Deaths and recoveries are the new day's, while the total is the step's own and not
            // c1's, so that a later change of the total on that day stays out of the step's part.
            b.deaths = c1->deathCount;
            b.recovered = c1->recoveryCount;
            b.active = (b.stepTotal - b.deaths) - b.recovered;
            b.criticalRatio = CountryExtensions::CriticalRatio(sources.country, sources.settings);
            // Against the day before's critical cases as the step reckons them from its figures.
            const float lastActive = (c0->totalCaseCount - c0->deathCount) - c0->recoveryCount;
            // Keeps this grouping of the products because the result is compared exactly with the
            // recorded criticalCaseIncrement. Replay does not use it for this figure.
            b.stepChange = b.criticalRatio * b.active - lastActive * b.criticalRatio;
            b.recordedStep = c1->criticalCaseIncrement;
        }
        break;
    }
    case BreakdownFigure::Money:
        for (const AdmDecision* d : inForce)
            b.decisionShares.push_back({false, d->_id, d->title, d->economicalEffect});
        b.decisionSum = decisionEffect.economicalEffect;
        b.incomeEffect = combined.economicalEffect;
        // Income and expense come from the day before, since the step worked from that record. An
        // income of 200, an effect of -0.1 and an expense of 150 give a true income of 180 and a
        // balance of 30.
        b.income = e0.income;
        b.expense = e0.expence;
        b.trueIncome = CountryExtensions::GetTrueIncome(e0, combined);
        b.stepChange = CountryExtensions::GetBalance(e0, combined);
        b.yesterday = e0.totalMoney;
        b.today = e1.totalMoney;
        break;
    case BreakdownFigure::Adm:
        // The daily adm is the increment stored the day before; it has no shares, so the sums stay
        // 0.
        b.stepChange = a0.admIncrementValue;
        b.yesterday = a0.admValue;
        b.today = a1.admValue;
        break;
    }

    if (auto ledgerFigure = LedgerFigureOf(figure))
    {
        // Without a ledger the day counts as incomplete, and the effect of its actions ends up in
        // earlierToday.
        b.ledgerComplete = sources.ledger && sources.ledger->IsComplete(day);
        if (sources.ledger)
            for (const auto& entry : sources.ledger->OfDay(day))
                if (entry.figure == *ledgerFigure)
                    b.actions.push_back({entry.cause, entry.refId, entry.amount});
    }
    // Must follow the ledger step, since the rest is measured against all known terms. Yesterday
    // 100, a step of 30 and an action of -20 make 110; if today is 95, earlierToday becomes -15.
    const float known = ReplayKnown(b);
    if (!Same(known, b.today))
        b.earlierToday = RestBetween(known, b.today);
    return b;
}

float Replay(const FigureBreakdown& b)
{
    const float known = ReplayKnown(b);
    // The rest is added last because RestBetween fitted it to the rounded sum of all the other
    // terms.
    return b.earlierToday == 0.0f ? known : known + b.earlierToday;
}

std::string CheckIdentities(const FigureBreakdown& b)
{
    std::string out;
    // Collects every mismatch instead of stopping at the first. The bit patterns show how many
    // ulps apart two nearly equal values are.
    auto expect = [&out](const char* what, float got, float want)
    {
        if (!Same(got, want))
            out += fmt::format("{}: {} against {} ({:#x} against {:#x}); ", what, got, want,
                               std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want));
    };
    expect("decision shares", Sum(b.decisionShares), b.decisionSum);
    expect("buff shares", Sum(b.buffShares), b.buffSum);
    // The buff sum enters twice: decisions of -0.2 and buffs of -0.05 give an effect of -0.3, so
    // 100 uninfluenced cases become 70 new ones.
    if (b.figure == BreakdownFigure::TotalCases || b.figure == BreakdownFigure::CriticalCases)
        expect("effect", (b.decisionSum + b.buffSum) + b.buffSum, b.effect);
    if (b.figure == BreakdownFigure::TotalCases)
        expect("new cases", (b.effect + 1.0f) * b.uninfluenced, b.stepChange);
    if (b.figure == BreakdownFigure::CriticalCases)
        expect("active cases", (b.stepTotal - b.deaths) - b.recovered, b.active);
    if (b.figure == BreakdownFigure::Money)
    {
        expect("true income", (b.incomeEffect + 1.0f) * b.income, b.trueIncome);
        expect("balance", b.trueIncome - b.expense, b.stepChange);
    }
    if (b.recordedStep)
        expect("the record's own change", b.stepChange, *b.recordedStep);
    // With a complete ledger nothing may be left over. Critical cases keep the default of true, so
    // any rest of theirs is reported here too.
    if (b.ledgerComplete && b.earlierToday != 0.0f)
        out += fmt::format("a change of {} beyond the step and the day's actions; ", b.earlierToday);
    expect("replay", Replay(b), b.today);
    return out;
}

} // namespace game::Insight
