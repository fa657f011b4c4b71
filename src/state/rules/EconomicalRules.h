// EconomicalRules: the game's cost and exchange settings ("Data/CountrySettingsData"), the research
// days, and the five economy actions (research, capacity, recovery, the two exchanges), each with
// its "can do" query beside the execute. The backend, the event manager, the economical panel and
// the autoplay read the settings and the gates here.
#pragma once

#include "platform/Signal.h"
#include "platform/Task.h"
#include "platform/core/Singleton.h"
#include "sim/CountrySettings.h"
#include "sim/EconomyRecords.h"

#include <cstdint>
#include <optional>

namespace game
{

// Which of the five economy actions may be taken now.
struct EconomicalButtonStates
{
    bool admToMoney = false;
    bool moneyToAdm = false;
    bool vaccineResearch = false;
    bool recoveryLevelUpgrade = false;
    bool healthCareCapacityUpgrade = false;

    friend bool operator==(const EconomicalButtonStates&, const EconomicalButtonStates&) = default;
};

class EconomicalRules : public platform::Singleton<EconomicalRules>
{
public:
    // The day from which research may be bought (and research events may come).
    int32_t vaccineResearchMinDay = 90;
    // The day from which the research badge may show.
    int32_t vaccineResearchNotificationDay = 150;
    // The costs and exchange rates; none until "Data/CountrySettingsData" has loaded.
    std::optional<CountrySettings> countrySettings;
    // Raised once the settings have loaded.
    platform::Signal<> OnCountrySettingsLoaded;

    // Starts loading the settings in the background.
    void Awake() override;

    // Pure form of the five queries: the exchanges need the adm or money they give, research needs
    // its cost, an unfinished vaccine and the research day (`day` is the record's day count), the
    // recovery upgrade its cost and a level left, the capacity upgrade its cost and room below the
    // country's limit.
    static EconomicalButtonStates ButtonStates(const AdmInfo& adm, const EconomicalInfo& economy,
                                               const CountrySettings& settings, float healthCareCapacityLimit,
                                               int32_t vaccineResearchMinDay);
    // The research day has come.
    static bool IsVaccineResearchDay(int32_t day, int32_t vaccineResearchMinDay)
    {
        return day >= vaccineResearchMinDay;
    }

    // The five queries on the player's latest records; all false without a record or settings.
    EconomicalButtonStates CurrentButtonStates() const;
    bool CanVaccineResearch() const { return CurrentButtonStates().vaccineResearch; }
    bool CanHealthCareCapacityUpgrade() const { return CurrentButtonStates().healthCareCapacityUpgrade; }
    bool CanRecoveryLevelUpgrade() const { return CurrentButtonStates().recoveryLevelUpgrade; }
    bool CanExchangeAdmToMoney() const { return CurrentButtonStates().admToMoney; }
    bool CanExchangeMoneyToAdm() const { return CurrentButtonStates().moneyToAdm; }
    // Research day reached and money for one step on the record (the research badge).
    bool IsVaccineResearchNotification(const EconomicalInfo& economy) const;

    // The five executes; each fails (asking nothing) without the settings or a player info system,
    // or when its query says no.
    platform::Task<> VaccineResearch();
    platform::Task<> HealthCareCapacityUpgrade();
    platform::Task<> RecoveryLevelUpgrade();
    platform::Task<> ExchangeAdmToMoney();
    platform::Task<> ExchangeMoneyToAdm();
};

} // namespace game
