/*
 * Turns each change of the game date into at most one random event. The date signal leads to
 * ShakeEvent, which gathers the facts of the running game into a context, asks whether an event is
 * due, draws a kind, and picks one eligible event of that kind to show. The due check also stores
 * the day and the weight table in members that the later steps read, so it has to come first.
 * Showing opens a panel where possible and raises a signal.
 */
#include "flow/GameEventManager.h"

#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "sim/Country.h"
#include "sim/DataAssets.h"
#include "state/PlayerInfoSystem.h"
#include "state/rules/EconomicalRules.h"

#include <algorithm>

namespace game
{

void GameEventManager::Awake()
{
    if (auto data = LoadGameEventData())
        events = data->events;
}

void GameEventManager::OnDateChanged(const KDateTime&)
{
    ShakeEvent();
}

void GameEventManager::ShakeEvent()
{
    if (auto context = CurrentContext())
        ShakeEvent(*context);
}

void GameEventManager::ShakeEvent(const GameEventContext& context)
{
    // Must precede the draw: besides answering, it refreshes eventChanses, used just below, and
    // day, used by the eligibility test in ReturnRandomEvent.
    if (!IsShowEvent(context))
        return;
    float r = platform::Random::Value();
    int32_t kind = GameEventRules::DrawEventType(eventChanses, r);
    if (kind < 0)
        return;
    std::vector<GameEvent> ofKind;
    for (const auto& e : events)
        if (static_cast<int32_t>(e.type) == kind)
            ofKind.push_back(e);
    // No other kind is tried in place of the drawn one, so a kind without events means nothing is
    // shown this time.
    if (ofKind.empty())
        return;
    if (auto picked = ReturnRandomEvent(ofKind, context))
        ShowEvent(*picked);
}

bool GameEventManager::IsShowEvent()
{
    auto context = CurrentContext();
    return context && IsShowEvent(*context);
}

bool GameEventManager::IsShowEvent(const GameEventContext& context)
{
    if (context.isGameOver)
        return false;
    // The table is refreshed even when the interval check below then says no.
    if (!UpdateEventChansesPair(context.caseDay))
        return false;
    std::optional<double> sinceLast;
    if (context.lastEventDate)
        sinceLast = static_cast<double>(context.date.DaysSince(*context.lastEventDate));
    else if (!context.epidemicStartDate)
        return false; // no country to count from
    // The 0.0 is reached only when a last event date exists, and IsEventDue then ignores this
    // argument.
    double sinceStart = context.epidemicStartDate
                            ? static_cast<double>(context.date.DaysSince(*context.epidemicStartDate))
                            : 0.0;
    return GameEventRules::IsEventDue(sinceLast, sinceStart, eventIntervalDay, firstEventInterval);
}

bool GameEventManager::UpdateEventChansesPair(int32_t caseDay)
{
    day = caseDay;
    int32_t index = GameEventRules::SelectDayPair(eventChansesDayPair, day);
    if (index < 0)
        return false;
    eventChanses = eventChansesDayPair[static_cast<size_t>(index)].eventChanses;
    return true;
}

bool GameEventManager::IsVaccineResearchEvent(const GameEvent& event)
{
    return std::any_of(event.decisions.begin(), event.decisions.end(),
                       [](const GE_Decision& d)
                       { return d.effect == GE_DecisionEffectType::VACCINE_RESEARCH_PERCENTAGE; });
}

std::optional<GameEvent> GameEventManager::ReturnRandomEvent(const std::vector<GameEvent>& list,
                                                             const GameEventContext& context)
{
    auto eligible = [&](int32_t i)
    {
        const GameEvent& e = list[static_cast<size_t>(i)];
        // Without a lookup function in the context, a once-only event counts as not yet answered.
        bool answered =
            !e.isRepeatable && context.isGameEventShowBefore && context.isGameEventShowBefore(e._id);
        // Here day is the member set by UpdateEventChansesPair, not context.caseDay, so a direct
        // caller must refresh it first.
        return GameEventRules::IsEventEligible(e.isRepeatable, answered, IsVaccineResearchEvent(e), day,
                                               context.vaccineResearchMinDay);
    };
    int32_t index = GameEventRules::PickEligible(static_cast<int32_t>(list.size()), eligible,
                                                 [](int32_t n) { return platform::Random::Below(n); });
    if (index < 0)
        return std::nullopt;
    return list[static_cast<size_t>(index)];
}

void GameEventManager::ShowEvent(const GameEvent& nextEvent)
{
    // A copy: a listener may change the event list.
    GameEvent shown = nextEvent;
    if (eventPanelTemplate)
    {
        if (auto* canvas = platform::SceneManager::FindWithTag("MainCanvas"))
            eventPanelTemplate(*canvas, shown);
        else
            platform::Log::Warning("game event {}: no MainCanvas to open its panel on", shown._id);
    }
    // Raised whether or not a panel could be opened, so listeners must not take it as proof of
    // one.
    OnGameEventShowed.Raise(shown);
}

void GameEventManager::ShowEvent(const std::string& evId)
{
    if (const GameEvent* e = GetEventById(evId))
        ShowEvent(*e);
}

// The pointer refers into events and goes stale when that list is reassigned or reallocated.
const GameEvent* GameEventManager::GetEventById(const std::string& id) const
{
    for (const auto& e : events)
        if (e._id == id)
            return &e;
    return nullptr;
}

void GameEventManager::OnEnable()
{
    Subscribe();
}

void GameEventManager::Start()
{
    Subscribe();
}

// Called from both OnEnable and Start; the subscribedTo test keeps the second call from adding a
// second listener, which would run the draw twice per date change.
void GameEventManager::Subscribe()
{
    auto* info = PlayerInfoSystem::Instance();
    if (!info || subscribedTo)
        return;
    subscribedTo = platform::Ref<PlayerInfoSystem>(info);
    dateListener = info->OnDateChanged.Add([this](const KDateTime& date) { OnDateChanged(date); });
}

// Removes the listener through the stored reference, not Instance(), so it comes off the very
// system it was added to. Clearing the reference lets the next OnEnable subscribe again.
void GameEventManager::OnDisable()
{
    if (auto* info = subscribedTo.get())
        info->OnDateChanged.Remove(dateListener);
    subscribedTo = {};
}

std::optional<GameEventContext> GameEventManager::CurrentContext()
{
    auto* info = PlayerInfoSystem::Instance();
    if (!info || !info->IsLoaded())
        return std::nullopt;
    GameEventContext context;
    context.isGameOver = info->IsGameOver();
    context.lastEventDate = info->LastEventDate();
    context.date = info->Date();
    // With no selected country the start date stays empty, and IsShowEvent then refuses unless an
    // event was answered before.
    if (const Country* country = info->SelectedCountry())
        context.epidemicStartDate = country->pandemiInfo.startDate;
    context.caseDay = info->SelectedCountryLastCaseInfo().day;
    // Without the economy rules the minimum stays 0, which holds back no vaccine event from day 0
    // on.
    if (auto* economy = EconomicalRules::Instance())
        context.vaccineResearchMinDay = economy->vaccineResearchMinDay;
    // Captures the raw pointer, so the context must not be kept beyond the life of the player info
    // system.
    context.isGameEventShowBefore = [info](const std::string& id) { return info->IsGameEventShowBefore(id); };
    return context;
}

} // namespace game
