// FakeNetwork: the local backend. Keeps the player record in memory, performs every operation on
// it after a 1 ms timer on the main thread, and stores it at pause, quit and deactivation and
// every few game days (the autosave interval of the game options).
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
    // lastLoaded becomes the parsed record. Throws for a stored text that cannot be continued (it
    // does not read, lacks a date, today's records or its country's cases, names a country that is
    // not in the roster, or was saved by a newer version); that text is kept byte for byte, and no
    // save replaces it until a new game is made or the game is cleared.
    PlayerInfoPtr Load();
    // Stores the record's text (the empty text for none); on success lastLoaded = playerInfo.
    // After a new game or a clear the text replaces whatever is stored; otherwise only a stored
    // game that was read is replaced. A record holding a NaN or infinite number is not stored.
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
    // The save of the three lifecycle moments and of the autosave, with its warning.
    void SaveOnLifecycle();
    // A day has passed: saves when the autosave interval is reached.
    void CountDayForAutosave();
    // The next save replaces whatever is stored (a new game or a clear was made on purpose).
    bool replaceOnSave = false;
    // Day steps since the last save or load.
    int32_t daysSinceSave = 0;
    bool refusalLogged = false;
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
