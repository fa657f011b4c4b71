// DecisionRules: the player's country's effective decisions with their switch states from the
// latest adm record, the combined decision effect, and the switch action with its "can do" query.
// The day step, the crash test, the decision panel and the autoplay all read this one list.
#pragma once

#include "platform/Signal.h"
#include "platform/Task.h"
#include "platform/core/Singleton.h"
#include "sim/AdmDecision.h"
#include "sim/DataAssetTypes.h"
#include "sim/DecisionEffect.h"
#include "state/PlayerInfoLoadedListener.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game
{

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
    // Enough adm / money for the switch: equal to the cost due is enough.
    bool AdmIsEnough(float admValue) const { return admValue >= AdmCostDue(); }
    bool MoneyIsEnough(float totalMoney) const { return totalMoney >= MoneyCostDue(); }
    // Switching it on again now charges the reopen cost: it is off, has been on and reopening is
    // not free. The panel asks before it pays.
    bool IsReopenCostDue() const { return !isOn && isOnBefore && model.admReopenCost > 0.0f; }
};

class DecisionRules : public platform::Singleton<DecisionRules>
{
public:
    // The decision catalogue; the first AdmDecisionData under "Data" when the scene sets none.
    std::optional<AdmDecisionData> data;
    // The country's effective decisions and their states, in list order.
    std::vector<AdmDecision> decisions;
    std::vector<DecisionItem> items;
    bool isFilled = false;
    // Raised when the list has been built (the panel creates its cards then).
    platform::Signal<> OnDecisionsFilled;
    // Raised after the states were taken from a new player record.
    platform::Signal<> OnStatesLoaded;
    // Raised in the late update after a switch was stored, with the item's index.
    platform::Signal<size_t> OnDecisionStateChanged;

    void OnEnable() override;
    // Subscribes now when the player info system woke after this component.
    void Start() override;
    void OnDisable() override;

    // Pure forms. Whether the item's disabler (the first item with its disablerDecisionId) is on.
    static bool IsDisabled(const std::vector<DecisionItem>& list, size_t index);
    // The sum of the effects of the items that are on and not disabled; (0, 0, 0) for an empty list.
    static DecisionEffect CombinedEffect(const std::vector<DecisionItem>& list);
    // The switch may be made: the adm and the money cover the costs due and no disabler is on.
    static bool CanToogleDecision(const std::vector<DecisionItem>& list, size_t index, float admValue,
                                  float totalMoney);

    // The same on this list and the player's latest records.
    DecisionEffect CalculateDecisionOveralEfect() const { return CombinedEffect(items); }
    bool IsDisabled(size_t index) const { return IsDisabled(items, index); }
    // The latest adm / money record covers the item's cost due (false without a record).
    bool AdmIsEnough(size_t index) const;
    bool MoneyIsEnough(size_t index) const;
    // The "can do" of the switch: a record is loaded, both affordable and not locked.
    bool CanToogleDecision(size_t index) const;
    // Switchable, off and never on: the decision carries the "new" badge.
    bool IsNotificationOn(size_t index) const;
    // The number of decisions with the badge (shown on the management screen).
    int32_t NotificationCount() const;
    // The index of the decision with this id; none when the list does not hold it.
    std::optional<size_t> IndexOf(const std::string& decisionId) const;

    // The switch: refused (a failed task, nothing asked) when CanToogleDecision is false; else asks
    // the player info system to switch the decision and, once that request has finished, raises
    // OnDecisionStateChanged in the next late update.
    platform::Task<> ToogleDecision(size_t index);

    // Rebuilds the list from the catalogue and the player's country.
    void FillDecisions();
    // Empties the list.
    void ClearMess();
    // Subscribed to the player info system's OnPlayerInfoLoaded: builds the list on the first record
    // and takes every state from the record's latest adm record.
    void OnPlayerInfoLoaded(bool isLoaded);

private:
    PlayerInfoLoadedListener playerInfoListener{[this](bool isLoaded) { OnPlayerInfoLoaded(isLoaded); }};
};

} // namespace game
