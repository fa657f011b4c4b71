#!/usr/bin/env python3
"""Writes tools/content/decision_overrides.json: for the countries whose circumstances change what a
measure costs or achieves, the country's whole `decisionList` (the twelve catalogue decisions in
order, some with `isOverride` and their own six numbers). The world data script puts these lists
into the countries' CountryData assets; every other country keeps the default list.

    python3 tools/content/make_decision_overrides.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from decisions import DECISIONS  # noqa: E402

# Why each country differs, and the numbers that replace the catalogue's
# (pmEffect, economicalEffect, healthCapacityEffect, admCost, admReopenCost, moneyCost).
ISLAND_BORDERS = ("islands: closing the borders is easy to enforce and stops most new arrivals",
                  {"dec10": (-0.14, -0.08, 0.0, 300, 180, 0)})
TOURISM = ("tourism: closed borders and restaurants hit the economy harder",
           {"dec10": (-0.09, -0.13, 0.0, 390, 240, 0), "dec09": (-0.10, -0.12, 0.0, 270, 160, 0)})
OVERRIDES = {
    "NZL": ISLAND_BORDERS, "ISL": ISLAND_BORDERS, "AUS": ISLAND_BORDERS,
    "JPN": ("islands and the oldest population: borders work well, and shielding the elderly pays off most",
            {"dec10": (-0.14, -0.08, 0.0, 300, 180, 0), "dec12": (-0.05, -0.01, 0.12, 200, 100, 800)}),
    "ITA": ("an old population: shielding the elderly pays off most",
            {"dec12": (-0.05, -0.01, 0.12, 200, 100, 800)}),
    "GRC": TOURISM, "ESP": TOURISM, "THA": TOURISM, "EGY": TOURISM, "MEX": TOURISM,
    "KOR": ("a testing and tracing network already in place: both are cheaper and work better",
            {"dec02": (-0.10, -0.02, 0.0, 150, 70, 1000), "dec03": (-0.09, -0.01, 0.0, 160, 80, 400)}),
    "SWE": ("office work is largely digital: working from home costs the economy little",
            {"dec06": (-0.09, -0.03, 0.0, 210, 120, 0)}),
    "DEU": ("many hospital beds: postponing planned surgery frees more intensive care",
            {"dec04": (0.0, -0.03, 0.20, 150, 80, 0)}),
    "IND": ("a dense population and a large informal economy: a lockdown is harder to enforce and costs more",
            {"dec11": (-0.40, -0.68, 0.0, 750, 500, 0)}),
}


def decision_list(overrides):
    items = []
    for d in DECISIONS:
        item = {"admDecisionId": d["id"], "isOverride": False, "admDecisionTitle": d["title"]["en"]}
        if d["id"] in overrides:
            pm, eco, cap, adm, reopen, money = overrides[d["id"]]
            item.update(isOverride=True, pmEffect=pm, economicalEffect=eco, healthCapacityEffect=cap,
                        admCost=adm, admReopenCost=reopen, moneyCost=money)
        items.append(item)
    return items


def main():
    doc = {"_note": "Country id -> decisionList for that country's CountryData (pandemiInfo.decisionList).",
           "countries": {cid: {"why": why, "decisionList": decision_list(o)} for cid, (why, o) in sorted(OVERRIDES.items())}}
    out = os.path.join(HERE, "decision_overrides.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")
    print(out)


if __name__ == "__main__":
    main()
