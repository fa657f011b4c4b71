/*
 * Listens to two signals of GameOverManager. OnGameOver stores how the game ended, and the late
 * action decides what becomes of it: a return to the main menu adds one record to the past games,
 * while the other actions leave the end pending. After a write, nothing more is recorded until the
 * next OnGameOver.
 */
#include "flow/PastGamesRecorder.h"

#include "state/PastGames.h"
#include "state/PlayerInfoSystem.h"
#include "state/rules/DecisionRules.h"

#include <vector>

namespace game
{

void PastGamesRecorder::OnEnable()
{
    Subscribe();
}

void PastGamesRecorder::Start()
{
    Subscribe();
}

void PastGamesRecorder::Subscribe()
{
    // OnEnable and Start both come here; this keeps the second call from adding the listeners
    // twice.
    if (subscribedTo)
        return;
    auto* manager = GameOverManager::Instance();
    if (!manager)
        return;
    subscribedTo = platform::Ref<GameOverManager>(manager);
    overListener = manager->OnGameOver.Add([this](const GameOverInfo& info) { OnGameOver(info); });
    lateListener = manager->OnLateGameOverActionEvent.Add([this](GameOverLateAction a) { OnLateAction(a); });
}

void PastGamesRecorder::OnDisable()
{
    if (auto* manager = subscribedTo.get())
    {
        manager->OnGameOver.Remove(overListener);
        manager->OnLateGameOverActionEvent.Remove(lateListener);
    }
    // Emptied so that the next OnEnable subscribes again.
    subscribedTo = {};
}

void PastGamesRecorder::OnGameOver(const GameOverInfo& info)
{
    // A loss that was stepped back from and ends again is still the same game; it is recorded when the
    // player leaves it.
    ended = info;
    recorded = false;
}

void PastGamesRecorder::OnLateAction(GameOverLateAction action)
{
    if (action != GameOverLateAction::WIN_RETURN_MAIN_MENU &&
        action != GameOverLateAction::LOSE_RETURN_MAIN_MENU)
        return;
    if (recorded || !ended)
        return;
    auto* system = PlayerInfoSystem::Instance();
    // The record is built from the running game, so the late action must be raised before the
    // player is cleared. Returning here leaves recorded false, and a later action can still write
    // it.
    if (!system || !system->IsLoaded())
        return;
    recorded = true;
    PastGamesBook book;
    book.Load();
    static const std::vector<AdmDecision> none;
    auto* rules = DecisionRules::Instance();
    book.Add(RecordOfFinishedGame(*system->CurrentPlayerInfo(), rules ? rules->decisions : none,
                                  static_cast<int32_t>(ended->reason), ended->score));
}

} // namespace game
