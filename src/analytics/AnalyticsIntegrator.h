// AnalyticsIntegrator: turns what happens in a game into analytics events and screens (a component of the
// game scene). It listens to the player info system and the day clock itself; the sources above the rules
// (game over, advertisements, achievements, tutorials, the panels) are bound by the scene data through
// `sources`, each calling the report below that matches its signal.
#pragma once

#include "platform/Component.h"
#include "platform/Signal.h"
#include "platform/tween/Tween.h"
#include "sim/CountryCaseInfo.h"
#include "sim/EconomyRecords.h"
#include "sim/Enums.h"
#include "sim/GameEvent.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class PlayerInfoSystem;
class TimeController;

class AnalyticsIntegrator : public platform::Component
{
public:
    // Seconds between a tutorial tracker's activation and its screen report.
    static constexpr float kTutorialScreenDelay = 0.15f;

    // The day reported with the events whose names end in Day: the selected country's last case
    // record's day + 1, refreshed on every loaded player record.
    int32_t day = 1;
    // Looks a game event up by id (the event manager's list); unset or none: the record sends nothing.
    std::function<const GameEvent*(const std::string& id)> findGameEvent;
    // A subscription to a source: made when the integrator is enabled, it returns how to undo it (empty
    // when its source does not exist).
    using Source = std::function<std::function<void()>(AnalyticsIntegrator&)>;
    std::vector<Source> sources;

    void OnEnable() override;
    // Reports the playing screen and subscribes to sources that woke after this component.
    void Start() override;
    void OnDisable() override;

    // Reports, one per signal.
    void OnPlayerInfoLoaded(bool isLoaded);
    void OnCreateNewPlayer();
    void OnGameEventRecordAdded(const GE_Record& record);
    void OnExchange(ExchangeType type);
    void OnVaccineResearch();
    void OnHealthCareCapacityUpgrade();
    void OnRecoveryLevelUpgrade();
    void OnDecisionStateChange(const DecisionStateInfo& info, const std::string& title);
    void OnGoPreviousDay(int32_t dayCount);
    void OnDecisionInfoPanelShown();
    void OnTutorialStart();
    void OnTutorialEnd();
    void OnTutorialTrackerActivate();
    // The completed step's index in the step list and the tracker's tutorial id.
    void OnTutorialTrackerComplete(int32_t stepIndex, const std::string& tutorialId);
    void OnPause();
    void OnResume();
    void OnTimeScaleChanged(float scale);
    void OnWorldStatPanelShown();
    void OnCountrySelectionPanelShown();
    void OnIntersitialVideoClosed();
    void OnIntersitialVideoFailed();
    void OnVideoRewarded();
    void OnVideoRewardFail();
    void OnNoAdFound();
    // A lost game's continue by advertisement: the position key (GameLose_Rewarded or GameLose_Intersitial).
    void OnLoseWatchAd(std::string_view position);
    // A game's end: the reason's name, whether it was won, the difficulty and the final case record.
    void OnGameOver(std::string_view reasonName, bool isSuccess, GameDifficulty difficulty,
                    const CountryCaseInfo& caseInfo);
    void OnAchievementUnlocked(const std::string& title);

    // "Management_Play_x" and the integer part of scale + 0.5.
    static std::string PlayScreenName(float scale);
    // "03_decisionpanel_close": the index with at least two digits, "_", the id.
    static std::string CompletedStepName(int32_t stepIndex, const std::string& tutorialId);

private:
    void Subscribe();
    void Unsubscribe();
    void ReportScreen(std::string_view name);

    platform::Ref<PlayerInfoSystem> system;
    platform::Ref<TimeController> clock;
    // Listeners of the argument-less signals of the player info system and of the clock.
    std::vector<std::pair<platform::Signal<>*, platform::ListenerId>> systemListeners;
    std::vector<std::pair<platform::Signal<>*, platform::ListenerId>> clockListeners;
    platform::ListenerId loadedId = 0, gameEventId = 0, exchangeId = 0, decisionId = 0, previousDayId = 0,
                         scaleId = 0;
    // Per source: how to undo its subscription (empty while it is not subscribed).
    std::vector<std::function<void()>> undoSources;
    platform::Tween tutorialScreen;
};

} // namespace game
