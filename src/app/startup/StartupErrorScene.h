// The start-up error screen ("StartupErrorScene"): the data files the game cannot start without, each
// with its problem, and where the log is. Quit or closing the window ends the game with status 1.
#pragma once

#include "platform/DataProblem.h"

#include <string>
#include <vector>

namespace app
{

// The screen's texts in the player's language (English when the language file is what is broken).
struct StartupErrorTexts
{
    std::string title;
    std::string hint; // the log file's path follows it
    std::string quit;
};
StartupErrorTexts LoadStartupErrorTexts();

// Registers the scene with the problems it shows.
void RegisterStartupErrorScene(std::vector<platform::DataProblem> problems, std::string logFile);
// Whether the player pressed Quit.
bool StartupErrorQuitPressed();

// The same as plain text, for a message box when nothing can be drawn (no font).
std::string StartupErrorMessage(const std::vector<platform::DataProblem>& problems,
                                const std::string& logFile);

} // namespace app
