/*
 * Turns game signals into achievement property writes. Subscribe runs from both OnEnable and
 * Start, and the list of wires records what is connected, so the second run adds only sources that
 * were not there before; OnDisable removes them all. The handlers look up the achievement manager
 * at each signal and write nothing without one, and those that read the player record also need it
 * to be loaded. Running counts live in the properties themselves, not in this component.
 */
#include "achievements/AchievementSystemIntegrator.h"

#include "achievements/AchievementManager.h"
#include "flow/GameEventManager.h"
#include "sim/Enums.h"
#include "state/PlayerInfoSystem.h"

#include <fmt/format.h>

namespace game
{
namespace
{
AchievementManager* Manager()
{
    return AchievementManager::Instance();
}

// Both ends are included and the number is padded to two digits: 10 to 31 asks for ach10 through
// ach31, 22 ids in all. The first locked one ends the search.
bool AllUnlocked(const AchievementManager& manager, int from, int to)
{
    for (int n = from; n <= to; ++n)
        if (!manager.GetAchievementUnlockedStateById(fmt::format("ach{:02}", n)))
            return false;
    return true;
}
} // namespace

// The address alone does not identify a source, because a new object can be created where a
// destroyed one stood. A wire therefore counts only while its life token has not expired.
bool AchievementSystemIntegrator::IsWired(const void* key) const
{
    for (const auto& w : wires)
        if (w.key == key && !w.source.expired())
            return true;
    return false;
}

void AchievementSystemIntegrator::Subscribe()
{
    if (auto* system = PlayerInfoSystem::Instance(); system && !IsWired(system))
    {
        // The value each Add returns is captured in the wire below, since Remove needs it to find
        // the same handler again.
        auto loaded = system->OnPlayerInfoLoaded.Add([this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); });
        auto date = system->OnDateChanged.Add([this](const KDateTime& d) { OnDateChanged(d); });
        // A decision switched on or off, once the switch is stored (the state names the decision).
        auto decision =
            system->OnDecisionStateChange.Add([this](const DecisionStateInfo& state, const std::string&)
                                              { OnDecisionStateChanged(state.decisionId); });
        // The token is held weakly, so a wire does not keep its source alive. The lambda's raw
        // pointer may be used only while that token has not expired.
        wires.push_back({system->LifeToken(),
                         [system, loaded, date, decision]
                         {
                             system->OnPlayerInfoLoaded.Remove(loaded);
                             system->OnDateChanged.Remove(date);
                             system->OnDecisionStateChange.Remove(decision);
                         },
                         system});
    }
    if (auto* gameOver = GameOverManager::Instance(); gameOver && !IsWired(gameOver))
    {
        auto id = gameOver->OnGameOver.Add([this](const GameOverInfo& info) { OnGameOver(info); });
        wires.push_back(
            {gameOver->LifeToken(), [gameOver, id] { gameOver->OnGameOver.Remove(id); }, gameOver});
    }
    if (auto* events = GameEventManager::Instance(); events && !IsWired(events))
    {
        auto id = events->OnGameEventShowed.Add([this](const GameEvent& e) { OnGameEventShowed(e); });
        wires.push_back(
            {events->LifeToken(), [events, id] { events->OnGameEventShowed.Remove(id); }, events});
    }
}

void AchievementSystemIntegrator::Unsubscribe()
{
    // Sources that are gone are skipped, because remove would call through a dangling pointer.
    // Clearing the list afterwards lets the next OnEnable subscribe afresh.
    for (auto& w : wires)
        if (!w.source.expired())
            w.remove();
    wires.clear();
}

void AchievementSystemIntegrator::OnEnable()
{
    Subscribe();
}

void AchievementSystemIntegrator::Start()
{
    Subscribe();
}

void AchievementSystemIntegrator::OnDisable()
{
    Unsubscribe();
}

void AchievementSystemIntegrator::OnPlayerInfoLoaded(bool isLoaded)
{
    auto* manager = Manager();
    if (!manager)
        return;
    if (!isLoaded)
    {
        manager->ResetAllProperties();
        return;
    }
    // The signal's argument is not enough by itself: the case record is asked for only when the
    // system also reports that it is loaded.
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded())
        return;
    RecordCaseInfo(system->SelectedCountryLastCaseInfo());
}

void AchievementSystemIntegrator::RecordCaseInfo(const CountryCaseInfo& lastCaseInfo)
{
    auto* manager = Manager();
    if (!manager)
        return;
    // The raw figures are written and no limit is tested here; the comparison belongs to each
    // property's activation rule and value. That is why two properties can take the same death
    // count.
    manager->SetPropertyValue("CaseLowerThan20k", lastCaseInfo.totalCaseCount);
    manager->SetPropertyValue("DeathGreaterThan100k", lastCaseInfo.deathCount);
    manager->SetPropertyValue("DeathLowerThan5k", lastCaseInfo.deathCount);
}

void AchievementSystemIntegrator::OnDateChanged(const KDateTime& date)
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded())
        return;
    RecordDate(date, system->SelectedCountryLastCaseInfo().day);
}

void AchievementSystemIntegrator::RecordDate(const KDateTime& date, int32_t lastCaseDay)
{
    auto* manager = Manager();
    if (!manager)
        return;
    // The threshold day itself counts. An earlier date writes nothing rather than 0, so a mark
    // already set is not taken back here.
    if (date >= KDateTime::FromString(kDateThreshold))
        manager->SetPropertyValue("DateGreaterThan2021Jan1", 1.0f);
    // Stores the day number plus one: a last case day of 119 is written as 120.
    manager->SetPropertyValue("DayPassedLessThan120Days", static_cast<float>(lastCaseDay + 1));
}

void AchievementSystemIntegrator::OnDecisionStateChanged(const std::string& decisionId)
{
    auto* manager = Manager();
    // Writes a fixed 1 instead of adding up, so repeated switches of this decision leave the same
    // value.
    if (manager && decisionId == kCurfewDecisionId)
        manager->SetPropertyValue("DecideCurfew", 1.0f);
}

void AchievementSystemIntegrator::OnGameEventShowed(const GameEvent& event)
{
    auto* manager = Manager();
    if (!manager)
        return;
    // The property's stored value is the counter, so resetting the properties also restarts the
    // count. This test is separate from the one on the event's type, and one event can change both
    // counters.
    if (event._id == kHospitalEscapeEventId)
        manager->SetPropertyValue("EscapeFromHospital3Times",
                                  manager->GetPropertyValue("EscapeFromHospital3Times") + 1.0f);
    // Counts bad events in a row: any other kind starts the count again.
    if (event.type == GE_Type::BAD)
        manager->SetPropertyValue("BadEvents5Times", manager->GetPropertyValue("BadEvents5Times") + 1.0f);
    else
        manager->SetPropertyValue("BadEvents5Times", 0.0f);
}

void AchievementSystemIntegrator::OnGameOver(const GameOverInfo& info)
{
    auto* manager = Manager();
    if (!manager)
        return;
    bool doomsday = info.difficulty == GameDifficulty::DOOMSDAY;
    if (info.isSuccess)
    {
        if (doomsday)
            manager->SetPropertyValue("GameWin_Doomsday", 1.0f);
        manager->SetPropertyValue("GameWin", 1.0f);
        // RecordCaseInfo writes this property too; here it takes the count that came with the game
        // over.
        manager->SetPropertyValue("CaseLowerThan20k", info.caseInfo.totalCaseCount);
        // One property per featured country; a win with another country has none to write.
        std::string playingWith = "PlayingWith" + info.caseInfo._id;
        if (manager->properties.ContainsKey(playingWith))
            manager->SetPropertyValue(playingWith, 1.0f);
        // Tested after the writes above, so a country achievement this win unlocked counts.
        manager->SetPropertyValue("WonWithEveryCountry", AllUnlocked(*manager, 10, 31) ? 1.0f : 0.0f);
        // A win at another difficulty leaves this property untouched, whereas the one above is
        // rewritten at every win. The range covers ach36 through ach57, again 22 ids.
        if (doomsday)
            manager->SetPropertyValue("WonWithEveryCountry_Doomsday",
                                      AllUnlocked(*manager, 36, 57) ? 1.0f : 0.0f);
    }
    else
        manager->SetPropertyValue("GameOver", 1.0f);
    // Wins and losses both reach this line. The difficulty's text is part of the property name, so
    // changing what ToString returns would make the write miss its property.
    manager->SetPropertyValue("Difficulty" + std::string(ToString(info.difficulty)), 1.0f);
}

} // namespace game
