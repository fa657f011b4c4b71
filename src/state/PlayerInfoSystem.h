// PlayerInfoSystem: the façade through which the game reads and changes the running game. Holds
// the current player record, forwards every change to the backend and raises the change events.
#pragma once

#include "platform/Signal.h"
#include "platform/Task.h"
#include "platform/core/Singleton.h"
#include "sim/Country.h"
#include "sim/CountryCaseInfo.h"
#include "sim/CountrySettings.h"
#include "sim/DecisionEffect.h"
#include "sim/EconomyRecords.h"
#include "sim/Enums.h"
#include "sim/GameEvent.h"
#include "sim/KDateTime.h"
#include "state/PlayerInfo.h"
#include "state/PlayerInfoEvents.h"
#include "state/backend/INetwork.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

class ActionLedger;
class WorldStatPanelController;

class PlayerInfoSystem : public platform::Singleton<PlayerInfoSystem>
{
public:
    static constexpr std::string_view PlayerInfoVersion = "0.02";

    PlayerInfoEvent OnPlayerInfoLoaded;
    KDateTimeEvent OnDateChanged;
    platform::Signal<> OnCreateNewPlayer;
    platform::Signal<> OnVaccineResearch;
    platform::Signal<> OnHealthCareCapacityUpgrade;
    platform::Signal<> OnRecoveryLevelUpgrade;
    PreviousDayEvent OnGoPreviousDay;
    DecisionStateEvent OnDecisionStateChange;
    GameEventRecordEvent OnGameEventRecordAdded;
    ExchangeEvent OnExchange;

    void Awake() override;
    void OnEnable() override;
    // Subscribes now when the world case table woke after this component.
    void Start() override;
    void OnDisable() override;

    // The backend: set, or else the one on the same object (looked up again when it is gone).
    INetwork* Backend();
    void SetNetwork(INetwork* value);

    // Queries. Only IsLoaded is defined without a record; the others throw std::logic_error then.
    bool IsLoaded() const { return playerInfo != nullptr; }
    // The current record (the backend's last loaded one); nullptr when none.
    const PlayerInfo* CurrentPlayerInfo() const { return playerInfo.get(); }
    GameDifficulty Difficulty() const;
    const std::string& SelectedCountryId() const;
    // The roster country of the player; nullptr without the world case table or when not in it.
    const Country* SelectedCountry() const;
    CountryCaseInfo SelectedCountryLastCaseInfo() const;
    AdmInfo LastAdmInfo() const;
    EconomicalInfo LastEconomicalInfo() const;
    std::optional<KDateTime> LastEventDate() const;
    KDateTime Date() const;
    std::vector<GE_Record> GameEventHistoryClone() const;
    // The first history of that id, a reference into the current record (good until the record
    // changes); a history with no id and no records when there is none.
    const CountryHistory& GetCountryHistoryWithId(const std::string& countryId) const;
    bool IsGameEventShowBefore(const std::string& evId) const;
    // The record's end date is strictly later than the game date.
    bool IsEventBuffContinue(const GE_Record& record) const;
    std::vector<GE_Record> GetContinuedGameEventBuff() const;
    std::vector<GE_Record> GetContinuedGameEventBuff(GE_DecisionEffectType type) const;
    float GetContinuedGameEventBuffValue(GE_DecisionEffectType type) const;

    // The combined effects, computed fresh on every call. Without a record the buffs are 0.
    DecisionEffect CalculateDecisionEffect() const;
    DecisionEffect CalculateEventBuffEffect() const;
    DecisionEffect CalculateOveralEfect() const;

    bool IsEconomicalSystemCrashed() const;
    bool IsHealthSystemCrashed() const;
    bool IsVaccineResearchCompleted() const;
    bool IsGameOver() const;

    // Operations: each forwards to the backend and, when its result arrives, replaces the record
    // and raises its events. A failed result fails the returned task and changes nothing here.
    platform::Task<> CreateNewPlayerInfo(const std::string& countryId);
    platform::Task<> AddAdm(float admValue);
    platform::Task<> AddMoney(float moneyValue);
    platform::Task<> Exchange(float admValue, float moneyValue);
    platform::Task<> VaccineResearch(const CountrySettings& countrySettings);
    platform::Task<> RecoveryLevelUpgrade(const CountrySettings& countrySettings);
    platform::Task<> HealthCareCapacityUpgrade(const CountrySettings& countrySettings);
    platform::Task<> AddEventRecord(const GE_Record& eventRecord);
    platform::Task<> ToogleDecision(const AdmDecision& decision);
    platform::Task<> ClearPlayer();
    platform::Task<> SetCountryCaseInfo(const CountryCaseInfo& caseInfo);
    platform::Task<> GoToday();
    platform::Task<> GoNextDay();
    platform::Task<> GoPreviousDay(int32_t dayCount);

    // The backend's ledger of the actions of the running game; none without one.
    const ActionLedger* Ledger();

    // The recovery level the day step passes: the latest economical record's (0 without a record).
    float CurrentRecoveryLevel() const;

private:
    const PlayerInfo& Record() const;
    // Stores the new record, then raises OnPlayerInfoLoaded(record exists).
    void SetPlayerInfo(PlayerInfoPtr value);
    // Waits for the backend's result; on success replaces the record and runs `after`.
    template <typename After> platform::Task<> Forward(PlayerInfoTask pending, After after);

    PlayerInfoPtr playerInfo;
    INetwork* network = nullptr;
    bool networkIsComponent = false;
    std::weak_ptr<void> networkToken;
    // Subscribes to the world case table's OnCountriesLoaded and starts GoToday when the roster
    // is already in; does nothing without the table or when subscribed.
    void ListenToCountries();

    platform::ListenerId countriesLoadedListener = 0;
    platform::Ref<WorldStatPanelController> subscribedTable;
};

// The combined effect of this moment: the player info system's, none without it.
DecisionEffect CurrentCombinedEffect();
// Points the rules' thin forms (IsActiveCountry, GetTrueIncome, GetBalance) at the player info
// system of the loaded scene; with none loaded they see no player country and no effect.
void InstallPlayerInfoSources();

} // namespace game
