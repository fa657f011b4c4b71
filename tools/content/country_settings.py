"""The economy settings: the shared CountrySettings (data/Data/CountrySettingsData.json, written by
build_content.py) and each country's own members (the `countrySettings` member of its CountryData,
written by tools/worlddata/build.py), which replace the shared ones for that country.

The shared settings pay money and adm in proportion to the country's levels (1 to 10). Taken as
they are, the poorest country earns a tenth of the richest one's money and adm while every price
is the same, so the country, not the play, decides the game. A country's own members therefore
narrow the incomes: the daily money is 100 × (A + B × level) instead of 100 × level and the daily
adm 10 × (A + B × level) instead of 10 × level (docs/content.md, "Balance by measurement").
"""

COUNTRY_SETTINGS = {
    "financeExpenceIncomeRatio": 0.3,
    "admIncomePerAdministrationLevel": 10,
    "moneyIncomePerEconomicalLevel": 100,
    "vaccineResearchCostPerLevel": 18000,
    "vaccineResearchLevelCount": 5,
    "healthCareCapacityUpgradeCost": 2000,
    "recoveryUpgradeCostPerLevel": 2500,
    "recoveryLevelCount": 5,
    "admToMoneyExchange": {"firstValue": 150, "secondValue": 1000},
    "moneyToAdmExchange": {"firstValue": 1500, "secondValue": 100},
}

# The narrowed incomes: level L earns as much as level (A + B × L) would with the shared numbers.
MONEY_LEVEL_BASE, MONEY_LEVEL_SLOPE = 4.0, 0.6
ADM_LEVEL_BASE, ADM_LEVEL_SLOPE = 4.0, 0.6


def _per_level(shared, level, base, slope):
    """The income per level that gives `shared × (base + slope × level)` a day at `level`, or
    None when that is the shared value."""
    if level <= 0:
        return None
    value = round(shared * (base + slope * level) / level, 2)
    return None if abs(value - shared) < 0.005 else value


def country_settings(stats):
    """The members of a country's own settings, from its CountryData stats (an empty dict when the
    shared settings fit it)."""
    out = {}
    money = _per_level(COUNTRY_SETTINGS["moneyIncomePerEconomicalLevel"], stats["economicalLevel"],
                       MONEY_LEVEL_BASE, MONEY_LEVEL_SLOPE)
    if money is not None:
        out["moneyIncomePerEconomicalLevel"] = money
    adm = _per_level(COUNTRY_SETTINGS["admIncomePerAdministrationLevel"], stats["administrationLevel"],
                     ADM_LEVEL_BASE, ADM_LEVEL_SLOPE)
    if adm is not None:
        out["admIncomePerAdministrationLevel"] = adm
    return out
