// The parts of the game flow that read and change the running game through the player info
// system, the world case table and the economical panel controller.
#include "flow/GameEventManager.h"
#include "flow/GameManager.h"
#include "flow/GameOverManager.h"

#include "platform/Dispatcher.h"
#include "screens/economical/EconomicalPanelController.h"
#include "sim/Country.h"
#include "sim/CountrySettings.h"
#include "sim/PandemiSettings.h"
#include "state/PlayerInfoSystem.h"
#include "state/world/WorldStatPanelController.h"

namespace game
{

// Subscribe does nothing while there is no player info system, so Start tries again for the case
// that it woke after this component.
void GameEventManager::OnEnable()
{
    Subscribe();
}

void GameEventManager::Start()
{
    Subscribe();
}

void GameEventManager::Subscribe()
{
    auto* info = PlayerInfoSystem::Instance();
    // The second condition keeps Start from adding another date listener after OnEnable has
    // succeeded.
    if (!info || subscribedTo)
        return;
    subscribedTo = platform::Ref<PlayerInfoSystem>(info);
    dateListener = info->OnDateChanged.Add([this](const KDateTime& date) { OnDateChanged(date); });
}

void GameEventManager::OnDisable()
{
    if (auto* info = subscribedTo.get())
        info->OnDateChanged.Remove(dateListener);
    // Without this, Subscribe would take the component for subscribed after it is enabled again,
    // and no date would reach it.
    subscribedTo = {};
}

// Gathers what the event check needs from the running game; nullopt means that no game is loaded.
std::optional<GameEventContext> GameEventManager::CurrentContext()
{
    auto* info = PlayerInfoSystem::Instance();
    if (!info || !info->IsLoaded())
        return std::nullopt;
    GameEventContext context;
    context.isGameOver = info->IsGameOver();
    context.lastEventDate = info->LastEventDate();
    context.date = info->Date();
    // Without a selected country the start date keeps the context's default, and so does the
    // minimum research day below without an economical panel controller.
    if (const Country* country = info->SelectedCountry())
        context.epidemicStartDate = country->pandemiInfo.startDate;
    context.caseDay = info->SelectedCountryLastCaseInfo().day;
    if (auto* economy = EconomicalPanelController::Instance())
        context.vaccineResearchMinDay = economy->vaccineResearchMinDay;
    // The function captures the raw pointer to the player info system, so the context must not be
    // kept longer than that system lives.
    context.isGameEventShowBefore = [info](const std::string& id) { return info->IsGameEventShowBefore(id); };
    return context;
}

void GameOverManager::OnEnable()
{
    Subscribe();
}

void GameOverManager::Start()
{
    Subscribe();
}

void GameOverManager::Subscribe()
{
    auto* info = PlayerInfoSystem::Instance();
    // As with the event manager, OnEnable and Start both lead here and one listener at most is
    // added.
    if (!info || subscribedTo)
        return;
    subscribedTo = platform::Ref<PlayerInfoSystem>(info);
    loadedListener = info->OnPlayerInfoLoaded.Add([this](bool state) { OnPlayerInfoLoaded(state); });
}

void GameOverManager::OnDisable()
{
    if (auto* info = subscribedTo.get())
        info->OnPlayerInfoLoaded.Remove(loadedListener);
    subscribedTo = {};
}

void GameOverManager::CheckGameOver()
{
    auto* info = PlayerInfoSystem::Instance();
    if (!info || !info->IsLoaded())
        return;
    // All three conditions are read, and FirstReason picks by priority: an empty treasury on the
    // day the research completes is still an economic crash. An empty result is passed on as well,
    // because a record without an end is what allows a later end to count again.
    CheckGameOver(GameOverRules::FirstReason(info->IsEconomicalSystemCrashed(), info->IsHealthSystemCrashed(),
                                             info->IsVaccineResearchCompleted()));
}

void GameOverManager::GameOver(GameOverReason reason)
{
    // These defaults stand when no game is loaded; the end is shown all the same.
    GameDifficulty difficulty = GameDifficulty::EASY;
    CountryCaseInfo caseInfo;
    if (auto* info = PlayerInfoSystem::Instance(); info && info->IsLoaded())
    {
        difficulty = info->Difficulty();
        caseInfo = info->SelectedCountryLastCaseInfo();
    }
    // Both stay null without a world table, which MakeGameOverInfo accepts. The stats come from
    // the table's active country, while the case record above comes from the player's selected
    // country.
    const CountryStats* stats = nullptr;
    const PandemiSettings* pandemiSettings = nullptr;
    if (auto* world = WorldStatPanelController::Instance())
    {
        if (const Country* country = world->ActiveCountry())
            stats = &country->stats;
        pandemiSettings = &world->pandemiSettings;
    }
    ShowGameOver(MakeGameOverInfo(reason, difficulty, caseInfo, stats, pandemiSettings));
}

// This method and the two below pass the call on to the player info system and do nothing while
// there is none.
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

// Does not call GameOverManager. It pushes the running game's figures towards the condition of the
// given reason and leaves the ending itself to the regular check.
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
        // An amount taken off the treasury, not a new balance: 20 000 becomes −979 999.
        info->AddMoney(-999999.0f);
        break;
    case GameOverReason::HealthSystemCrashed:
    {
        // Needed in this case because the last case record is read from the loaded game.
        if (!info->IsLoaded())
            return;
        // A copy of the last record, so that the fields not overwritten below, such as the day,
        // keep their values when it is set as a whole.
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
