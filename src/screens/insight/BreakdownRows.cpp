/*
 * Builds the text rows that explain one figure's change, as label templates with formatted values
 * and colours. BreakdownRows starts from yesterday's figure, adds the rows of the day step
 * according to the figure, then the day's actions and the unlisted rest, and ends with today's
 * figure. The private helpers resolve titles, choose colours and list the shares of decisions and
 * buffs. Nothing is kept between calls, so the result depends on the arguments alone.
 */
#include "screens/insight/BreakdownRows.h"

#include "screens/insight/GameInsight.h"

#include "platform/core/NumberFormat.h"

#include <cmath>

namespace game
{
using Insight::BreakdownFigure;

namespace
{
const platform::Color kGood = platform::Color::Hex(0x3DBE78);
const platform::Color kBad = platform::Color::Hex(0xE5484D);

std::string Key(const std::string& key)
{
    return TitleTemplate(key);
}

// A linear search by id; an id that is not in the list is returned as it is, so the row still has
// something to show.
std::string DecisionTitle(const std::vector<AdmDecision>& decisions, const std::string& id)
{
    for (const auto& d : decisions)
        if (d._id == id)
            return Key(d.title);
    return id;
}

// More of a figure is good for money and adm and bad for cases.
std::optional<platform::Color> ColorOf(float change, bool moreIsGood)
{
    // No change gets no colour, so the row keeps the list's default. Otherwise the sign is
    // compared with the wanted direction: −500 cases gives false == false, which is good, while
    // −500 money gives false == true, which is bad.
    if (change == 0.0f)
        return std::nullopt;
    return (change > 0) == moreIsGood ? kGood : kBad;
}

TextRow Row(std::string label, std::string value, int indent = 0, bool strong = false,
            std::optional<platform::Color> color = std::nullopt, TextParams params = {})
{
    TextRow r;
    r.label = std::move(label);
    r.value = std::move(value);
    r.indent = indent;
    r.strong = strong;
    r.valueColor = color;
    r.params = std::move(params);
    return r;
}

std::string ActionLabel(const Insight::ActionTerm& a, const std::vector<AdmDecision>& decisions,
                        const std::function<std::string(const std::string&)>& eventTitle)
{
    // The title lookup may be absent or may return an empty title; the raw event id is the
    // fallback in both cases.
    auto eventName = [&]
    {
        std::string title = eventTitle ? eventTitle(a.refId) : std::string();
        return title.empty() ? a.refId : Key(title);
    };
    switch (a.cause)
    {
    case LedgerCause::DecisionSwitch:
        return "${Breakdown_DecisionSwitch} \xC2\xB7 " + DecisionTitle(decisions, a.refId);
    case LedgerCause::VaccineResearch:
        return "${Breakdown_VaccineResearch}";
    case LedgerCause::HealthCareCapacity:
        return "${Breakdown_HealthCareCapacity}";
    case LedgerCause::RecoveryLevel:
        return "${Breakdown_RecoveryLevel}";
    case LedgerCause::Exchange:
        return "${Breakdown_Exchange}";
    case LedgerCause::EventCost:
        return "${Breakdown_EventCost} \xC2\xB7 " + eventName();
    case LedgerCause::EventEffect:
        return "${Breakdown_EventEffect} \xC2\xB7 " + eventName();
    case LedgerCause::Tool:
        // Tool leaves the switch for the return below it, which also gives a label to a value
        // outside the listed causes.
        break;
    }
    return "${Breakdown_Tool}";
}

// Appends the shares behind an effect at indent 2, below the effect's own row at indent 1. A
// decision's own title is preferred, then the one found in the decision list, then its id.
// Decisions with a zero share are skipped.
void ShareRows(std::vector<TextRow>& rows, const Insight::FigureBreakdown& b,
               const std::vector<AdmDecision>& decisions,
               const std::function<std::string(const std::string&)>& eventTitle, bool moreIsGood,
               bool withBuffs)
{
    for (const auto& s : b.decisionShares)
        if (s.value != 0.0f)
            rows.push_back(Row(Key(s.title).empty() ? DecisionTitle(decisions, s.id) : Key(s.title),
                               SignedPercentText(s.value), 2, false, ColorOf(s.value, moreIsGood)));
    if (!withBuffs)
        return;
    // Buffs are listed even when their share is zero. The literal is split before the 2 because a
    // hex escape takes in the hex digits that follow it, so the multiplication sign and the digit
    // would otherwise be read as one escape.
    for (const auto& s : b.buffShares)
    {
        std::string title = eventTitle ? eventTitle(s.id) : std::string();
        // The day step counts a running growth buff twice.
        rows.push_back(Row("${Breakdown_Buff} \xC2\xB7 " + (title.empty() ? s.id : Key(title)),
                           SignedPercentText(s.value) + " \xC3\x97"
                                                        "2",
                           2, false, ColorOf(s.value, moreIsGood)));
    }
}
} // namespace

std::string PercentText(float ratio)
{
    return platform::DecimalToken(static_cast<double>(ratio) * 100.0, 1) + "%";
}

std::string BreakdownTitle(BreakdownFigure figure)
{
    switch (figure)
    {
    case BreakdownFigure::TotalCases:
        return "${Breakdown_Title_TotalCases}";
    case BreakdownFigure::CriticalCases:
        return "${Breakdown_Title_CriticalCases}";
    case BreakdownFigure::Money:
        return "${Breakdown_Title_Money}";
    // Adm uses the return after the switch, so the function has a result on every path.
    case BreakdownFigure::Adm:
        break;
    }
    return "${Breakdown_Title_Adm}";
}

// The order of the pushes is the order on screen. A row's name is set through rows.back(), so it
// has to follow its own push directly; a row inserted between the two would take the name instead.
std::vector<TextRow> BreakdownRows(const Insight::FigureBreakdown& b,
                                   const std::vector<AdmDecision>& decisions,
                                   const std::function<std::string(const std::string&)>& eventTitle)
{
    std::vector<TextRow> rows;
    const bool moreIsGood = b.figure == BreakdownFigure::Money || b.figure == BreakdownFigure::Adm;
    // Record days count from 0 and shown days from 1. With b.day = 4 today is shown as day 5, so
    // yesterday is shown as 4, which is b.day unchanged.
    TextParams yesterday{{"day", std::to_string(b.day)}};
    rows.push_back(
        Row("${Breakdown_Yesterday}", DetailedFigureText(b.yesterday), 0, false, std::nullopt, yesterday));
    rows.back().name = "Yesterday";

    switch (b.figure)
    {
    case BreakdownFigure::TotalCases:
    {
        rows.push_back(Row("${Breakdown_NewCases}", SignedDetailedFigureText(b.stepChange), 0, true,
                           ColorOf(b.stepChange, false)));
        rows.back().name = "StepChange";
        rows.push_back(Row("${Breakdown_Growth}", SignedDetailedFigureText(b.uninfluenced), 1, false,
                           std::nullopt, {{"rate", PercentText(b.increaseRate)}}));
        rows.back().name = "Growth";
        if (b.effect != 0.0f)
        {
            // The effect's part is what remains of the step after the uninfluenced growth: 120 new
            // cases against a growth of 150 give −30 in the brackets.
            const float byEffect = b.stepChange - b.uninfluenced;
            rows.push_back(Row("${Breakdown_Effect}",
                               SignedPercentText(b.effect) + "  (" + SignedDetailedFigureText(byEffect) + ")",
                               1, false, ColorOf(b.effect, false)));
            rows.back().name = "Effect";
            ShareRows(rows, b, decisions, eventTitle, false, true);
        }
        break;
    }
    case BreakdownFigure::CriticalCases:
        // The rows read as a calculation: the total after the step, less the deaths and the
        // recovered, leaves the active cases, which the critical ratio multiplies. Deaths and
        // recoveries are negated here because the breakdown holds them as amounts to subtract. No
        // step change row is made for this figure; its change appears in the last row.
        rows.push_back(Row("${Breakdown_StepTotal}", DetailedFigureText(b.stepTotal), 1));
        rows.push_back(Row("${Breakdown_Deaths}", SignedDetailedFigureText(-b.deaths), 1));
        rows.push_back(Row("${Breakdown_Recovered}", SignedDetailedFigureText(-b.recovered), 1));
        rows.push_back(Row("${Breakdown_Active}", DetailedFigureText(b.active), 1, true));
        rows.push_back(Row("${Breakdown_CriticalRatio}", "\xC3\x97 " + PercentText(b.criticalRatio), 1));
        rows.back().name = "CriticalRatio";
        break;
    case BreakdownFigure::Money:
    {
        rows.push_back(Row("${Breakdown_Balance}", SignedDetailedFigureText(b.stepChange), 0, true,
                           ColorOf(b.stepChange, true)));
        rows.back().name = "StepChange";
        rows.push_back(Row("${Breakdown_Income}", SignedDetailedFigureText(b.income), 1));
        // Without an income effect there is nothing to explain, so the effect row and the decision
        // shares are both left out. An income of 1,000 with a true income of 800 shows −200 in the
        // brackets. The last argument keeps buff shares out of the money breakdown.
        if (b.incomeEffect != 0.0f)
        {
            rows.push_back(Row("${Breakdown_IncomeEffect}",
                               SignedPercentText(b.incomeEffect) + "  (" +
                                   SignedDetailedFigureText(b.trueIncome - b.income) + ")",
                               1, false, ColorOf(b.incomeEffect, true)));
            ShareRows(rows, b, decisions, eventTitle, true, false);
        }
        rows.push_back(Row("${Breakdown_Expense}", SignedDetailedFigureText(-b.expense), 1));
        break;
    }
    case BreakdownFigure::Adm:
        rows.push_back(Row("${Breakdown_AdmIncome}", SignedDetailedFigureText(b.stepChange), 0, true,
                           ColorOf(b.stepChange, true)));
        rows.back().name = "StepChange";
        break;
    }

    // Actions keep the order of the breakdown, and their row names count from 1: Action1, Action2.
    for (size_t i = 0; i < b.actions.size(); ++i)
    {
        const auto& a = b.actions[i];
        rows.push_back(Row(ActionLabel(a, decisions, eventTitle), SignedDetailedFigureText(a.amount), 0,
                           false, ColorOf(a.amount, moreIsGood)));
        rows.back().name = "Action" + std::to_string(i + 1);
    }
    // Change that no listed action accounts for gets its own row. The label depends on whether the
    // ledger is complete: other changes if it is, changes from before the load if not.
    if (b.earlierToday != 0.0f)
    {
        rows.push_back(Row(b.ledgerComplete ? "${Breakdown_Other}" : "${Breakdown_BeforeLoad}",
                           SignedDetailedFigureText(b.earlierToday), 0, false,
                           ColorOf(b.earlierToday, moreIsGood)));
        rows.back().name = "EarlierToday";
    }
    // For critical cases the step change is shown in the brackets; the other figures show the
    // whole difference from yesterday, so actions are included. With 900 yesterday and 1,150 today
    // that is +250.
    const float change = b.figure == BreakdownFigure::CriticalCases ? b.stepChange : b.today - b.yesterday;
    rows.push_back(Row("${Breakdown_Today}",
                       DetailedFigureText(b.today) + "  (" + SignedDetailedFigureText(change) + ")", 0, true,
                       ColorOf(change, moreIsGood), {{"day", std::to_string(b.day + 1)}}));
    rows.back().name = "Today";
    return rows;
}

} // namespace game
