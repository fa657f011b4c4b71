// LookAheadGame: a copy of the deterministic part of a running game (the player's country's
// course, its money and adm records, the decisions with their switch states and the running event
// buffs) that steps days and takes the player's actions by the rules the backend and the player
// info system apply, without random events. The harness builds the screens' view from one, and the
// expert tries its candidate actions on such copies a few weeks ahead.
#pragma once

#include "AutoplayPlayer.h"

#include "sim/Country.h"
#include "sim/CountryCaseInfo.h"
#include "sim/CountrySettings.h"
#include "sim/DecisionEffect.h"
#include "sim/EconomyRecords.h"
#include "sim/GameEvent.h"
#include "sim/KDateTime.h"
#include "sim/PandemiSettings.h"
#include "state/rules/DecisionRules.h"

#include <memory>
#include <optional>
#include <vector>

namespace tool
{

// What stays the same during a game.
struct LookAheadRules
{
    game::Country country;
    game::PandemiSettings pandemi;
    game::CountrySettings settings;
    game::GameDifficulty difficulty = game::GameDifficulty::EASY;
    int32_t vaccineResearchMinDay = 90;
};

// An answered event whose percentage effect still runs: it counts on every date before `end`.
struct RunningBuff
{
    game::GE_DecisionEffectType effect = game::GE_DecisionEffectType::NONE;
    float amount = 0.0f;
    game::KDateTime end;
};

enum class LookAheadOutcome
{
    None,
    HealthSystemCrashed,
    EconomicalSystemCrashed,
    VaccineResearchCompleted,
};

class LookAheadGame
{
public:
    // `cases` is the player's country's history, oldest first (only its last weeks are kept);
    // `buffs` the running buffs of `date`.
    LookAheadGame(std::shared_ptr<const LookAheadRules> rules, std::vector<game::CountryCaseInfo> cases,
                  game::EconomicalInfo economy, game::AdmInfo adm, std::vector<game::DecisionItem> decisions,
                  std::vector<RunningBuff> buffs, game::KDateTime date);

    // The figures the screens show, with the "can do" of every button.
    GameView View(const PlayerMemory& memory) const;

    // Whether the screens would offer the action now.
    bool CanDo(const PlayerAction& action) const;
    // Takes the action as the backend does; false (nothing changed) when it cannot be done.
    bool Do(const PlayerAction& action);
    // Pays the event answer and applies its effect as the backend records it.
    void Answer(const game::GE_Decision& answer);
    // One day: the player's country's next record under the combined effect, the day's adm and money.
    void StepDay();

    // The game over check after the latest change: economy first, then health, then research.
    LookAheadOutcome Outcome() const { return outcome; }
    bool IsOver() const { return outcome != LookAheadOutcome::None; }

    const LookAheadRules& Rules() const { return *rules; }
    const game::CountryCaseInfo& LastCase() const { return cases.back(); }
    const std::vector<game::CountryCaseInfo>& Cases() const { return cases; }
    const game::EconomicalInfo& Economy() const { return economy; }
    const game::AdmInfo& Adm() const { return adm; }
    const std::vector<game::DecisionItem>& Decisions() const { return decisions; }
    const game::KDateTime& Date() const { return date; }
    // Decisions plus the buffs running on the current date.
    game::DecisionEffect CombinedEffect() const;
    // Critical cases / effective capacity of the latest record.
    float CriticalRatio() const;

private:
    game::DecisionEffect BuffEffect() const;
    void CheckOver();

    std::shared_ptr<const LookAheadRules> rules;
    std::vector<game::CountryCaseInfo> cases;
    game::EconomicalInfo economy;
    game::AdmInfo adm;
    std::vector<game::DecisionItem> decisions;
    std::vector<RunningBuff> buffs;
    game::KDateTime date;
    size_t keptCases = 0;
    LookAheadOutcome outcome = LookAheadOutcome::None;
};

} // namespace tool
