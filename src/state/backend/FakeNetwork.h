// FakeNetwork: the local backend. Keeps the player record in memory, performs every operation on
// it after a 1 ms timer on the main thread, and stores it at pause, quit and deactivation.
#pragma once

#include "platform/Component.h"
#include "state/ActionLedger.h"
#include "state/backend/DelayedOperation.h"
#include "state/backend/INetwork.h"

#include <cstdint>
#include <string>
#include <utility>

namespace game
{

class ISaveLoad;

class FakeNetwork : public platform::Component, public INetwork
{
public:
    // The storage component found on the same object at creation (tests may set another).
    ISaveLoad* saveLoad = nullptr;
    // The record every operation changes and saving stores; empty for none.
    PlayerInfoPtr lastLoaded;
    // The actions applied to lastLoaded since it was created or loaded.
    ActionLedger ledger;

    void Awake() override;
    void OnDisable() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;

    // Reads the stored game: none when nothing is stored (lastLoaded then stays as it was), else
    // lastLoaded becomes the parsed record. Throws for a stored text that is not a saved game or
    // holds a record that cannot be played (no date, no adm or economical record, no case history
    // of its country); the stored text is left as it is.
    PlayerInfoPtr Load();
    // Stores the record's text (the empty text for none); on success lastLoaded = playerInfo.
    bool Save(PlayerInfoPtr playerInfo);

    PlayerInfoTask ClearPlayer() override;
    PlayerInfoTask CreateNewPlayer(const std::string& countryId) override;
    PlayerInfoTask SetCountryCaseInfo(const CountryCaseInfo& caseInfo) override;
    PlayerInfoTask GoNextDay(const DecisionEffect& effect, float upgratedRecoveryLevel) override;
    PlayerInfoTask GoPreviousDay(int32_t dayCount) override;
    PlayerInfoTask GoToday() override;

    PlayerInfoTask ToogleDecision(const AdmDecision& decision) override;
    PlayerInfoTask AddAdm(float admValue) override;
    PlayerInfoTask AddMoney(float moneyValue) override;
    PlayerInfoTask Exchange(float admValue, float moneyValue) override;
    PlayerInfoTask VaccineResearch(const CountrySettings& countrySettings) override;
    PlayerInfoTask RecoveryLevelUpgrade(const CountrySettings& countrySettings) override;
    PlayerInfoTask HealthCareCapacityUpgrade(const Country& country,
                                             const CountrySettings& countrySettings) override;
    PlayerInfoTask AddEventRecord(const GE_Record& eventRecord) override;

    const ActionLedger* Ledger() const override { return &ledger; }

private:
    // saveLoad, looked up on the same object when it is not set.
    ISaveLoad* Storage();
    // The save of the three lifecycle moments, with its warning.
    void SaveOnLifecycle();
    // lastLoaded, or an error when there is no game.
    PlayerInfo& Current(const char* operation);
    // lastLoaded becomes `record`, with a ledger that knows the actions from `completeFrom` on.
    void Replace(PlayerInfoPtr record, int32_t completeFrom);
    // Notes what an action added to a figure of today (nothing for a zero amount).
    void Note(LedgerCause cause, LedgerFigure figure, float amount, const std::string& refId = {});
    // AddAdm and AddMoney with the cause their ledger entry names.
    PlayerInfoTask AddAdmFor(float admValue, LedgerCause cause);
    PlayerInfoTask AddMoneyFor(float moneyValue, LedgerCause cause);
    // The asynchronous shape shared by every operation but Exchange.
    template <typename Body> PlayerInfoTask Run(Body body)
    {
        return RunDelayed<PlayerInfoPtr>(LifeToken(), std::move(body));
    }
};

} // namespace game
