#!/usr/bin/env python3
"""The country ratings follow the balance: the rule's bands, the win rates read back from a report that
balance_report.py wrote, and the shipped country files checked against the rule and docs/balance.md
(a changed rating fails the check)."""

import json
import os
import shutil
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.normpath(os.path.join(here, "..", ".."))
tools = os.path.join(root, "tools", "content")
sys.path.insert(0, tools)
import country_ratings  # noqa: E402

failures = []


def expect(what, got, want):
    if got != want:
        failures.append(f"{what}: got {got!r}, want {want!r}")


# The bands around the mean of the measured countries (here 40 %), and the levels of the others.
for rate, want in [(55.0, "EASY"), (44.0, "EASY"), (43.9, "MEDIUM"), (40.0, "MEDIUM"), (36.1, "MEDIUM"),
                   (36.0, "HARD"), (32.1, "HARD"), (32.0, "INSANE"), (0.0, "INSANE")]:
    expect(f"win rate {rate} against 40", country_ratings.RATINGS[country_ratings.rating_from_win_rate(rate, 40.0)],
           want)
for levels, want in [((10, 9, 9), "EASY"), ((8, 8, 8), "EASY"), ((8, 8, 7), "MEDIUM"), ((6, 6, 6), "MEDIUM"),
                     ((5, 4, 3), "HARD"), ((4, 4, 3), "INSANE"), ((1, 3, 2), "INSANE")]:
    stats = dict(zip(("administrationLevel", "economicalLevel", "healthCareLevel"), levels))
    expect(f"levels {levels}", country_ratings.RATINGS[country_ratings.rating_from_levels(stats)], want)


# A report written by balance_report.py reads back as the games won: AAA 90 %, BBB 50 %, CCC 10 % on
# every difficulty (mean 50); DDD, not in the run, goes by its levels.
def cell(country, difficulty, wins, games=10):
    return {"country": country, "difficulty": difficulty, "strategy": "sensible", "games": games, "wins": wins,
            "winRate": wins / games, "medianWinDay": 150.0 if wins else None, "medianLossDay": 40.0,
            "lossesAfterDay90": 0, "outcomes": {"VaccineResearchCompleted": wins, "HealthSystemCrashed": games - wins,
                                                "EconomicalSystemCrashed": 0, "none": 0}}


wins = {"AAA": 9, "BBB": 5, "CCC": 1}
run = {"seeds": 10, "countries": list(wins), "answers": [], "events": {"shown": 0, "repeatsWithin30Days": 0,
                                                                     "gamesWithRepeat": 0},
       "cells": [cell(c, d, w) for c, w in wins.items() for d in ("EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY")]}
with tempfile.TemporaryDirectory() as tmp:
    path = os.path.join(tmp, "runs.json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(run, f)
    report = subprocess.run([sys.executable, os.path.join(tools, "balance_report.py"), path], capture_output=True,
                            text=True, check=True).stdout
expect("rates read from the report", country_ratings.measured_win_rates(report),
       {"AAA": 90.0, "BBB": 50.0, "CCC": 10.0})
rule = country_ratings.ratings_rule(report)
rich = {"administrationLevel": 9, "economicalLevel": 9, "healthCareLevel": 9}
poor = {"administrationLevel": 2, "economicalLevel": 2, "healthCareLevel": 2}
expect("measured AAA", rule("AAA", poor), 0)
expect("measured BBB", rule("BBB", rich), 1)
expect("measured CCC", rule("CCC", rich), 3)
expect("unmeasured DDD, without a roster run: by its levels", rule("DDD", poor), 3)
expect("a report without the table", country_ratings.measured_win_rates("# Balance\n"), {})

# With a roster run, an unmeasured country is rated by the rate its mean level predicts on the line
# through the run's countries (20 % + 5 points a level here); the featured AAA is left out of the fit.
roster = {"EEE": {"games": 20, "wins": 6}, "FFF": {"games": 20, "wins": 10}, "GGG": {"games": 20, "wins": 14},
          "AAA": {"games": 20, "wins": 0}}
levels = {"EEE": 2.0, "FFF": 6.0, "GGG": 10.0, "AAA": 6.0}
expect("the line", country_ratings.level_line(roster, levels, {"AAA"}), (20.0, 5.0))
rule = country_ratings.ratings_rule(report, roster, levels)
# Bands around the mean of 50: EASY from 54 %, HARD at 46 % or below, INSANE at 42 % or below.
for levels_of_ddd, predicted, want in [((10, 10, 10), 70.0, 0), ((7, 7, 6), 53.3, 1), ((6, 5, 5), 46.7, 1),
                                       ((5, 5, 5), 45.0, 2), ((4, 4, 5), 41.7, 3), ((2, 2, 2), 30.0, 3)]:
    stats = dict(zip(("administrationLevel", "economicalLevel", "healthCareLevel"), levels_of_ddd))
    expect(f"unmeasured at levels {levels_of_ddd} (predicted {predicted} %)", rule("DDD", stats), want)
expect("a measured country keeps its own rate", rule("AAA", poor), 0)

# The shipped files agree with the rule and docs/balance.md; a rating changed by hand fails the check.
script = os.path.join(tools, "country_ratings.py")
shipped = subprocess.run([sys.executable, script, "--check"], capture_output=True, text=True)
if shipped.returncode != 0:
    failures.append("the shipped ratings differ from the rule:\n" + shipped.stdout)
with tempfile.TemporaryDirectory() as tmp:
    shutil.copytree(os.path.join(root, "data", "Data", "CountryData"), os.path.join(tmp, "data", "Data", "CountryData"))
    os.makedirs(os.path.join(tmp, "docs"))
    shutil.copy(os.path.join(root, "docs", "balance.md"), os.path.join(tmp, "docs"))
    os.makedirs(os.path.join(tmp, "tools", "content"))
    shutil.copy(os.path.join(root, country_ratings.ROSTER_RUN), os.path.join(tmp, "tools", "content"))
    unchanged = subprocess.run([sys.executable, script, "--check", "--root", tmp], capture_output=True, text=True)
    expect("the copy as shipped", unchanged.returncode, 0)
    japan = os.path.join(tmp, "data", "Data", "CountryData", "JPN.json")
    with open(japan, encoding="utf-8") as f:
        asset = json.load(f)
    asset["country"]["pandemiInfo"]["difficulty"] = 0
    with open(japan, "w", encoding="utf-8") as f:
        json.dump(asset, f)
    changed = subprocess.run([sys.executable, script, "--check", "--root", tmp], capture_output=True, text=True)
    if changed.returncode != 1 or "JPN: EASY" not in changed.stdout:
        failures.append(f"a wrong rating passed the check: exit {changed.returncode}, {changed.stdout!r}")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
