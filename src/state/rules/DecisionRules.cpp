/*
 * Keeps the country's decisions as a list of items with switch states, answers which can be
 * switched, and hands a switch to the player info system. The list is built from the catalogue and
 * the country when a record is loaded and no list is there yet; each loaded record then copies the
 * states of its latest adm record into the items. ToogleDecision itself leaves the items as they
 * are: their states are taken over in OnPlayerInfoLoaded.
 */
#include "state/rules/DecisionRules.h"

#include "platform/Dispatcher.h"
#include "sim/DataAssets.h"
#include "state/PlayerInfoSystem.h"

namespace game
{

namespace
{
// The player record when it holds the latest adm and economical records.
const PlayerInfo* PlayableRecord()
{
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded())
        return nullptr;
    const PlayerInfo* record = system->CurrentPlayerInfo();
    // Callers read back() of both lists without a further test, which is undefined on an empty
    // vector.
    if (record->admInfoHistory.empty() || record->economicalInfoHistory.empty())
        return nullptr;
    return record;
}
} // namespace

void DecisionRules::OnEnable()
{
    playerInfoListener.Listen();
    // States come from the stored record at once, so a day step never runs on an emptied list.
    auto* system = PlayerInfoSystem::Instance();
    if (system && system->IsLoaded())
        OnPlayerInfoLoaded(true);
}

void DecisionRules::Start()
{
    playerInfoListener.Listen();
}

void DecisionRules::OnDisable()
{
    playerInfoListener.Stop();
    ClearMess();
}

bool DecisionRules::IsDisabled(const std::vector<DecisionItem>& list, size_t index)
{
    if (index >= list.size())
        return false;
    // When no item has this id, the decision counts as not locked. The disabler's own lock is not
    // followed.
    const std::string& disabler = list[index].model.disablerDecisionId;
    for (const auto& other : list)
        if (other.model._id == disabler)
            return other.isOn; // the first item of that id decides
    return false;
}

DecisionEffect DecisionRules::CombinedEffect(const std::vector<DecisionItem>& list)
{
    DecisionEffect sum;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const DecisionItem& item = list[i];
        // An item counts in full or not at all: if A locks B and both are on, only A's effect is
        // added.
        if (!item.isOn || IsDisabled(list, i))
            continue;
        sum.pmEffect = sum.pmEffect + item.model.pmEffect;
        sum.healthCapacityEffect = sum.healthCapacityEffect + item.model.healthCapacityEffect;
        sum.economicalEffect = sum.economicalEffect + item.model.economicalEffect;
    }
    return sum;
}

bool DecisionRules::CanToogleDecision(const std::vector<DecisionItem>& list, size_t index, float admValue,
                                      float totalMoney)
{
    // The range test must stay first, since the later terms index the list unchecked. An item that
    // is on and was on before has both costs due at 0, so only its disabler can stop it from being
    // switched off at adm 0 and money 0.
    return index < list.size() && list[index].AdmIsEnough(admValue) &&
           list[index].MoneyIsEnough(totalMoney) && !IsDisabled(list, index);
}

bool DecisionRules::AdmIsEnough(size_t index) const
{
    const PlayerInfo* record = PlayableRecord();
    return record && index < items.size() && items[index].AdmIsEnough(record->admInfoHistory.back().admValue);
}

bool DecisionRules::MoneyIsEnough(size_t index) const
{
    const PlayerInfo* record = PlayableRecord();
    return record && index < items.size() &&
           items[index].MoneyIsEnough(record->economicalInfoHistory.back().totalMoney);
}

bool DecisionRules::CanToogleDecision(size_t index) const
{
    const PlayerInfo* record = PlayableRecord();
    return record && CanToogleDecision(items, index, record->admInfoHistory.back().admValue,
                                       record->economicalInfoHistory.back().totalMoney);
}

bool DecisionRules::IsNotificationOn(size_t index) const
{
    // CanToogleDecision also checks the range, so it has to come before items[index] is read.
    return CanToogleDecision(index) && !items[index].isOn && !items[index].isOnBefore;
}

int32_t DecisionRules::NotificationCount() const
{
    int32_t count = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (IsNotificationOn(i))
            ++count;
    return count;
}

std::optional<size_t> DecisionRules::IndexOf(const std::string& decisionId) const
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].model._id == decisionId)
            return i;
    return std::nullopt;
}

platform::Task<> DecisionRules::ToogleDecision(size_t index)
{
    auto* system = PlayerInfoSystem::Instance();
    // The index is checked apart from CanToogleDecision because the refusal message below reads
    // the item's id.
    if (!system || index >= items.size())
        return platform::Task<>::FromError("DecisionRules: no such decision or no player info system");
    if (!CanToogleDecision(index))
        return platform::Task<>::FromError("DecisionRules: the decision " + items[index].model._id +
                                           " cannot be switched now");
    platform::Task<> request = system->ToogleDecision(items[index].model);
    request.Then(
        [this, token = LifeToken(), index](const platform::Task<>&)
        {
            platform::Dispatcher::EnqueueLate(
                [this, token, index]
                {
                    // The component may be destroyed between the request and the late update, so
                    // the token is tested here, right before `this` is used.
                    if (!token.expired())
                        OnDecisionStateChanged.Raise(index);
                });
        });
    return request;
}

void DecisionRules::ClearMess()
{
    items.clear();
    decisions.clear();
    isFilled = false;
}

void DecisionRules::FillDecisions()
{
    ClearMess();
    // The catalogue is loaded once and kept; ClearMess does not drop it.
    if (!data)
        data = LoadAdmDecisionData();
    auto* system = PlayerInfoSystem::Instance();
    const Country* country = system ? system->SelectedCountry() : nullptr;
    // Leaves the list empty and isFilled false, so the next loaded record tries again.
    if (!country)
        return;
    static const std::vector<AdmDecision> none;
    decisions = EffectiveDecisions(country->pandemiInfo, data ? data->decisions : none);
    for (const auto& d : decisions)
        items.push_back(DecisionItem{d, false, false});
    isFilled = true;
    // The items are all still off at this point; when the call came from OnPlayerInfoLoaded, the
    // stored states follow with OnStatesLoaded.
    OnDecisionsFilled.Raise();
}

void DecisionRules::OnPlayerInfoLoaded(bool isLoaded)
{
    if (!isLoaded)
        return;
    // A filled list is not rebuilt for later records, only its states are refreshed. OnDisable
    // empties it, so enabling again builds it anew.
    if (!isFilled)
        FillDecisions();
    auto* system = PlayerInfoSystem::Instance();
    if (!system || !system->IsLoaded() || system->CurrentPlayerInfo()->admInfoHistory.empty())
        return;
    const AdmInfo& latest = system->CurrentPlayerInfo()->admInfoHistory.back();
    // States whose id is not in the list are passed over, and an item without a state keeps its
    // present one.
    for (const auto& state : latest.decisionStates)
        if (auto index = IndexOf(state.decisionId))
        {
            items[*index].isOnBefore = state.isOnBefore;
            items[*index].isOn = state.isOn;
        }
    OnStatesLoaded.Raise();
}

} // namespace game
