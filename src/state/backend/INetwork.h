// INetwork: the asynchronous backend interface; every change to the player record goes through it.
#pragma once

#include "platform/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game
{

class ActionLedger;
class PlayerInfo;
struct CountryCaseInfo;
struct DecisionEffect;
struct AdmDecision;
struct CountrySettings;
struct Country;
struct GE_Record;

// The player record an operation completes with; empty for none.
using PlayerInfoPtr = std::shared_ptr<PlayerInfo>;
using PlayerInfoTask = platform::Task<PlayerInfoPtr>;

// Every operation returns at once with a pending task that completes on the main thread in a
// later frame with the (changed) record or none, or fails with the error of its body.
class INetwork
{
public:
    virtual ~INetwork() = default;

    // New game and day stepping.
    virtual PlayerInfoTask ClearPlayer() = 0;
    virtual PlayerInfoTask CreateNewPlayer(const std::string& countryId) = 0;
    virtual PlayerInfoTask SetCountryCaseInfo(const CountryCaseInfo& caseInfo) = 0;
    virtual PlayerInfoTask GoNextDay(const DecisionEffect& effect, float upgratedRecoveryLevel) = 0;
    virtual PlayerInfoTask GoPreviousDay(int32_t dayCount) = 0;
    virtual PlayerInfoTask GoToday() = 0;

    // Player actions.
    virtual PlayerInfoTask ToogleDecision(const AdmDecision& decision) = 0;
    virtual PlayerInfoTask AddAdm(float admValue) = 0;
    virtual PlayerInfoTask AddMoney(float moneyValue) = 0;
    // No delay of its own: AddAdm, then AddMoney once that has completed.
    virtual PlayerInfoTask Exchange(float admValue, float moneyValue) = 0;
    virtual PlayerInfoTask VaccineResearch(const CountrySettings& countrySettings) = 0;
    virtual PlayerInfoTask RecoveryLevelUpgrade(const CountrySettings& countrySettings) = 0;
    virtual PlayerInfoTask HealthCareCapacityUpgrade(const Country& country,
                                                     const CountrySettings& countrySettings) = 0;
    virtual PlayerInfoTask AddEventRecord(const GE_Record& eventRecord) = 0;

    // What the actions of the running game added to adm, money and cases, day by day; none when the
    // backend keeps no ledger.
    virtual const ActionLedger* Ledger() const { return nullptr; }
};

} // namespace game
