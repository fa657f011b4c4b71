// WindowAtStart: how the game window opens: as the command line asks (--window, --fullscreen), else as
// the player left it (the settings keep its size and full-screen state).
#pragma once

#include "platform/CommandLine.h"
#include "platform/PreferenceStore.h"
#include "platform/WindowControl.h"

namespace app
{

// --window gives the size and a window (full screen only with --fullscreen too); --fullscreen alone
// opens the kept size in full screen; without either, the kept state. A record that does not read gives
// the defaults (1280×720 in a window).
platform::WindowState WindowAtStart(const platform::CommandLine& cmd, const platform::PreferenceStore& store);

} // namespace app
