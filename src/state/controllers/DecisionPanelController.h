// DecisionPanelController (data side): the player's country's effective decisions, one item per
// decision holding its switch state from the latest adm record, the combined decision effect and
// the latest adm record with its two signals. The panel's views attach to these.
#pragma once

#include "state/PlayerInfoLoadedListener.h"
#include "platform/Signal.h"
#include "platform/Task.h"
#include "sim/AdmDecision.h"
#include "sim/DataAssetTypes.h"
#include "sim/DecisionEffect.h"
#include "sim/EconomyRecords.h"
#include "state/PlayerInfoEvents.h"
#include "ui/core/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace game
{

class PlayerInfoSystem;

// One decision of the list with its switch state.
struct DecisionItem
{
    AdmDecision model;
    bool isOn = false;
    bool isOnBefore = false;

    // The adm a switch would cost now: 0 when on, the reopen cost when on before, else the cost.
    float AdmCostDue() const { return isOn ? 0.0f : (isOnBefore ? model.admReopenCost : model.admCost); }
    // The money a switch would cost now: 0 once it has been on, else the money cost.
    float MoneyCostDue() const { return isOnBefore ? 0.0f : model.moneyCost; }
};

class DecisionPanelController : public Singleton<DecisionPanelController>
{
public:
    // The latest adm record, published through the two signals below.
    AdmInfo admInfo;
    AdmEvent OnAdmInfoChanged;
    AdmEvent OnAdmInfoChangedLateUpdate;
    // The country's decisions and their items, in list order.
    std::vector<AdmDecision> decisions;
    std::vector<DecisionItem> controllerList;
    // Raised in the late update after a switch was stored, with the item's index.
    platform::Signal<size_t> OnDecisionStateChanged;
    // Raised when the list has been built (the views create their items then).
    platform::Signal<> OnDecisionsFilled;
    bool isFilled = false;
    // The decision catalogue; the first AdmDecisionData under "Data" when the scene sets none.
    std::optional<AdmDecisionData> data;

    void OnEnable() override;
    // Subscribes now when the player info system woke after this component.
    void Start() override;
    void OnDisable() override;

    const AdmInfo& GetAdmInfo() const { return admInfo; }
    // Stores the record, then raises OnAdmInfoChanged and OnAdmInfoChangedLateUpdate.
    void SetAdmInfo(const AdmInfo& value);

    // The sum of the effects of the items that are on, skipping an item whose disabler (the first
    // item with its disablerDecisionId) is on; (0, 0, 0) for an empty list.
    DecisionEffect CalculateDecisionOveralEfect() const;
    // Whether the item's disabler is on (its switch is then locked).
    bool IsDisabled(size_t index) const;

    // Rebuilds the list from the catalogue and the player's country.
    void FillDecisions();
    // Empties the list.
    void ClearMess();
    // Subscribed to the player info system's OnPlayerInfoLoaded.
    void OnPlayerInfoLoaded(bool isLoaded);
    // The switch of an item: asks the player info system to switch its decision and, once that
    // request has finished, raises OnDecisionStateChanged in the next late update.
    platform::Task<> ToogleOnClick(size_t index);

private:
    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
};

} // namespace game
