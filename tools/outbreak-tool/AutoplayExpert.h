// The expert player of "outbreak-tool autoplay": a look-ahead player. At each choice it tries every
// action the screens allow (and waiting, and each answer of an event) on a copy of the
// deterministic game, plays the copy a few weeks on with the careful player's rules, and keeps the
// choice whose copy ends best. It bounds what skill can reach in the game.
#pragma once

#include "AutoplayLookAhead.h"

#include <optional>

namespace tool
{

struct ExpertOptions
{
    int horizonDays = 35; // how far each copy is played on
};

// How good the state of a copy is after its look-ahead: a won copy above every open one, a lost
// copy below, a later loss above an earlier one; an open copy by research, money and adm against
// the research still to buy, less the risk of the hospital load it went through.
float ExpertScore(const LookAheadGame& copy, int daysPlayed, float peakLoad, const ExpertOptions& options);

// Plays the copy `days` days on: each day the careful player acts (as the harness lets a player
// act), then the day passes. Returns the highest load it saw.
float PlayOn(LookAheadGame& copy, PlayerMemory memory, int days, int& daysPlayed);

// The expert's next action on the running game; none when waiting scores best.
std::optional<PlayerAction> ExpertAction(const LookAheadGame& game, const PlayerMemory& memory,
                                         const ExpertOptions& options = {});

// The expert's answer to an event: the payable answer whose copy scores best; none when it can pay
// for no answer.
std::optional<size_t> ExpertAnswer(const LookAheadGame& game, const PlayerMemory& memory,
                                   const game::GameEvent& event, const ExpertOptions& options = {});

} // namespace tool
