"""The economy settings: the shared CountrySettings (data/Data/CountrySettingsData.json, written by
build_content.py) and each country's own members (the `countrySettings` member of its CountryData,
written by tools/worlddata/build.py), which replace the shared ones for that country.

The shared settings pay money and adm in proportion to the country's levels (1 to 10). Taken as
they are, the poorest country earns a tenth of the richest one's money and adm while every price
is the same, so the country, not the play, decides the game. A country's own members therefore
narrow the incomes: the daily money is 100 × (A + B × level) instead of 100 × level and the daily
adm 10 × (A + B × level) instead of 10 × level (docs/content.md, "Balance by measurement").

A capacity upgrade adds the country's own `healthCareCapacityUpgradeAmount` (300 beds in the
poorest countries, 3 500 in Japan) for one shared price, so a bed costs a poor country ten times what
it costs a rich one. A country whose upgrade is smaller than the reference pays in proportion (the
same for a bed as the reference country); a larger upgrade keeps the shared price, since a dearer
one would be out of reach of the money a wave leaves.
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

# How much faster (above 1) or slower the player's epidemic starts in a featured country
# (`pandemiInfo.spreadSpeedFactor`, multiplying the shared start speed of every difficulty). Measured,
# not guessed: with the shared speeds every country has its own start speed above which the careful
# player (`sensible`) loses, from 0.59 (Ethiopia: little adm for the measures, long recoveries) to
# 1.19 (Japan: the most adm, capacity and money). Each factor is that country's measured speed
# divided by the middle one (0.80, the United States, Britain, Turkey and Colombia need none), so
# every featured country is lost at the same shared speed and the difficulty, not the country,
# decides the game (docs/content.md, "Balance by measurement"). Countries outside the featured
# list keep the shared speeds.
SPREAD_SPEED_FACTORS = {
    "DEU": 1.03, "FRA": 1.02, "JPN": 1.48, "AUS": 1.27, "BRA": 0.97, "CHN": 0.96, "MEX": 0.97,
    "IRN": 1.07, "IND": 0.82, "ZAF": 0.94, "EGY": 1.03, "IDN": 0.97, "PAK": 0.92, "NGA": 0.85,
    "ETH": 0.74, "COD": 0.86, "AFG": 0.79, "TZA": 0.91,
}


def spread_speed_factor(country_id):
    """The country's `spreadSpeedFactor`, or None when it keeps the shared start speeds."""
    return SPREAD_SPEED_FACTORS.get(country_id)


# The narrowed incomes: level L earns as much as level (A + B × L) would with the shared numbers.
MONEY_LEVEL_BASE, MONEY_LEVEL_SLOPE = 6.0, 0.4
ADM_LEVEL_BASE, ADM_LEVEL_SLOPE = 6.0, 0.4
# The upgrade amount that costs the shared upgrade price; other amounts cost in proportion.
CAPACITY_REFERENCE_AMOUNT = 1500.0


def _per_level(shared, level, base, slope):
    """The income per level that gives `shared × (base + slope × level)` a day at `level`, or
    None when that is the shared value."""
    if level <= 0:
        return None
    value = round(shared * (base + slope * level) / level, 2)
    return None if abs(value - shared) < 0.005 else value


def country_settings(stats, pandemi_info=None):
    """The members of a country's own settings, from its CountryData stats and pandemic info (an
    empty dict when the shared settings fit it)."""
    out = {}
    amount = (pandemi_info or {}).get("healthCareCapacityUpgradeAmount")
    if amount:
        price = round(COUNTRY_SETTINGS["healthCareCapacityUpgradeCost"] * amount / CAPACITY_REFERENCE_AMOUNT / 50) * 50
        if price < COUNTRY_SETTINGS["healthCareCapacityUpgradeCost"]:
            out["healthCareCapacityUpgradeCost"] = max(price, 50)
    money = _per_level(COUNTRY_SETTINGS["moneyIncomePerEconomicalLevel"], stats["economicalLevel"],
                       MONEY_LEVEL_BASE, MONEY_LEVEL_SLOPE)
    if money is not None:
        out["moneyIncomePerEconomicalLevel"] = money
    adm = _per_level(COUNTRY_SETTINGS["admIncomePerAdministrationLevel"], stats["administrationLevel"],
                     ADM_LEVEL_BASE, ADM_LEVEL_SLOPE)
    if adm is not None:
        out["admIncomePerAdministrationLevel"] = adm
    return out


def main():
    """Rewrites the `countrySettings` member and `pandemiInfo.spreadSpeedFactor` of every
    data/Data/CountryData file from its stats and the table above, leaving the rest of the file as
    it is (tools/worlddata/build.py writes the same members when it builds the files from the
    sources)."""
    import glob
    import json
    import os

    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    for path in sorted(glob.glob(os.path.join(root, "data", "Data", "CountryData", "*.json"))):
        with open(path, encoding="utf-8") as f:
            asset = json.load(f)
        country = asset["country"]
        country.pop("countrySettings", None)
        own = country_settings(country["stats"], country.get("pandemiInfo"))
        if own:
            country["countrySettings"] = own
        country["pandemiInfo"].pop("spreadSpeedFactor", None)
        factor = spread_speed_factor(country["_id"])
        if factor is not None:
            country["pandemiInfo"]["spreadSpeedFactor"] = factor
        with open(path, "w", encoding="utf-8") as f:
            f.write(json.dumps(asset, indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
