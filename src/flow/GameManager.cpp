#include "flow/GameManager.h"

#include "flow/GameEventManager.h"
#include "flow/GameOverManager.h"
#include "platform/SceneManager.h"
#include "sim/CountryExtensions.h"
#include "state/DebugLogging.h"

namespace game
{

namespace
{
// The first component of type T in the loaded scenes, also when it is switched off.
template <typename T> T* FindIncludingDisabled()
{
    T* found = nullptr;
    platform::SceneManager::ForEachRoot(
        [&](platform::GameObject& root)
        {
            if (!found)
                found = root.GetComponentInChildren<T>(true);
        });
    return found;
}
} // namespace

void GameManager::TimePanelTestMode(bool value)
{
    timePanelTestMode = value;
    if (applyTimePanelTestMode)
        applyTimePanelTestMode(value);
}

void GameManager::DisableGameOver(bool value)
{
    disableGameOver = value;
    if (auto* manager = FindIncludingDisabled<GameOverManager>())
        manager->SetEnabled(!value);
}

void GameManager::DisableEvents(bool value)
{
    disableEvents = value;
    if (auto* manager = FindIncludingDisabled<GameEventManager>())
        manager->SetEnabled(!value);
}

void GameManager::Awake()
{
    CountryExtensions::SetCaseLogSource(&GameManager::CaseLogSettings);
    SetDebugLoggingSource(&GameManager::IsDebugMode);
}

void GameManager::OnDestroy()
{
    // Another manager may have taken over the case log meanwhile; it installs the same source.
    if (Instance() == nullptr || Instance() == this)
    {
        CountryExtensions::SetCaseLogSource({});
        SetDebugLoggingSource({});
    }
}

const CountryInfoLogSettings* GameManager::CaseLogSettings()
{
    if (!IsDebugMode())
        return nullptr;
    thread_local CountryInfoLogSettings current;
    current = GetLogSettings();
    return &current;
}

bool GameManager::IsDebugMode()
{
    auto* manager = Instance();
    return !manager || manager->debugMode;
}

CountryInfoLogSettings GameManager::GetLogSettings()
{
    auto* manager = Instance();
    if (manager && manager->logSettings)
        return *manager->logSettings;
    return CountryInfoLogSettings{};
}

} // namespace game
