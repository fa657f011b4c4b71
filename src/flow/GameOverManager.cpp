/*
 * Ends the game when a crash or the finished vaccine research is found, and reports the result. A
 * loaded record queues a late check; the check asks the rules for a reason, and GameOver then
 * gathers the score and economy figures and shows them through the panel and the OnGameOver
 * signal. The gameOverShown flag ties these steps together: showing sets it, so repeated checks
 * stay quiet, and a cleared game or a check without a reason resets it.
 */
#include "flow/GameOverManager.h"

#include "platform/Dispatcher.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "sim/Country.h"
#include "sim/EconomyRules.h"
#include "sim/PandemiSettings.h"
#include "state/PlayerInfoSystem.h"
#include "state/insight/HistorySeries.h"
#include "state/rules/DecisionRules.h"
#include "state/world/WorldStatPanelController.h"

#include <algorithm>
#include <vector>

namespace game
{

void GameOverManager::OnPlayerInfoLoaded(bool state)
{
    if (!state)
    {
        gameOverShown = false; // the game was cleared: the next one may end again
        return;
    }
    // Runs after every listener of the replaced record; skipped when this manager was switched
    // off or destroyed meanwhile.
    platform::Ref<GameOverManager> self(this);
    platform::Dispatcher::EnqueueLate(
        [self]
        {
            if (auto* manager = self.get(); manager && manager->isActiveAndEnabled())
                manager->CheckGameOver();
        });
}

// Takes the result of a check and acts only on the change from no reason to a reason. While the
// end condition lasts, further calls stop at gameOverShown, so the panel is not opened again each
// time.
void GameOverManager::CheckGameOver(std::optional<GameOverReason> found)
{
    if (!found)
    {
        gameOverShown = false; // a record without an end (after a step back): checks are armed again
        return;
    }
    if (gameOverShown)
        return;
    GameOver(*found);
}

namespace
{
// The pandemic's spread day, 100 without the settings.
float SpreadDay(const PandemiSettings* pandemiSettings)
{
    if (pandemiSettings && pandemiSettings->activeCountrySettings)
        return pandemiSettings->activeCountrySettings->spreadDay;
    return GameOverRules::kDefaultSpreadDay;
}
} // namespace

// Builds the result from its arguments alone, without reading the running game. The economy part
// is left at its defaults for the caller to fill in.
GameOverInfo GameOverManager::MakeGameOverInfo(GameOverReason reason, GameDifficulty difficulty,
                                               const CountryCaseInfo& caseInfo, const CountryStats* stats,
                                               const PandemiSettings* pandemiSettings)
{
    GameOverInfo info;
    info.reason = reason;
    info.isSuccess = GameOverExtension::IsSuccessReason(reason);
    info.difficulty = difficulty;
    info.caseInfo = caseInfo;
    // The score's terms are filled in only for a win with known country stats; otherwise they keep
    // their defaults.
    if (info.isSuccess && stats)
        info.scoreTerms = GameOverRules::ScoreTermsOf(
            static_cast<int32_t>(difficulty), caseInfo.recoveryCount, caseInfo.totalCaseCount,
            stats->administrationLevel, stats->economicalLevel, stats->healthCareLevel, caseInfo.day,
            SpreadDay(pandemiSettings));
    // A lost game scores 0 whatever its figures. CalculateScore takes the same inputs as the terms
    // above, so a change to one argument list must be made in both.
    info.score = info.isSuccess ? CalculateScore(difficulty, caseInfo, stats, pandemiSettings) : 0.0f;
    return info;
}

void GameOverManager::ShowGameOver(const GameOverInfo& info)
{
    // Set before the panel and the signal, so that a check started by a listener finds the end
    // already shown and does not show it twice.
    gameOverShown = true;
    if (gameOverPanelTemplate)
    {
        if (auto* canvas = platform::SceneManager::FindWithTag("MainCanvas"))
            gameOverPanelTemplate(*canvas, info, info.isSuccess ? "GameWinSound" : "GameOverSound");
        else
            platform::Log::Warning("game over: no MainCanvas to open its panel on");
    }
    // Raised even when no panel was opened, so listeners learn of the end without a canvas or
    // template.
    OnGameOver.Raise(info);
}

float GameOverManager::CalculateScore(GameDifficulty difficulty, const CountryCaseInfo& caseInfo,
                                      const CountryStats* stats, const PandemiSettings* pandemiSettings)
{
    float spreadDay = SpreadDay(pandemiSettings);
    // Without country stats there are no level values to score, so even a win gets 0.
    if (!stats)
        return 0.0f;
    return GameOverRules::Score(static_cast<int32_t>(difficulty), caseInfo.recoveryCount,
                                caseInfo.totalCaseCount, stats->administrationLevel, stats->economicalLevel,
                                stats->healthCareLevel, caseInfo.day, spreadDay);
}

void GameOverManager::OnEnable()
{
    Subscribe();
}

void GameOverManager::Start()
{
    Subscribe();
}

// Runs from OnEnable and again from Start, in case the player info system did not exist at the
// first call. The subscribedTo test prevents a second listener.
void GameOverManager::Subscribe()
{
    auto* info = PlayerInfoSystem::Instance();
    if (!info || subscribedTo)
        return;
    subscribedTo = platform::Ref<PlayerInfoSystem>(info);
    loadedListener = info->OnPlayerInfoLoaded.Add([this](bool state) { OnPlayerInfoLoaded(state); });
}

// Unsubscribes from the system stored at subscription, which need not be the current instance any
// more. gameOverShown is left as it is, so switching the manager off and on does not show the same
// end again.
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
    // All three conditions are passed together and FirstReason settles which one is reported when
    // several hold.
    CheckGameOver(GameOverRules::FirstReason(info->IsEconomicalSystemCrashed(), info->IsHealthSystemCrashed(),
                                             info->IsVaccineResearchCompleted()));
}

// Shows an end for the given reason without testing gameOverShown, so a direct call shows it even
// if one was shown before. Without a loaded game it goes on with EASY and an empty case record.
void GameOverManager::GameOver(GameOverReason reason)
{
    GameDifficulty difficulty = GameDifficulty::EASY;
    CountryCaseInfo caseInfo;
    if (auto* info = PlayerInfoSystem::Instance(); info && info->IsLoaded())
    {
        difficulty = info->Difficulty();
        caseInfo = info->SelectedCountryLastCaseInfo();
    }
    // Both pointers refer to data owned by the world controller and are used only within this
    // call. They stay null without a controller, giving a score of 0; without an active country
    // only stats does.
    const CountryStats* stats = nullptr;
    const PandemiSettings* pandemiSettings = nullptr;
    if (auto* world = WorldStatPanelController::Instance())
    {
        if (const Country* country = world->ActiveCountry())
            stats = &country->stats;
        pandemiSettings = &world->pandemiSettings;
    }
    GameOverInfo ended = MakeGameOverInfo(reason, difficulty, caseInfo, stats, pandemiSettings);
    ended.economy = CurrentEconomy();
    ShowGameOver(ended);
}

GameOverEconomy GameOverManager::CurrentEconomy()
{
    GameOverEconomy out;
    auto* info = PlayerInfoSystem::Instance();
    // The history must be tested before LastEconomicalInfo is asked for its latest entry; with
    // nothing recorded the default figures are returned.
    if (!info || !info->IsLoaded() || info->CurrentPlayerInfo()->economicalInfoHistory.empty())
        return out;
    const EconomicalInfo& last = info->LastEconomicalInfo();
    const DecisionEffect effect = info->CalculateOveralEfect();
    out.totalMoney = last.totalMoney;
    out.balance = CountryExtensions::GetBalance(last, effect);
    // The effect is a relative change: a capacity of 1000 with an effect of 0.2 gives 1200, and an
    // effect of 0 leaves it at 1000.
    out.effectiveCapacity = last.totalHealthCareCapacity * (effect.healthCapacityEffect + 1.0f);
    // The peak over the game's days, each measured against that day's capacity and effects (the
    // past games list records the same figure).
    static const std::vector<AdmDecision> none;
    auto* rules = DecisionRules::Instance();
    // Without the decision rules the peak is worked out from an empty decision list instead of
    // being skipped.
    out.peakHospitalLoad =
        Insight::PeakHospitalLoad(*info->CurrentPlayerInfo(), rules ? rules->decisions : none);
    return out;
}

} // namespace game
