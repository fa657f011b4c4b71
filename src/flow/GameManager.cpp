/*
 * Applies the debug switches to the scene's managers, supplies the debug settings to the logging
 * code, and passes tool operations on to the player info system. Awake installs two static
 * functions as logging sources, and these look up the current manager at each call instead of
 * holding a pointer to one. The forced endings only alter the game's data and leave it to the game
 * over check to notice.
 */
#include "flow/GameManager.h"

#include "flow/GameEventManager.h"
#include "flow/GameOverManager.h"
#include "platform/SceneManager.h"
#include "sim/CountryExtensions.h"
#include "sim/CountrySettings.h"
#include "state/DebugLogging.h"
#include "state/PlayerInfoSystem.h"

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
            // Later roots are still visited, so this test is what keeps the first match.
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
    // The search has to include disabled components: a manager switched off earlier could
    // otherwise not be found to switch it on again.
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

// Clears both sources only if no other manager is the current instance, since clearing them under
// a live one would cut off its logging.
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
    // Gives the returned pointer something to refer to after the call. Each thread has its own
    // copy, overwritten by its next call, so callers should read the settings at once and not
    // store the pointer.
    thread_local CountryInfoLogSettings current;
    current = GetLogSettings();
    return &current;
}

bool GameManager::IsDebugMode()
{
    auto* manager = Instance();
    // A missing manager counts as debug mode, so logging is on in a scene without one.
    return !manager || manager->debugMode;
}

CountryInfoLogSettings GameManager::GetLogSettings()
{
    auto* manager = Instance();
    if (manager && manager->logSettings)
        return *manager->logSettings;
    return CountryInfoLogSettings{};
}

void GameManager::ClearPlayer()
{
    if (auto* info = PlayerInfoSystem::Instance())
        info->ClearPlayer();
}

void GameManager::AddAdm(float value)
{
    if (auto* info = PlayerInfoSystem::Instance())
        info->AddAdm(value);
}

void GameManager::AddMoney(float value)
{
    if (auto* info = PlayerInfoSystem::Instance())
        info->AddMoney(value);
}

void GameManager::GameOver(GameOverReason reason)
{
    auto* info = PlayerInfoSystem::Instance();
    if (!info)
        return;
    switch (reason)
    {
    case GameOverReason::VaccineResearchCompleted:
    {
        // One free research step of one level completes the research.
        CountrySettings settings;
        settings.vaccineResearchCostPerLevel = 0.0f;
        settings.vaccineResearchLevelCount = 1;
        info->VaccineResearch(settings);
        break;
    }
    case GameOverReason::EconomicalSystemCrashed:
        info->AddMoney(-999999.0f);
        break;
    case GameOverReason::HealthSystemCrashed:
    {
        // The case below edits the latest case record, so it needs a loaded game.
        if (!info->IsLoaded())
            return;
        // Starts from the latest record so that the fields not set here, such as the day, keep
        // their values.
        CountryCaseInfo caseInfo = info->SelectedCountryLastCaseInfo();
        caseInfo.totalCaseCount = 100000000.0f;
        caseInfo.deathCount = 100000000.0f;
        caseInfo.activeCaseCount = 100000000.0f;
        caseInfo.criticalCaseCount = 100000000.0f;
        caseInfo.recoveryCount = 0.0f;
        info->SetCountryCaseInfo(caseInfo);
        break;
    }
    }
}

} // namespace game
