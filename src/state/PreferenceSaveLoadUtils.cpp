#include "state/PreferenceSaveLoadUtils.h"

#include "flow/GameManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace game
{

bool PreferenceSaveLoadUtils::Save(std::string data)
{
    if (GameManager::IsDebugMode())
        platform::Log::Info("PlayerPreferenceSaveLoadSystem Save: {}", data);
    return platform::PreferenceStore::Current().Write(KEY, platform::PrefType::String, std::move(data));
}

std::string PreferenceSaveLoadUtils::Load()
{
    std::string data = platform::PreferenceStore::Current().GetString(KEY, "");
    if (GameManager::IsDebugMode())
        platform::Log::Info("PlayerPreferenceSaveLoadSystem Load: {}", data);
    return data;
}

} // namespace game
