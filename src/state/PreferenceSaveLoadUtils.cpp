#include "state/PreferenceSaveLoadUtils.h"

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "state/DebugLogging.h"
#include "state/SaveFormat.h"

namespace game
{

bool PreferenceSaveLoadUtils::Save(std::string data)
{
    if (IsDebugLogging())
        platform::Log::Info("PlayerPreferenceSaveLoadSystem Save: {}", data);
    auto& store = platform::PreferenceStore::Current();
    // The empty text (no record) is what the backend stores after a stored game failed to
    // load; that game stays in the store for a later version or a fix, until a game is saved.
    if (data.empty())
    {
        std::string stored = store.GetString(KEY, "");
        if (!stored.empty() && ReadStoredGame(stored).kind == StoredGame::Kind::Invalid)
        {
            platform::Log::Warning("PreferenceSaveLoadUtils: the stored game does not read and is kept");
            return true;
        }
    }
    return store.Write(KEY, platform::PrefType::String, std::move(data));
}

std::string PreferenceSaveLoadUtils::Load()
{
    std::string data = platform::PreferenceStore::Current().GetString(KEY, "");
    if (IsDebugLogging())
        platform::Log::Info("PlayerPreferenceSaveLoadSystem Load: {}", data);
    return data;
}

} // namespace game
