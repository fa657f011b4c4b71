// The player actions of the local backend: decisions, adm and money, exchange, purchases, event answers.
#include "state/backend/FakeNetwork.h"

#include "sim/AdmDecision.h"
#include "sim/Country.h"
#include "sim/CountrySettings.h"
#include "sim/EconomyRules.h"
#include "sim/GameEvent.h"
#include "state/PlayerInfo.h"

#include <stdexcept>
#include <string>

namespace game
{

namespace
{
// Today's adm record is the last one of the history. The result refers into that history, so
// changes through it alter the game directly, and it must not be held across a step that adds or
// removes days.
AdmInfo& LastAdm(PlayerInfo& record)
{
    if (record.admInfoHistory.empty())
        throw std::runtime_error("FakeNetwork: the record has no adm record");
    return record.admInfoHistory.back();
}

// The economical counterpart of LastAdm, under the same rule for the reference. The check comes
// first because back() on an empty history is undefined.
EconomicalInfo& LastEconomy(PlayerInfo& record)
{
    if (record.economicalInfoHistory.empty())
        throw std::runtime_error("FakeNetwork: the record has no economical record");
    return record.economicalInfoHistory.back();
}
} // namespace

PlayerInfoTask FakeNetwork::ToogleDecision(const AdmDecision& decision)
{
    return Run(
        [this, decision]() -> PlayerInfoPtr
        {
            PlayerInfo& record = Current("ToogleDecision");
            AdmInfo& a = LastAdm(record);
            EconomicalInfo& e = LastEconomy(record);
            size_t index = 0;
            // Ends at the matching state, or at the size of the list when the decision has none
            // today.
            while (index < a.decisionStates.size() && a.decisionStates[index].decisionId != decision._id)
                ++index;
            // Taken before the switch, because the price is worked out from the state that
            // ApplyDecisionSwitch is about to change. For a missing state the default price only
            // fills the variable; it must not be used to index the list.
            const EconomyRules::DecisionSwitchPrice price =
                index < a.decisionStates.size()
                    ? EconomyRules::PriceOfSwitch(a.decisionStates[index], decision)
                    : EconomyRules::DecisionSwitchPrice{};
            if (!EconomyRules::ApplyDecisionSwitch(a, e, index, decision))
                throw std::runtime_error("FakeNetwork ToogleDecision: no state of decision " + decision._id +
                                         " in today's adm record");
            // A price is what the player pays, so it enters the ledger negated: a price of 20 is
            // noted as -20. Note skips a part that is zero, so a switch that costs only adm leaves
            // one entry.
            Note(LedgerCause::DecisionSwitch, LedgerFigure::Adm, -price.adm, decision._id);
            Note(LedgerCause::DecisionSwitch, LedgerFigure::Money, -price.money, decision._id);
            return lastLoaded;
        });
}

PlayerInfoTask FakeNetwork::AddAdm(float admValue)
{
    // The Tool cause keeps direct calls apart from the adm half of an exchange, which shares the
    // same body.
    return AddAdmFor(admValue, LedgerCause::Tool);
}

PlayerInfoTask FakeNetwork::AddMoney(float moneyValue)
{
    return AddMoneyFor(moneyValue, LedgerCause::Tool);
}

PlayerInfoTask FakeNetwork::AddAdmFor(float admValue, LedgerCause cause)
{
    return Run(
        [this, admValue, cause]() -> PlayerInfoPtr
        {
            AdmInfo& a = LastAdm(Current("AddAdm"));
            // The amount is signed and no lower limit is applied here: 10 with -15 gives -5. The
            // ledger receives the same signed amount.
            a.admValue = a.admValue + admValue;
            Note(cause, LedgerFigure::Adm, admValue);
            return lastLoaded;
        });
}

PlayerInfoTask FakeNetwork::AddMoneyFor(float moneyValue, LedgerCause cause)
{
    return Run(
        [this, moneyValue, cause]() -> PlayerInfoPtr
        {
            EconomicalInfo& e = LastEconomy(Current("AddMoney"));
            // Works like the adm version, without a limit on the balance in this step.
            e.totalMoney = e.totalMoney + moneyValue;
            Note(cause, LedgerFigure::Money, moneyValue);
            return lastLoaded;
        });
}

PlayerInfoTask FakeNetwork::Exchange(float admValue, float moneyValue)
{
    // Two separate steps: another operation may run between the halves.
    PlayerInfoTask result;
    // The returned task and the copies of `result` in the callbacks share one state, so completing
    // a copy completes the caller's task. The adm half is queued at once; the money half gets its
    // own timer only after the first has completed.
    AddAdmFor(admValue, LedgerCause::Exchange)
        .Then(
            [this, token = LifeToken(), result, moneyValue](const PlayerInfoTask& adm) mutable
            {
                // When the adm half fails, the money half is never started.
                if (adm.IsFailed())
                {
                    result.Fail(adm.Error());
                    return;
                }
                // Tested before `this` is used, since the callback may run after the backend is
                // gone. The adm change has already been made by then.
                if (token.expired())
                {
                    result.Fail("the backend was destroyed before the exchange's money half");
                    return;
                }
                AddMoneyFor(moneyValue, LedgerCause::Exchange)
                    .Then(
                        [result](const PlayerInfoTask& money) mutable
                        {
                            // A failed money half fails the whole exchange, but the adm half is
                            // not taken back.
                            if (money.IsFailed())
                                result.Fail(money.Error());
                            else
                                result.Complete(money.Result());
                        });
            });
    return result;
}

PlayerInfoTask FakeNetwork::VaccineResearch(const CountrySettings& countrySettings)
{
    return Run(
        [this, countrySettings]() -> PlayerInfoPtr
        {
            EconomicalInfo& e = LastEconomy(Current("VaccineResearch"));
            // The purchase returns a complete economical record, which replaces today's entry in
            // place.
            e = EconomyRules::BuyVaccineResearch(e, countrySettings);
            // The amount comes from the settings and not from the difference in money, so it has
            // to match what BuyVaccineResearch charges, or the ledger and the balance drift apart.
            Note(LedgerCause::VaccineResearch, LedgerFigure::Money,
                 -countrySettings.vaccineResearchCostPerLevel);
            return lastLoaded;
        });
}

PlayerInfoTask FakeNetwork::RecoveryLevelUpgrade(const CountrySettings& countrySettings)
{
    return Run(
        [this, countrySettings]() -> PlayerInfoPtr
        {
            EconomicalInfo& e = LastEconomy(Current("RecoveryLevelUpgrade"));
            // The settings were copied when the operation was requested, so a later change to the
            // caller's object does not affect the price.
            e = EconomyRules::BuyRecoveryLevel(e, countrySettings);
            // As with research, this cost must agree with the one BuyRecoveryLevel takes.
            Note(LedgerCause::RecoveryLevel, LedgerFigure::Money,
                 -countrySettings.recoveryUpgradeCostPerLevel);
            return lastLoaded;
        });
}

PlayerInfoTask FakeNetwork::HealthCareCapacityUpgrade(const Country& country,
                                                      const CountrySettings& countrySettings)
{
    return Run(
        [this, country, countrySettings]() -> PlayerInfoPtr
        {
            EconomicalInfo& e = LastEconomy(Current("HealthCareCapacityUpgrade"));
            // Needs the country as well as its settings; both are captured by copy because the
            // body runs after the caller has returned.
            e = EconomyRules::BuyHealthCareCapacity(e, countrySettings, country);
            Note(LedgerCause::HealthCareCapacity, LedgerFigure::Money,
                 -countrySettings.healthCareCapacityUpgradeCost);
            return lastLoaded;
        });
}

PlayerInfoTask FakeNetwork::AddEventRecord(const GE_Record& eventRecord)
{
    return Run(
        [this, eventRecord]() -> PlayerInfoPtr
        {
            PlayerInfo& record = Current("AddEventRecord");
            // Checked before anything changes, so a record without adm or economy fails cleanly.
            LastAdm(record);
            LastEconomy(record);
            // Refers to the captured copy and not to the element added below, so growth of the
            // event history cannot invalidate it.
            const GE_Decision& d = eventRecord.selectedDecision;
            record.gameEventHistory.push_back(eventRecord);

            // NONE and AD cost nothing here: an advertisement was watched before the answer was recorded.
            EconomyRules::ApplyEventAnswerCost(LastAdm(record), LastEconomy(record), d);
            // Cost and effect are noted separately under different causes. An answer that costs 30
            // money and brings 50 leaves -30 as EventCost and 50 as EventEffect, not a single 20.
            if (d.cost == GE_DecisionCostType::ADM)
                Note(LedgerCause::EventCost, LedgerFigure::Adm, -d.costAmount, eventRecord.geId);
            else if (d.cost == GE_DecisionCostType::MONEY)
                Note(LedgerCause::EventCost, LedgerFigure::Money, -d.costAmount, eventRecord.geId);

            float x = d.EffectAmount();
            AdmInfo& a = LastAdm(record);
            EconomicalInfo& e = LastEconomy(record);
            switch (d.effect)
            {
            case GE_DecisionEffectType::CASE_INCREMENT:
            {
                // Cases are added only to the country the player has selected, found by id among
                // the histories.
                CountryHistory* history = nullptr;
                for (auto& h : record.countryHistories)
                    if (h._id == record.selectedCountryId)
                    {
                        history = &h;
                        break;
                    }
                if (!history || history->olderCaseInfos.empty())
                    throw std::runtime_error(
                        "FakeNetwork AddEventRecord: no case history of the player's country " +
                        record.selectedCountryId);
                // Works on a copy and hands it back through Set, as SetCountryCaseInfo does. A
                // total of 120 with an amount of 5 becomes 125, and the other fields keep their
                // values.
                CountryCaseInfo last = history->olderCaseInfos.back();
                last.totalCaseCount = last.totalCaseCount + x;
                history->olderCaseInfos.Set(history->olderCaseInfos.size() - 1, std::move(last));
                Note(LedgerCause::EventEffect, LedgerFigure::Cases, x, eventRecord.geId);
                break;
            }
            case GE_DecisionEffectType::HEALTHCARE_CAPACITY_INCREMENT:
                // Not noted, because the ledger covers adm, money and cases; the same holds for
                // the recovery level and vaccine research below.
                e.totalHealthCareCapacity = e.totalHealthCareCapacity + x;
                break;
            case GE_DecisionEffectType::HEALTCARE_RECOVERY_LEVEL:
                e.upgratedRecoveryLevel = e.upgratedRecoveryLevel + 1.0f; // one level, whatever x says
                break;
            case GE_DecisionEffectType::VACCINE_RESEARCH_PERCENTAGE:
                e.vaccineResearch = e.vaccineResearch + x;
                break;
            case GE_DecisionEffectType::ADM:
                // Applied after the cost, on the same record, so an answer that costs 10 adm and
                // grants 15 ends 5 higher.
                a.admValue = a.admValue + x;
                Note(LedgerCause::EventEffect, LedgerFigure::Adm, x, eventRecord.geId);
                break;
            case GE_DecisionEffectType::MONEY:
                e.totalMoney = e.totalMoney + x;
                Note(LedgerCause::EventEffect, LedgerFigure::Money, x, eventRecord.geId);
                break;
            case GE_DecisionEffectType::NONE:
            case GE_DecisionEffectType::CASE_INCREMENT_PERCENTAGE:
            case GE_DecisionEffectType::HEALTHCARE_CAPACITY_PERCENTAGE:
                break; // the percentage kinds act only as running buffs
            }
            return lastLoaded;
        });
}

} // namespace game
