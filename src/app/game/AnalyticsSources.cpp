// The analytics integrator of the game scene and the sources it hears beyond the rules: the game over
// manager, the advertisements, the achievements, the tutorial, the decision info popup and the panels that
// report a screen.
#include "achievements/AchievementManager.h"
#include "ads/AdManager.h"
#include "analytics/AnalyticsEventKeys.h"
#include "analytics/AnalyticsIntegrator.h"
#include "app/game/ScreenBuilders.h"
#include "flow/GameEventManager.h"
#include "flow/GameOverManager.h"
#include "platform/SceneManager.h"
#include "screens/decision/DecisionInfoPanel.h"
#include "screens/decision/DecisionPanelController.h"
#include "screens/menu/CountrySelectionController.h"
#include "state/world/WorldStatPanelController.h"
#include "tutorials/TutorialManager.h"

namespace app
{
using namespace platform;
using game::AnalyticsIntegrator;
using Undo = std::function<void()>;

namespace
{
// Listens to a signal while the integrator is enabled; the undo checks that the signal's owner lives.
template <typename Owner, typename... Args, typename Fn>
Undo Listen(Owner* owner, Signal<Args...>& signal, Fn fn)
{
    // Callers still have to test the owner before naming one of its signals, because an argument
    // such as manager->OnGameOver is evaluated before this check runs.
    if (!owner)
        return {};
    ListenerId id = signal.Add(std::move(fn));
    // The token is weak, so a subscription does not keep the owner alive. The undo may run after
    // the owner is gone, and the signal pointer it captured must not be touched then.
    std::weak_ptr<void> life = owner->LifeToken();
    Signal<Args...>* s = &signal;
    return [life, s, id]
    {
        if (!life.expired())
            s->Remove(id);
    };
}

// Joins two subscriptions on the same manager into one undo. The callbacks hold the integrator by
// reference, here and in every source below, so the undo has to run before the integrator is
// destroyed.
Undo GameOverSource(AnalyticsIntegrator& a)
{
    auto* manager = game::GameOverManager::Instance();
    if (!manager)
        return {};
    Undo over = Listen(manager, manager->OnGameOver,
                       [&a](const game::GameOverInfo& info) {
                           a.OnGameOver(game::GameOverReasonName(info.reason), info.isSuccess,
                                        info.difficulty, info.caseInfo);
                       });
    Undo late = Listen(manager, manager->OnLateGameOverActionEvent,
                       [&a](game::GameOverLateAction action)
                       {
                           using K = game::AnalyticsEventKeys;
                           // Both kinds of advertisement go to the same method and differ only in
                           // the key. Any other late action matches neither branch and reports
                           // nothing.
                           if (action == game::GameOverLateAction::LOSE_WATCH_REWARDED_AD)
                               a.OnLoseWatchAd(K::WatchAd_Scenerio_GameLose_Rewarded);
                           else if (action == game::GameOverLateAction::LOSE_WATCH_INTERSITIAL_AD)
                               a.OnLoseWatchAd(K::WatchAd_Scenerio_GameLose_Intersitial);
                       });
    // Both undos can be called without a test: Listen returns an empty one only for a null owner,
    // and the manager was checked above. Calling an empty std::function would throw.
    return [over, late]
    {
        over();
        late();
    };
}

Undo AdSource(AnalyticsIntegrator& a)
{
    auto* ads = game::AdManager::Instance();
    if (!ads)
        return {};
    // The reward and the failure reason are dropped here; the integrator learns only that the
    // event happened.
    std::vector<Undo> undo{
        Listen(ads, ads->OnIntersitialVideoClosed, [&a] { a.OnIntersitialVideoClosed(); }),
        Listen(ads, ads->OnIntersitialVideoFailed, [&a] { a.OnIntersitialVideoFailed(); }),
        Listen(ads, ads->OnVideoRewarded, [&a](const game::RewardVideoReward&) { a.OnVideoRewarded(); }),
        Listen(ads, ads->OnVideoRewardFail, [&a](game::AdFailedReasons) { a.OnVideoRewardFail(); }),
        Listen(ads, ads->OnNoAdFound, [&a] { a.OnNoAdFound(); }),
    };
    // The closure copies the list, since the local vector ends with this function. No entry is
    // empty, because ads was checked before the list was built.
    return [undo]
    {
        for (const auto& u : undo)
            u();
    };
}

Undo AchievementSource(AnalyticsIntegrator& a)
{
    auto* achievements = game::AchievementManager::Instance();
    if (!achievements)
        return {};
    return Listen(achievements, achievements->OnAchievementUnlocked,
                  [&a](const game::Achievement& unlocked) { a.OnAchievementUnlocked(unlocked.GetTitle()); });
}

// The popup is reached through its controller, and a null at any step of the chain ends in an
// empty undo. The panel itself is the owner given to Listen, so it is the panel's life that the
// undo checks.
Undo DecisionInfoSource(AnalyticsIntegrator& a)
{
    auto* decisions = game::DecisionPanelController::Instance();
    auto* info = decisions ? decisions->decisionInfoPanel.get() : nullptr;
    auto* panel = info ? info->panel.get() : nullptr;
    if (!panel)
        return {};
    return Listen(panel, panel->OnShowPanel, [&a] { a.OnDecisionInfoPanelShown(); });
}

Undo WorldStatSource(AnalyticsIntegrator& a)
{
    auto* table = game::WorldStatPanelController::Instance();
    // OnShowPanel() is called here and yields a pointer to the signal, unlike the signal members
    // used by the other sources. A null table and a null signal both leave nothing to listen to.
    Signal<>* shown = table ? table->OnShowPanel() : nullptr;
    if (!shown)
        return {};
    return Listen(table, *shown, [&a] { a.OnWorldStatPanelShown(); });
}

Undo TutorialSource(AnalyticsIntegrator& a)
{
    auto* tutorial = game::TutorialManager::Instance();
    if (!tutorial)
        return {};
    // The completion callback needs the manager again when the event fires, so it keeps a Ref and
    // tests it there instead of holding the raw pointer.
    Ref<game::TutorialManager> manager(tutorial);
    std::vector<Undo> undo{
        Listen(tutorial, tutorial->OnTutorialStart, [&a] { a.OnTutorialStart(); }),
        Listen(tutorial, tutorial->OnTutorialEnd, [&a] { a.OnTutorialEnd(); }),
        Listen(tutorial, tutorial->OnTutorialTrackerActivate,
               [&a](game::ITutorialTracker*) { a.OnTutorialTrackerActivate(); }),
        Listen(tutorial, tutorial->OnTutorialTrackerComplete,
               [&a, manager](game::ITutorialTracker* tracker)
               {
                   // An event without a tracker, or one arriving when the manager is gone, is
                   // skipped, as both the id and the step index would be unavailable.
                   auto* m = manager.get();
                   if (!tracker || !m)
                       return;
                   // The tracker knows only its id, so the manager turns that id into the step
                   // index and both are reported.
                   a.OnTutorialTrackerComplete(m->GetTutorialStepIndex(tracker->TutorialId()),
                                               tracker->TutorialId());
               }),
    };
    return [undo]
    {
        for (const auto& u : undo)
            u();
    };
}

Undo CountrySelectionSource(AnalyticsIntegrator& a)
{
    auto* selection = game::CountrySelectionController::Instance();
    auto* panel = selection ? selection->Panel() : nullptr;
    if (!panel)
        return {};
    return Listen(panel, panel->OnShowPanel, [&a] { a.OnCountrySelectionPanelShown(); });
}
} // namespace

void InstallAnalytics(GameSceneContext& ctx)
{
    auto* integrator = ctx.scene.CreateObject("AnalyticsIntegrator")->AddComponent<AnalyticsIntegrator>();
    // The manager is looked up at each call, not captured once, so it may be created after this
    // setup. Without a manager the result is null, the same type of answer callers must handle for
    // a pointer.
    integrator->findGameEvent = [](const std::string& id) -> const game::GameEvent*
    {
        auto* events = game::GameEventManager::Instance();
        return events ? events->GetEventById(id) : nullptr;
    };
    // Only the functions are stored here. Each one looks up its singleton when it is called, so a
    // source whose manager does not exist at that moment gives an empty undo, which has to be
    // tested before use.
    integrator->sources = {GameOverSource,  AdSource,       AchievementSource,     DecisionInfoSource,
                           WorldStatSource, TutorialSource, CountrySelectionSource};
}

} // namespace app
