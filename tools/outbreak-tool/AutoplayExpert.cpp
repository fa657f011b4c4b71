/*
 * Chooses an action or an event answer by trying each on its own copy of the game, playing the
 * copy on with the sensible rules and keeping the one that scores best. ExpertAction and
 * ExpertAnswer make the copies; Evaluate runs each through PlayOn and hands the days and peak load
 * to ExpertScore. The caller's game and memory stay unchanged.
 */
#include "AutoplayExpert.h"

#include <algorithm>

namespace tool
{

namespace
{

// The load above which a copy counts as at risk: the events of the real game are not in the copy.
constexpr float kSafeLoad = 0.85f;

// Every action the screens allow now.
std::vector<PlayerAction> Candidates(const LookAheadGame& game)
{
    std::vector<PlayerAction> out;
    for (size_t i = 0; i < game.Decisions().size(); ++i)
        if (PlayerAction a{ActionKind::ToggleDecision, i}; game.CanDo(a))
            out.push_back(a);
    for (ActionKind kind :
         {ActionKind::VaccineResearch, ActionKind::HealthCareCapacityUpgrade,
          ActionKind::RecoveryLevelUpgrade, ActionKind::ExchangeAdmToMoney, ActionKind::ExchangeMoneyToAdm})
        if (PlayerAction a{kind, 0}; game.CanDo(a))
            out.push_back(a);
    return out;
}

float Evaluate(LookAheadGame copy, const PlayerMemory& memory, const ExpertOptions& options)
{
    int days = 0;
    float peak = PlayOn(copy, memory, options.horizonDays, days);
    return ExpertScore(copy, days, peak, options);
}

} // namespace

// `copy` is played on in place, while `memory` is the function's own. The peak starts with the
// present load, and a day in which the game ends still counts as played.
float PlayOn(LookAheadGame& copy, PlayerMemory memory, int days, int& daysPlayed)
{
    float peak = copy.CriticalRatio();
    daysPlayed = 0;
    for (int d = 0; d < days && !copy.IsOver(); ++d)
    {
        copy.StepDay();
        memory.NewDay();
        ++daysPlayed;
        if (copy.IsOver())
            break;
        peak = std::max(peak, copy.CriticalRatio());
        for (int a = 0; a < kActionsPerDay && !copy.IsOver(); ++a)
        {
            auto action = SensibleAction(copy.View(memory));
            // A refused action ends the day's actions, as asking again with nothing changed could
            // repeat it.
            if (!action || !copy.Do(*action))
                break;
            memory.Note(action->kind);
        }
    }
    return peak;
}

float ExpertScore(const LookAheadGame& copy, int daysPlayed, float peakLoad, const ExpertOptions& options)
{
    const float horizon = static_cast<float>(std::max(options.horizonDays, 1));
    const float days = static_cast<float>(daysPlayed);
    switch (copy.Outcome())
    {
    case LookAheadOutcome::VaccineResearchCompleted:
        // An earlier win scores higher: with a horizon of 35, day 7 gives 10.8 and day 28 gives
        // 10.2. For a crash, later is better: -9.8 and -9.2.
        return 10.0f + (horizon - days) / horizon;
    case LookAheadOutcome::HealthSystemCrashed:
    case LookAheadOutcome::EconomicalSystemCrashed:
        return -10.0f + days / horizon;
    case LookAheadOutcome::None:
        break;
    }
    const auto& s = copy.Rules().settings;
    // Money is measured against the cost of all research levels; the floor of 1 avoids dividing by
    // zero.
    const float total =
        std::max(1.0f, s.vaccineResearchCostPerLevel * static_cast<float>(s.vaccineResearchLevelCount));
    const float moneyPerAdm = s.admToMoneyExchange.firstValue > 0.0f
                                  ? s.admToMoneyExchange.secondValue / s.admToMoneyExchange.firstValue
                                  : 0.0f;
    const auto& e = copy.Economy();
    float value = e.vaccineResearch + (e.totalMoney + copy.Adm().admValue * moneyPerAdm) / total;
    GameView end = copy.View(PlayerMemory{});
    // A peak of 0.95 and a projected load of 1.0 cost 0.1 * 4 + 0.1 * 2 = 0.6.
    float risk =
        std::max(0.0f, peakLoad - kSafeLoad) * 4.0f + std::max(0.0f, end.ProjectedLoad(7) - 0.9f) * 2.0f;
    return value - risk;
}

std::optional<PlayerAction> ExpertAction(const LookAheadGame& game, const PlayerMemory& memory,
                                         const ExpertOptions& options)
{
    if (game.IsOver())
        return std::nullopt;
    std::optional<PlayerAction> best;
    // Waiting sets the score to beat, so a tie means no action.
    float bestScore = Evaluate(game, memory, options); // waiting for the next day
    for (const PlayerAction& a : Candidates(game))
    {
        LookAheadGame copy = game;
        copy.Do(a);
        PlayerMemory after = memory;
        // Noted so that the sensible rules count this action as already taken today.
        after.Note(a.kind);
        float score = Evaluate(std::move(copy), after, options);
        if (score > bestScore)
        {
            bestScore = score;
            best = a;
        }
    }
    return best;
}

std::optional<size_t> ExpertAnswer(const LookAheadGame& game, const PlayerMemory& memory,
                                   const game::GameEvent& event, const ExpertOptions& options)
{
    GameView view = game.View(memory);
    std::optional<size_t> best;
    float bestScore = 0.0f;
    for (size_t i = 0; i < event.decisions.size(); ++i)
    {
        if (!CanPay(event.decisions[i], view))
            continue;
        LookAheadGame copy = game;
        copy.Answer(event.decisions[i]);
        float score = Evaluate(std::move(copy), memory, options);
        // The first payable answer is taken whatever its score, since scores can be negative. The
        // result is empty only when no answer can be paid.
        if (!best || score > bestScore)
        {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

} // namespace tool
