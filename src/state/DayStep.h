// DayStep: the rules of one game day on a player record: the running event buffs of a date, the
// effect the day step passes to the player's country, and the step itself (every country's next case
// record, the next adm and money records). The backend steps the game with them and the forecast steps
// a copy of the record with the same functions.
#pragma once

#include "sim/Country.h"
#include "sim/DecisionEffect.h"
#include "sim/Enums.h"
#include "sim/GameEvent.h"
#include "sim/KDateTime.h"
#include "sim/PandemiSettings.h"

#include <vector>

namespace game
{

class PlayerInfo;

namespace DayStep
{

// 0 plus the effect amount of every answer of `type` whose buff runs on `date`, in history order.
float RunningBuffValue(const std::vector<GE_Record>& history, const KDateTime& date,
                       GE_DecisionEffectType type);
// The buffs' part of the combined effect: the case-growth and the capacity buffs (no income effect).
DecisionEffect EventBuffEffect(const std::vector<GE_Record>& history, const KDateTime& date);
// The effect the day step passes: the combined effect with the running case-growth buffs added once
// more to its pmEffect (the content is tuned with the buffs counted twice).
DecisionEffect StepEffect(const DecisionEffect& combined, float caseBuff);

// Advances the record by one day: the date, one case record per roster country (the player's with
// the active-country model, pmEffect of `effect` and the recovery level truncated), then the next adm
// record and the next money record with `balanceEffect`'s income effect. Every new record is computed
// before the record changes, so a data error (thrown as std::runtime_error) leaves it as it was. A roster
// country without a history starts one with its replayed record of the new date.
void Advance(PlayerInfo& record, const std::vector<Country>& roster, const PandemiSettings& settings,
             const DecisionEffect& effect, float upgratedRecoveryLevel, const DecisionEffect& balanceEffect);

} // namespace DayStep

} // namespace game
