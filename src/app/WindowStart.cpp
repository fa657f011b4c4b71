/*
 * Settles the start window in layers, each overriding the one before: the built-in defaults, then
 * the stored record if it is a string, then the command line.
 */
#include "app/WindowStart.h"

#include "state/GameOptions.h"

namespace app
{

platform::WindowState WindowAtStart(const platform::CommandLine& cmd, const platform::PreferenceStore& store)
{
    platform::WindowState window = game::GameOptions{}.Window();
    if (auto entry = store.Read(game::GameOptions::kPreferenceKey);
        entry && entry->type == platform::PrefType::String)
        window = game::GameOptions::StoredWindow(entry->value);
    if (auto size = cmd.Size("--window"))
    {
        window.width = size->first;
        window.height = size->second;
        window.fullscreen = false;
    }
    // Tested after --window, which clears the flag, so both together end in full screen.
    if (cmd.Has("--fullscreen"))
        window.fullscreen = true;
    return window;
}

} // namespace app
