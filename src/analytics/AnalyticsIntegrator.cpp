/*
 * Translates game signals into named analytics events and screen reports. Subscribe attaches the
 * handlers to the player info system, the clock and the bound sources, and Unsubscribe detaches
 * them; each handler picks its keys and passes them through Event or ReportScreen to the analytics
 * controller. The handlers share the day number, which OnPlayerInfoLoaded refreshes and the day
 * events send as their value. Enabling and starting both subscribe, so every binding is guarded
 * against being made twice.
 */
#include "analytics/AnalyticsIntegrator.h"

#include "analytics/AnalyticController.h"
#include "analytics/AnalyticsEventKeys.h"
#include "clock/TimeController.h"
#include "platform/core/Utilities.h"
#include "state/PlayerInfoSystem.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace game
{
using K = AnalyticsEventKeys;

namespace
{
// May be null; Event and ReportScreen test it on each call, so without a controller a report is
// dropped and the game goes on.
AnalyticController* Analytics()
{
    return AnalyticController::Instance();
}

void Event(std::string_view name, std::string_view parameter, std::string_view value)
{
    if (auto* a = Analytics())
        a->LogEvent(name, parameter, value);
}

// The value is exactly int64_t, which selects the controller's integer overload. Passing an
// int32_t straight to LogEvent would be ambiguous between its int64_t and double overloads.
void Event(std::string_view name, std::string_view parameter, int64_t value)
{
    if (auto* a = Analytics())
        a->LogEvent(name, parameter, value);
}
} // namespace

std::string AnalyticsIntegrator::PlayScreenName(float scale)
{
    return std::string(K::Scene_GameScene_Management_Play) + "_x" +
           std::to_string(static_cast<int64_t>(std::trunc(scale + 0.5f)));
}

// The zero padding keeps names in step order when sorted as text, up to index 99: 7 gives "07_",
// 12 gives "12_", and 123 keeps its three digits.
std::string AnalyticsIntegrator::CompletedStepName(int32_t stepIndex, const std::string& tutorialId)
{
    return fmt::format("{:02}_{}", stepIndex, tutorialId);
}

// Every screen reported from here carries the game scene as its class name, whichever panel is
// shown.
void AnalyticsIntegrator::ReportScreen(std::string_view name)
{
    if (auto* a = Analytics())
        a->SetCurrentScreen(std::string(name), std::string(K::Scene_GameScene));
}

void AnalyticsIntegrator::OnEnable()
{
    Subscribe();
}

void AnalyticsIntegrator::Start()
{
    // The opening screen is reported at speed 1 without asking the clock; later speed changes
    // arrive through OnTimeScaleChanged.
    ReportScreen(PlayScreenName(1.0f));
    Subscribe();
}

void AnalyticsIntegrator::OnDisable()
{
    Unsubscribe();
}

// Can be called repeatedly: each part binds only what is not bound yet, so a second call adds the
// late sources without doubling the reports of the earlier ones.
void AnalyticsIntegrator::Subscribe()
{
    if (!system)
        if (auto* s = PlayerInfoSystem::Instance())
        {
            system = s;
            // The listeners capture this component by pointer, so their ids are kept and
            // Unsubscribe must remove them before the component goes away.
            loadedId = s->OnPlayerInfoLoaded.Add([this](bool loaded) { OnPlayerInfoLoaded(loaded); });
            gameEventId =
                s->OnGameEventRecordAdded.Add([this](const GE_Record& r) { OnGameEventRecordAdded(r); });
            exchangeId = s->OnExchange.Add([this](ExchangeType t) { OnExchange(t); });
            decisionId =
                s->OnDecisionStateChange.Add([this](const DecisionStateInfo& info, const std::string& title)
                                             { OnDecisionStateChange(info, title); });
            previousDayId = s->OnGoPreviousDay.Add([this](int32_t n) { OnGoPreviousDay(n); });
            // Signals without arguments share this helper, which stores the signal's address with
            // the listener id so that Unsubscribe can remove them in one loop.
            auto plain = [this](platform::Signal<>& signal, void (AnalyticsIntegrator::*report)())
            { systemListeners.emplace_back(&signal, signal.Add([this, report] { (this->*report)(); })); };
            plain(s->OnCreateNewPlayer, &AnalyticsIntegrator::OnCreateNewPlayer);
            plain(s->OnVaccineResearch, &AnalyticsIntegrator::OnVaccineResearch);
            plain(s->OnHealthCareCapacityUpgrade, &AnalyticsIntegrator::OnHealthCareCapacityUpgrade);
            plain(s->OnRecoveryLevelUpgrade, &AnalyticsIntegrator::OnRecoveryLevelUpgrade);
        }
    if (!clock)
        if (auto* t = TimeController::Instance())
        {
            clock = t;
            scaleId = t->OnTimeScaleChanged.Add([this](float s) { OnTimeScaleChanged(s); });
            clockListeners.emplace_back(&t->OnPause, t->OnPause.Add([this] { OnPause(); }));
            clockListeners.emplace_back(&t->OnResume, t->OnResume.Add([this] { OnResume(); }));
        }
    // A source that does not exist yet is tried again at the next subscription (at start).
    undoSources.resize(sources.size());
    // Slot i belongs to source i, so the source list must not be reordered or shortened while
    // subscribed; otherwise an undo would be lost or matched to the wrong source.
    for (size_t i = 0; i < sources.size(); ++i)
        if (!undoSources[i] && sources[i])
            undoSources[i] = sources[i](*this);
}

void AnalyticsIntegrator::Unsubscribe()
{
    // The listeners are removed only while the reference still yields the object, because the
    // stored signal addresses point into it.
    if (auto* s = system.get())
    {
        s->OnPlayerInfoLoaded.Remove(loadedId);
        s->OnGameEventRecordAdded.Remove(gameEventId);
        s->OnExchange.Remove(exchangeId);
        s->OnDecisionStateChange.Remove(decisionId);
        s->OnGoPreviousDay.Remove(previousDayId);
        for (auto& [signal, id] : systemListeners)
            signal->Remove(id);
    }
    // Cleared even when the system is gone, since the addresses would then dangle. Emptying the
    // reference as well lets the next Subscribe bind afresh.
    systemListeners.clear();
    system = {};
    if (auto* t = clock.get())
    {
        t->OnTimeScaleChanged.Remove(scaleId);
        for (auto& [signal, id] : clockListeners)
            signal->Remove(id);
    }
    clockListeners.clear();
    clock = {};
    // A source that was not available left an empty slot, and calling an empty std::function would
    // throw.
    for (auto& undo : undoSources)
        if (undo)
            undo();
    undoSources.clear();
    // Stops a delayed tutorial screen from being reported after the component was disabled.
    tutorialScreen.Kill();
}

void AnalyticsIntegrator::OnPlayerInfoLoaded(bool isLoaded)
{
    if (!isLoaded)
        return;
    auto* s = PlayerInfoSystem::Instance();
    if (!s)
    {
        day = 1;
        return;
    }
    try
    {
        // The running day is one past the last recorded one: a last record of day 14 gives 15. The
        // largest int32_t is kept as it is, because adding one would overflow.
        int32_t last = s->SelectedCountryLastCaseInfo().day;
        day = last == std::numeric_limits<int32_t>::max() ? last : last + 1;
    }
    catch (const std::exception&)
    {
        // A record without the player's case history keeps the last day.
    }
}

void AnalyticsIntegrator::OnCreateNewPlayer()
{
    auto* s = PlayerInfoSystem::Instance();
    if (!s || !s->IsLoaded())
        return;
    const std::string& country = s->SelectedCountryId();
    if (country.empty())
        return;
    // The difficulty is the parameter name and the country the value, so the summary's rows split
    // new games by difficulty.
    Event(K::StartNewGame_Difficulties, ToString(s->Difficulty()), country);
}

void AnalyticsIntegrator::OnGameEventRecordAdded(const GE_Record& record)
{
    if (record.geId.empty() || !findGameEvent)
        return;
    // The record holds just the event's id; its title and type come from the looked-up event, and
    // an unknown id sends nothing.
    const GameEvent* ev = findGameEvent(record.geId);
    if (!ev)
        return;
    const GE_Decision& answer = record.selectedDecision;
    std::string eventTitle = platform::Utilities::ToDeletedKeyChars(ev->title);
    std::string answerTitle = platform::Utilities::ToDeletedKeyChars(answer.title);
    // Added after the title was cleaned, so the suffix stays as written: a cleaned "Accept"
    // becomes "Accept_AD", apart from the same answer paid another way.
    if (answer.cost == GE_DecisionCostType::AD)
        answerTitle += "_AD";
    std::string_view type = ToString(ev->type);
    Event(K::GameEvent, type, eventTitle);
    // The event title, a value in the line before, is the parameter name here, so answers are
    // grouped under their event.
    Event(K::GameEventDecisions, eventTitle, answerTitle);
    Event(K::GameEventDecisionsCostTypes, type, ToString(answer.cost));
    Event(K::GameEventDecisionsEffectTypes, type, ToString(answer.effect));
    // An answer paid by advertisement also counts as an advertisement position, beside the
    // positions OnLoseWatchAd reports.
    if (answer.cost == GE_DecisionCostType::AD)
        Event(K::WatchAd_Scenerio, K::WatchAd_Scenerio, K::WatchAd_Scenerio_GameEvent_Rewarded);
}

void AnalyticsIntegrator::OnExchange(ExchangeType type)
{
    std::string_view name = ToString(type);
    Event(K::ExchangeResources, K::ExchangeResources, name);
    Event(K::ExchangeResourcesDay, name, static_cast<int64_t>(day));
}

void AnalyticsIntegrator::OnVaccineResearch()
{
    Event(K::VaccineResearchDay, K::VaccineResearchDay, static_cast<int64_t>(day));
}

void AnalyticsIntegrator::OnHealthCareCapacityUpgrade()
{
    Event(K::HealthcareCapacityUpgradeDay, K::HealthcareCapacityUpgradeDay, static_cast<int64_t>(day));
}

void AnalyticsIntegrator::OnRecoveryLevelUpgrade()
{
    Event(K::RecoveryLevelUpgradeDay, K::RecoveryLevelUpgradeDay, static_cast<int64_t>(day));
}

void AnalyticsIntegrator::OnDecisionStateChange(const DecisionStateInfo& info, const std::string& title)
{
    std::string_view p = info.isOn ? K::AdmDecisionsOpened : K::AdmDecisionsClosed;
    // The title goes with this event alone; the day event below tells opened from closed but not
    // which decision it was.
    Event(K::AdmDecisions, p, platform::Utilities::ToDeletedKeyChars(title));
    Event(K::AdmDecisionsDay, p, static_cast<int64_t>(day));
}

void AnalyticsIntegrator::OnGoPreviousDay(int32_t dayCount)
{
    // Sends the count that came with the signal, not the day member.
    Event(K::GoPreviousDay, K::GoPreviousDay, static_cast<int64_t>(dayCount));
}

void AnalyticsIntegrator::OnDecisionInfoPanelShown()
{
    Event(K::DecisionInfoImagePanelDay, K::DecisionInfoImagePanelDay, static_cast<int64_t>(day));
}

void AnalyticsIntegrator::OnTutorialStart()
{
    Event(K::Tutorial, K::Tutorial, K::TutorialStart);
}

void AnalyticsIntegrator::OnTutorialEnd()
{
    Event(K::Tutorial, K::Tutorial, K::TutorialCompleted);
}

void AnalyticsIntegrator::OnTutorialTrackerActivate()
{
    // A new activation replaces the waiting report, so two activations within the 0.15 second
    // delay give one screen.
    tutorialScreen.Kill();
    tutorialScreen = platform::Tween::DelayedCall(kTutorialScreenDelay,
                                                  [this] { ReportScreen(K::Scene_GameScene_Tutorial); })
                         .SetLink(this);
}

void AnalyticsIntegrator::OnTutorialTrackerComplete(int32_t stepIndex, const std::string& tutorialId)
{
    Event(K::Tutorial, K::TutorialCompletedSteps, CompletedStepName(stepIndex, tutorialId));
}

void AnalyticsIntegrator::OnPause()
{
    auto* t = TimeController::Instance();
    // The clock's state is asked again, so a pause signal that finds the clock running reports
    // nothing.
    if (t && t->IsPaused())
        ReportScreen(K::Scene_GameScene_Management_Pause);
}

void AnalyticsIntegrator::OnResume()
{
    auto* t = TimeController::Instance();
    // Resuming reports the playing screen at the clock's current speed, through the same path as a
    // speed change.
    if (t && !t->IsPaused())
        OnTimeScaleChanged(t->TimeScale());
}

void AnalyticsIntegrator::OnTimeScaleChanged(float scale)
{
    ReportScreen(PlayScreenName(scale));
}

void AnalyticsIntegrator::OnWorldStatPanelShown()
{
    ReportScreen(K::Scene_GameScene_WorldStatPanel);
}

void AnalyticsIntegrator::OnCountrySelectionPanelShown()
{
    ReportScreen(K::Scene_GameScene_CountrySelectionPanel);
}

void AnalyticsIntegrator::OnIntersitialVideoClosed()
{
    Event(K::WatchAd, K::WatchAd, K::WatchAd_Intersitial_Success);
    // The day is sent for a video that was closed or rewarded; the failure handlers send no day.
    Event(K::WatchAdDays, K::WatchAdDays, static_cast<int64_t>(day));
}

void AnalyticsIntegrator::OnIntersitialVideoFailed()
{
    Event(K::WatchAd, K::WatchAd, K::WatchAd_Intersitial_Failed);
}

void AnalyticsIntegrator::OnVideoRewarded()
{
    Event(K::WatchAd, K::WatchAd, K::WatchAd_Rewarded_Succes);
    Event(K::WatchAdDays, K::WatchAdDays, static_cast<int64_t>(day));
}

void AnalyticsIntegrator::OnVideoRewardFail()
{
    Event(K::WatchAd, K::WatchAd, K::WatchAd_Rewarded_Failed);
}

void AnalyticsIntegrator::OnNoAdFound()
{
    Event(K::WatchAd, K::WatchAd, K::WatchAd_NoAdsFound);
}

void AnalyticsIntegrator::OnLoseWatchAd(std::string_view position)
{
    Event(K::WatchAd_Scenerio, K::WatchAd_Scenerio, position);
}

void AnalyticsIntegrator::OnGameOver(std::string_view reasonName, bool isSuccess, GameDifficulty difficulty,
                                     const CountryCaseInfo& caseInfo)
{
    std::string_view d = ToString(difficulty);
    const std::string& c = caseInfo._id;
    // Widened before adding, so the largest int32_t day cannot overflow; a final record of day 29
    // is sent as 30. The final record is used here, not the day member.
    int64_t n = static_cast<int64_t>(caseInfo.day) + 1;
    Event(isSuccess ? K::GameWin_Difficulties : K::GameLose_Difficulties, d, c);
    Event(isSuccess ? K::GameWin_Days_Countries : K::GameLose_Days_Countries, c, n);
    Event(isSuccess ? K::GameWin_Days_Difficulties : K::GameLose_Days_Difficulties, d, n);
    Event(K::GameOverType, reasonName, c + "_" + std::string(d));
}

void AnalyticsIntegrator::OnAchievementUnlocked(const std::string& title)
{
    Event(K::Achievements, K::Achievements, platform::Utilities::ToDeletedKeyChars(title));
}

} // namespace game
