#!/usr/bin/env python3
"""A first-pass balance estimate of the shipped content, before the real autoplay tool exists.

It re-implements the day step of the player's country (growth curve, decisions' effects, deaths,
recoveries, critical cases, money and adm, the crash tests) in double precision, optionally with the
game events (--seeds N plays every cell N times with events drawn as the event manager draws them),
and plays two strategies on every featured country and difficulty:

- passive:  never does anything;
- sensible: switches measures on in a fixed order as hospitals fill up, off again when the wave has
            passed, buys capacity when the load is high, research from day 90, and sells spare adm;
            answers events with the answer of the best rough value (advertisements always ready).
  (passive answers every event with its first free answer.)

The numbers are only an estimate (float64 instead of float32, a heuristic player); the balance table in
docs/balance.md comes from `outbreak-tool balance`.

    python3 tools/content/estimate_balance.py [--data data] [--countries TUR,DEU] [--seeds N] [--verbose]
"""

import argparse
import json
import math
import os
import random
import sys

DIFFICULTIES = ["EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY"]
ORDER = ["dec01", "dec04", "dec02", "dec03", "dec12", "dec07", "dec05", "dec06", "dec09", "dec08", "dec10", "dec11"]


def load(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


class Game:
    def __init__(self, country, pandemic, economy, catalogue, difficulty):
        self.c = country
        self.p = pandemic
        self.e = economy
        pi = country["pandemiInfo"]
        st = country["stats"]
        d = st["demography"]
        self.crit = (d["adultRatio"] * pandemic["adultCriticalRatio"] + d["teenRatio"] * pandemic["teenCriticalRatio"]
                     + d["elderRatio"] * pandemic["elderCriticalRatio"])
        acs = pandemic["activeCountrySettings"]
        self.start_speed = acs["spreadStartSpeeds"][difficulty]
        self.end_speed = acs["spreadEndSpeed"]
        self.spread_day = acs["spreadDay"]
        self.death_factor = (1 - pandemic["deathRatePerHealthCareLevel"] * st["healthCareLevel"]) * self.crit * (
            pi.get("deathRatioPenalty", 0.5) + 1)
        self.recovery_penalty = pi.get("recoveryDayPenalty", 0)
        self.capacity = pi.get("defaultHealthCareCapacity", 1000.0)
        self.capacity_limit = pi.get("healthCareCapacityLimit", 75000.0)
        self.capacity_step = pi.get("healthCareCapacityUpgradeAmount", 1000.0)
        self.income = float(int(economy["moneyIncomePerEconomicalLevel"] * st["economicalLevel"]))
        self.expense = economy["financeExpenceIncomeRatio"] * self.income
        self.adm_income = economy["admIncomePerAdministrationLevel"] * st["administrationLevel"]
        by_id = {x["_id"]: x for x in catalogue}
        items = pi.get("decisionList") or [{"admDecisionId": f"dec{i:02d}"} for i in range(1, 13)]
        self.decisions = {}
        for item in items:
            base = dict(by_id[item["admDecisionId"]])
            if item.get("isOverride"):
                for k in ("pmEffect", "economicalEffect", "healthCapacityEffect", "admCost", "admReopenCost", "moneyCost"):
                    base[k] = item.get(k, 0.0)
            self.decisions[base["_id"]] = base
        self.on = set()
        self.on_before = set()
        self.money = 0.0
        self.adm = 0.0
        self.research = 0.0
        self.recovery_level = 0
        self.day = 0
        self.totals = [1.0]
        self.deaths = [0.0]
        self.critical = 0.0
        self.used = set()
        self.buffs = []
        self.last_event_day = None
        self.answered = set()

    def effect(self):
        pm = eco = cap = 0.0
        for did in self.on:
            d = self.decisions[did]
            if d["disablerDecisionId"] and d["disablerDecisionId"] in self.on:
                continue
            pm += d["pmEffect"]
            eco += d["economicalEffect"]
            cap += d["healthCapacityEffect"]
        for effect, amount, end in self.buffs:
            if self.day < end:
                if effect == 2:
                    pm += amount
                elif effect == 4:
                    cap += amount
        return pm, eco, cap

    def balance(self):
        return (self.effect()[1] + 1) * self.income - self.expense

    def switch_price(self, did):
        d = self.decisions[did]
        if did in self.on:
            return 0.0, 0.0
        if did in self.on_before:
            return d["admReopenCost"], 0.0
        return d["admCost"], d["moneyCost"]

    def toggle(self, did):
        adm, money = self.switch_price(did)
        self.adm -= adm
        self.money -= money
        if did in self.on:
            self.on.discard(did)
        else:
            self.on.add(did)
            self.used.add(did)
        self.on_before.add(did)

    def step(self):
        pm, _, _ = self.effect()
        self.money += self.balance()
        self.adm += self.adm_income
        self.day += 1
        rate = self.start_speed - (self.start_speed - self.end_speed) * min(self.day / self.spread_day, 1.0)
        a = self.totals[-1]
        inc = (pm + 1) * (a * rate)
        total = a + inc
        dead = self.deaths[-1] + inc * self.death_factor
        self.totals.append(total)
        self.deaths.append(dead)
        rec_day = self.p["minRecoveryDay"] - self.recovery_level + self.recovery_penalty
        old = self.day - rec_day
        recovered = 0.0 if old < 0 else self.totals[old] - self.deaths[old]
        self.critical = self.crit * ((total - dead) - recovered)

    def load(self):
        usable = self.capacity * (self.effect()[2] + 1)
        return self.critical / usable if usable > 0 else float("inf")

    def outcome(self):
        if self.money < 0:
            return "economy"
        if self.load() > 1:
            return "health"
        if self.research >= 1:
            return "win"
        return None


def sensible(g, verbose=False):
    e = g.e
    research_cost = e["vaccineResearchCostPerLevel"]
    upgrade_cost = e["healthCareCapacityUpgradeCost"]
    growth = g.totals[-1] / max(g.totals[-2], 1e-9) if len(g.totals) > 1 else 1.3
    projected = g.load() * growth ** 7
    reserve = max(3 * g.expense, 300.0)
    # Tighten as the hospitals fill; the order runs from cheap to drastic.
    if projected > 0.6:
        for did in ORDER:
            if did in g.on or did not in g.decisions:
                continue
            adm, money = g.switch_price(did)
            if adm <= g.adm and money <= g.money - reserve and g.balance() + g.income * g.decisions[did]["economicalEffect"] > -g.money / 20:
                g.toggle(did)
                if verbose:
                    print(f"  day {g.day}: on {did} (load {g.load():.2f}, projected {projected:.2f})")
                break
    # Relax once the wave is clearly over, most expensive for the economy first.
    elif projected < 0.3 and g.day > 0.6 * g.spread_day and growth < 1.02:
        worst = sorted((d for d in g.on), key=lambda x: g.decisions[x]["economicalEffect"])
        if worst:
            g.toggle(worst[0])
            if verbose:
                print(f"  day {g.day}: off {worst[0]}")
    # Money trouble: drop the dearest measure.
    if g.balance() < 0 and g.money < -10 * g.balance():
        worst = sorted((d for d in g.on), key=lambda x: g.decisions[x]["economicalEffect"])
        if worst:
            g.toggle(worst[0])
    if g.load() > 0.5 and g.capacity < g.capacity_limit and g.money >= upgrade_cost + reserve:
        g.money -= upgrade_cost
        g.capacity += g.capacity_step
    if g.day >= 90 and g.money >= research_cost + reserve and g.research < 1:
        g.money -= research_cost
        g.research += 1.0 / e["vaccineResearchLevelCount"]
    if g.day > 60 and g.load() < 0.5 and g.recovery_level < e["recoveryLevelCount"] and g.money >= e["recoveryUpgradeCostPerLevel"] + research_cost:
        g.money -= e["recoveryUpgradeCostPerLevel"]
        g.recovery_level += 1
    pair = e["admToMoneyExchange"]
    if g.adm > 600 + pair["firstValue"] and (g.load() < 0.3 or len(g.on) >= len(g.decisions) - 1):
        g.adm -= pair["firstValue"]
        g.money += pair["secondValue"]


class Events:
    """The event manager's draw: due days, the kind by the day's weights (divided by their Euclidean
    length), then a uniform pick that skips answered once-only events and early research events."""

    def __init__(self, events, manager, seed):
        self.events = events
        self.m = manager
        self.rng = random.Random(seed)

    def due(self, g):
        if g.last_event_day is None:
            return g.day >= self.m["firstEventInterval"]
        return g.day - g.last_event_day >= self.m["eventIntervalDay"]

    def draw(self, g):
        pairs = self.m["eventChansesDayPair"]
        index = 0
        for i, pair in enumerate(pairs):
            if pair["startDay"] < g.day:
                index = i
        w = pairs[index]["eventChanses"]
        n = math.sqrt(sum(x * x for x in w))
        r = self.rng.random()
        kind = len(w) - 1
        for i, x in enumerate(w):
            r -= x / n if n else float("nan")
            if not r > 0:
                kind = i
                break
        pool = [e for e in self.events if e["type"] == kind
                and (e["isRepeatable"] or e["_id"] not in g.answered)
                and (g.day >= 90 or not any(a["effect"] == 6 for a in e["decisions"]))]
        return self.rng.choice(pool) if pool else None


def answer_value(g, a):
    """A rough money value of an answer for the heuristic player; None when it cannot be paid."""
    money_per_adm = g.e["admToMoneyExchange"]["secondValue"] / g.e["admToMoneyExchange"]["firstValue"]
    upgrade_value = g.e["healthCareCapacityUpgradeCost"] / max(g.capacity_step, 1.0)
    effect, x = a["effect"], (a["effectPercentage"] if a["effect"] in (2, 4, 6) else a["effectCount"])
    days = a["buffDayCount"] if a["isEffectBuff"] else 0
    pressure = 0.5 + 4.0 * min(g.load(), 1.0)
    value = {0: 0.0, 1: -x * g.crit * 40.0 * pressure, 2: -x * days * 150.0 * pressure,
             3: x * upgrade_value, 4: x * g.capacity * upgrade_value * days / 20.0 * pressure, 5: 2500.0,
             6: x * g.e["vaccineResearchCostPerLevel"] * g.e["vaccineResearchLevelCount"], 7: x * money_per_adm,
             8: x}[effect]
    if a["cost"] == 2:
        if a["costAmount"] > g.adm:
            return None
        value -= a["costAmount"] * money_per_adm
    elif a["cost"] == 3:
        if a["costAmount"] > g.money:
            return None
        value -= a["costAmount"]
    return value


def answer(g, event, a):
    g.answered.add(event["_id"])
    g.last_event_day = g.day
    if a["cost"] == 2:
        g.adm -= a["costAmount"]
    elif a["cost"] == 3:
        g.money -= a["costAmount"]
    effect = a["effect"]
    x = a["effectPercentage"] if effect in (2, 4, 6) else a["effectCount"]
    if effect == 1:
        g.totals[-1] += x
    elif effect == 3:
        g.capacity += x
    elif effect == 5:
        g.recovery_level += 1
    elif effect == 6:
        g.research += x
    elif effect == 7:
        g.adm += x
    elif effect == 8:
        g.money += x
    if a["isEffectBuff"] and effect in (2, 4):
        g.buffs.append((effect, x, g.day + a["buffDayCount"]))


def play(g, strategy, verbose=False, days=400, events=None):
    while g.day < days:
        g.step()
        result = g.outcome()
        if result:
            return result, g.day
        if events and events.due(g):
            event = events.draw(g)
            if event:
                if strategy == "sensible":
                    options = [(answer_value(g, a), k) for k, a in enumerate(event["decisions"])]
                    options = [(v, k) for v, k in options if v is not None]
                    choice = max(options)[1] if options else 0
                else:
                    free = [k for k, a in enumerate(event["decisions"]) if a["cost"] == 0]
                    choice = free[0] if free else 0
                answer(g, event, event["decisions"][choice])
                result = g.outcome()
                if result:
                    return result, g.day
        if strategy == "sensible":
            sensible(g, verbose)
            result = g.outcome()
            if result:
                return result, g.day
    return "timeout", g.day


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--data", default=os.path.normpath(os.path.join(here, "..", "..", "data")))
    ap.add_argument("--countries", default="")
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--seeds", type=int, default=0, help="play each cell this many times with events (0: no events)")
    args = ap.parse_args()
    d = os.path.join(args.data, "Data")
    pandemic = load(os.path.join(d, "PandemiSettingsData.json"))["pandemiSettings"]
    economy = load(os.path.join(d, "CountrySettingsData.json"))["countrySettings"]
    catalogue = load(os.path.join(d, "AdmDecisionData.json"))["decisions"]
    event_list = load(os.path.join(d, "GameEventData.json"))["events"]
    manager = load(os.path.join(d, "GameEventManagerData.json"))
    featured_file = os.path.join(d, "FeaturedCountries.json")
    if args.countries:
        ids = args.countries.split(",")
    elif os.path.exists(featured_file):
        ids = load(featured_file)["featuredCountries"]
    else:
        print("no featured country list; pass --countries", file=sys.stderr)
        return 2
    overrides_file = os.path.join(here, "decision_overrides.json")
    overrides = load(overrides_file)["countries"] if os.path.exists(overrides_file) else {}
    runs = max(args.seeds, 1)
    print(f"country ({runs} run{'s' if runs > 1 else ''} per cell) " + " ".join(f"{x:>16}" for x in DIFFICULTIES))
    wins = [0] * 5
    won_days = [[] for _ in range(5)]
    passive_wins = 0
    games = 0
    for cid in ids:
        country = load(os.path.join(d, "CountryData", cid + ".json"))["country"]
        if cid in overrides and not country["pandemiInfo"].get("decisionList"):
            country["pandemiInfo"]["decisionList"] = overrides[cid]["decisionList"]
        cells = []
        for k in range(5):
            cell_wins = 0
            cell_days = []
            passive_days = []
            for seed in range(runs):
                events = Events(event_list, manager, seed * 1000 + k) if args.seeds else None
                presult, pday = play(Game(country, pandemic, economy, catalogue, k), "passive", events=events)
                passive_wins += presult == "win"
                passive_days.append(pday)
                events = Events(event_list, manager, seed * 1000 + k) if args.seeds else None
                if args.verbose:
                    print(f"{cid} {DIFFICULTIES[k]} run {seed}")
                result, day = play(Game(country, pandemic, economy, catalogue, k), "sensible", args.verbose,
                                   events=events)
                games += 1
                if result == "win":
                    cell_wins += 1
                    cell_days.append(day)
            wins[k] += cell_wins
            won_days[k] += cell_days
            median = sorted(cell_days)[len(cell_days) // 2] if cell_days else 0
            cells.append(f"{100 * cell_wins // runs:3d}%@{median:<3d}/p{max(passive_days):<3d}")
        print(f"{cid:7s} " + " ".join(f"{x:>16}" for x in cells))
    total = len(ids) * runs
    print("sensible wins by difficulty (%):", [round(100 * w / total) for w in wins],
          "| passive wins:", passive_wins, "of", 5 * total)
    medians = [sorted(x)[len(x) // 2] if x else 0 for x in won_days]
    print("median length of won games:", medians, "| shortest:", [min(x) if x else 0 for x in won_days],
          "| longest:", [max(x) if x else 0 for x in won_days])
    return 0


if __name__ == "__main__":
    sys.exit(main())
