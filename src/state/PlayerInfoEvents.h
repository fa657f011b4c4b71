// The signals that carry the player record's parts to the screens and rules.
#pragma once

#include "platform/Signal.h"
#include "sim/EconomyRecords.h"
#include "sim/Enums.h"
#include "sim/GameEvent.h"

#include <cstdint>
#include <string>

namespace game
{

// An adm record (the current day's).
using AdmEvent = platform::Signal<const AdmInfo&>;
// An economical record (the current day's).
using EconomicalEvent = platform::Signal<const EconomicalInfo&>;
// Whether a player record is now loaded.
using PlayerInfoEvent = platform::Signal<bool>;
// A number of days stepped back.
using PreviousDayEvent = platform::Signal<int32_t>;
// A decision's new state and the decision's id.
using DecisionStateEvent = platform::Signal<const DecisionStateInfo&, const std::string&>;
// An answered game event.
using GameEventRecordEvent = platform::Signal<const GE_Record&>;
// The kind of an exchange that took place.
using ExchangeEvent = platform::Signal<ExchangeType>;

} // namespace game
