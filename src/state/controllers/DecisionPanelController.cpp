/*
 * Builds the decision items of the player's country, lays the switch states of the latest adm
 * record over them and publishes that record. FillDecisions creates the items switched off;
 * OnPlayerInfoLoaded fills first when isFilled is false, then copies the states by id and ends in
 * SetAdmInfo. An item's position in controllerList is its handle in IsDisabled, ToogleOnClick and
 * OnDecisionStateChanged, so an index is only good until the list is rebuilt or cleared.
 */
#include "state/controllers/DecisionPanelController.h"

#include "platform/Dispatcher.h"
#include "platform/Log.h"
#include "sim/DataAssets.h"
#include "state/PlayerInfoSystem.h"

#include <utility>

namespace game
{

void DecisionPanelController::OnEnable()
{
    playerInfoListener.Listen();
    auto* system = PlayerInfoSystem::Instance();
    if (system && system->IsLoaded())
        FillDecisions();
}

void DecisionPanelController::Start()
{
    playerInfoListener.Listen();
}

void DecisionPanelController::OnDisable()
{
    playerInfoListener.Stop();
    ClearMess();
}

void DecisionPanelController::SetAdmInfo(const AdmInfo& value)
{
    admInfo = value;
    OnAdmInfoChanged.Raise(admInfo);
    OnAdmInfoChangedLateUpdate.Raise(admInfo);
}

// Asks only for the disabler's own switch, not whether the disabler is itself disabled. With A, B
// and C on, B disabled by A and C by B, both B and C count as disabled, and the overall effect is
// that of A alone.
bool DecisionPanelController::IsDisabled(size_t index) const
{
    if (index >= controllerList.size())
        return false;
    const std::string& disabler = controllerList[index].model.disablerDecisionId;
    for (const auto& other : controllerList)
        if (other.model._id == disabler)
            return other.isOn; // the first item of that id decides
    return false;
}

DecisionEffect DecisionPanelController::CalculateDecisionOveralEfect() const
{
    DecisionEffect sum;
    for (size_t i = 0; i < controllerList.size(); ++i)
    {
        const DecisionItem& item = controllerList[i];
        if (!item.isOn || IsDisabled(i))
            continue;
        sum.pmEffect = sum.pmEffect + item.model.pmEffect;
        sum.healthCapacityEffect = sum.healthCapacityEffect + item.model.healthCapacityEffect;
        sum.economicalEffect = sum.economicalEffect + item.model.economicalEffect;
    }
    return sum;
}

void DecisionPanelController::ClearMess()
{
    controllerList.clear();
    decisions.clear();
    isFilled = false;
}

void DecisionPanelController::FillDecisions()
{
    ClearMess();
    if (!data)
    {
        data = LoadAdmDecisionData();
    }
    auto* system = PlayerInfoSystem::Instance();
    const Country* country = system ? system->SelectedCountry() : nullptr;
    // Leaves the list empty and isFilled false, so the next OnPlayerInfoLoaded tries to fill
    // again.
    if (!country)
        return;
    static const std::vector<AdmDecision> none;
    decisions = EffectiveDecisions(country->pandemiInfo, data ? data->decisions : none);
    for (const auto& d : decisions)
        controllerList.push_back(DecisionItem{d, false, false});
    isFilled = true;
    OnDecisionsFilled.Raise();
}

void DecisionPanelController::OnPlayerInfoLoaded(bool isLoaded)
{
    if (!isLoaded)
        return;
    if (!isFilled)
        FillDecisions();
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded() || system->CurrentPlayerInfo()->admInfoHistory.empty())
        return;
    // States are matched by id because their order need not be that of the list; a state without
    // an item is ignored, and an item without a state keeps its switches.
    AdmInfo latest = system->LastAdmInfo();
    for (const auto& state : latest.decisionStates)
        for (auto& item : controllerList)
            if (item.model._id == state.decisionId)
            {
                item.isOnBefore = state.isOnBefore;
                item.isOn = state.isOn;
                break;
            }
    // Comes after the switches are copied, so a listener that calls CalculateDecisionOveralEfect
    // sees the new ones.
    SetAdmInfo(latest);
}

platform::Task<> DecisionPanelController::ToogleOnClick(size_t index)
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || index >= controllerList.size())
        return platform::Task<>::FromError(
            "DecisionPanelController: no such decision or no player info system");
    platform::Task<> request = system->ToogleDecision(controllerList[index].model);
    request.Then(
        [this, token = LifeToken(), index](const platform::Task<>&)
        {
            // The token is tested when the late update runs, since the controller may be destroyed
            // between the request's end and that moment.
            platform::Dispatcher::EnqueueLate(
                [this, token, index]
                {
                    if (!token.expired())
                        OnDecisionStateChanged.Raise(index);
                });
        });
    return request;
}

} // namespace game
