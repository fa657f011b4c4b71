// The option table of the game executable: what `outbreak` accepts, its --help and its manual page.
#pragma once

#include "platform/CommandLine.h"

#include <string>

namespace app
{

const platform::OptionTable& GameCommandLine();

// The manual page outbreak(6), written from the table.
std::string GameManPage();

} // namespace app
