// The economy and administration rules: initial and daily records, true income and balance,
// purchases, exchanges, decision switch prices, event answer costs and the end-of-game thresholds.
// Pure functions; the thin income forms read the combined effect from a source hook.
#pragma once

#include "sim/AdmDecision.h"
#include "sim/Country.h"
#include "sim/CountrySettings.h"
#include "sim/DecisionEffect.h"
#include "sim/EconomyRecords.h"
#include "sim/Enums.h"
#include "sim/GameEvent.h"

#include <functional>
#include <optional>

namespace game
{

namespace CountryExtensions
{

// The day-0 money record: income = the integer part of moneyIncomePerEconomicalLevel × level,
// expense = financeExpenceIncomeRatio × income, no money, the country's default capacity.
EconomicalInfo InitialEconomicalInfo(const Country& country, const CountrySettings& countrySettings);
// The day-0 adm record: one switched-off state per decision of the country, in list order, and a
// daily income of admIncomePerAdministrationLevel × level.
AdmInfo InitialAdmInfo(const Country& country, const CountrySettings& countrySettings);

// (economicalEffect + 1) × income, with the combined effect given.
float GetTrueIncome(const EconomicalInfo& economicalInfo, const DecisionEffect& combinedEffect);
// The true income minus the expense.
float GetBalance(const EconomicalInfo& economicalInfo, const DecisionEffect& combinedEffect);
// The same with the combined effect of the source hook (the player info system); no effect
// without one.
float GetTrueIncome(const EconomicalInfo& economicalInfo);
float GetBalance(const EconomicalInfo& economicalInfo);
// Where the thin forms read the combined effect from; an empty function removes the source.
void SetCombinedEffectSource(std::function<DecisionEffect()> source);

} // namespace CountryExtensions

namespace EconomyRules
{

// The next day's money record: the balance added to the money, the day count advanced, the date set.
EconomicalInfo NextEconomicalInfo(const EconomicalInfo& last, const DecisionEffect& combinedEffect,
                                  const KDateTime& date);
// The next day's adm record: the daily adm income added, the day advanced, the states copied.
AdmInfo NextAdmInfo(const AdmInfo& last, const KDateTime& date);

// Purchases on the last money record (the money may go below zero; availability is the panel's).
EconomicalInfo BuyVaccineResearch(const EconomicalInfo& e, const CountrySettings& settings);
EconomicalInfo BuyHealthCareCapacity(const EconomicalInfo& e, const CountrySettings& settings,
                                     const Country& country);
EconomicalInfo BuyRecoveryLevel(const EconomicalInfo& e, const CountrySettings& settings);

// One exchange: signed adm and money amounts applied together.
struct ExchangeAmounts
{
    float adm = 0.0f;
    float money = 0.0f;
    friend bool operator==(const ExchangeAmounts&, const ExchangeAmounts&) = default;
};
// The two offers, each amount the integer part of the settings' value: −adm / +money and +adm / −money.
ExchangeAmounts AdmToMoneyExchange(const CountrySettings& settings);
ExchangeAmounts MoneyToAdmExchange(const CountrySettings& settings);
// AdmToMoney for negative adm and positive money, MoneyToAdm for the reverse; none otherwise.
std::optional<ExchangeType> ExchangeTypeOf(const ExchangeAmounts& amounts);
// Adds the adm amount to the adm record, then the money amount to the money record.
void ApplyExchange(AdmInfo& adm, EconomicalInfo& money, const ExchangeAmounts& amounts);

// The price of switching a decision from its state: first switch on admCost + moneyCost, a
// reopening admReopenCost, switching off nothing (a state on without ever having been switched,
// which only stored data can hold, pays moneyCost).
struct DecisionSwitchPrice
{
    float adm = 0.0f;
    float money = 0.0f;
    friend bool operator==(const DecisionSwitchPrice&, const DecisionSwitchPrice&) = default;
};
DecisionSwitchPrice PriceOfSwitch(const DecisionStateInfo& state, const AdmDecision& effectiveDecision);
// The state after a switch: inverted, and marked as switched before.
DecisionStateInfo SwitchedState(const DecisionStateInfo& state);
// Pays the price from the two records and switches the state at `index` of the adm record's
// states; false (nothing changed) when there is no such state.
bool ApplyDecisionSwitch(AdmInfo& adm, EconomicalInfo& money, size_t index,
                         const AdmDecision& effectiveDecision);

// Pays an event answer's cost: ADM from the adm, MONEY from the money, NONE and AD nothing.
void ApplyEventAnswerCost(AdmInfo& adm, EconomicalInfo& money, const GE_Decision& answer);

// The end-of-game thresholds.
// Money strictly below zero.
bool IsEconomyCrashed(const EconomicalInfo& e);
// criticalCaseCount / (capacity × (healthCapacityEffect + 1)) strictly above 1; with a capacity
// cut below zero, any critical case (as with a zero capacity).
bool IsHealthSystemCrashed(float criticalCaseCount, float totalHealthCareCapacity,
                           float healthCapacityEffect);
// Research at 1 or beyond.
bool IsResearchComplete(const EconomicalInfo& e);

} // namespace EconomyRules

} // namespace game
