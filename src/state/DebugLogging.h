// DebugLogging: whether the game's debug log lines (each operation of the player info system, each
// save and load with its text) are written: the game manager's debug mode, installed by the game
// manager; on while there is none (tests and tools without a game manager).
#pragma once

#include <functional>

namespace game
{

bool IsDebugLogging();
// The question asked by IsDebugLogging; an empty function goes back to "on".
void SetDebugLoggingSource(std::function<bool()> source);

} // namespace game
