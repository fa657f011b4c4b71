#!/usr/bin/env python3
"""The balance report's quick check fails a run where the passive player wins or the careful player
loses most EASY games, passes a sound one, and the report marks each target met or missed."""

import json
import os
import subprocess
import sys
import tempfile

here = os.path.dirname(os.path.abspath(__file__))
script = os.path.join(here, "..", "..", "tools", "content", "balance_report.py")


def cell(country, difficulty, strategy, wins, games, health=None, late=0, win_day=150.0):
    health = games - wins if health is None else health
    return {"country": country, "difficulty": difficulty, "strategy": strategy, "games": games, "wins": wins,
            "winRate": wins / games, "medianWinDay": win_day if wins else None, "medianLossDay": 40.0,
            "lossesAfterDay90": late, "outcomes": {"VaccineResearchCompleted": wins, "HealthSystemCrashed": health,
                                                   "EconomicalSystemCrashed": games - wins - health, "none": 0}}


def run(cells, *extra):
    doc = {"seeds": 2, "countries": ["AAA", "BBB"], "cells": cells, "answers": [
        {"answer": "e1:0", "offered": 3, "chosen": 3, "chosenInWins": 2},
        {"answer": "e1:1", "offered": 3, "chosen": 0, "chosenInWins": 0}],
        "events": {"shown": 3, "repeatsWithin30Days": 0, "gamesWithRepeat": 0}}
    with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
        json.dump(doc, f)
    try:
        return subprocess.run([sys.executable, script, *extra, f.name], capture_output=True, text=True)
    finally:
        os.unlink(f.name)


failures = []
sound = [cell("AAA", "EASY", "passive", 0, 2), cell("BBB", "EASY", "passive", 0, 2),
         cell("AAA", "EASY", "sensible", 2, 2), cell("BBB", "EASY", "sensible", 1, 2)]
cases = [
    ("sound run", sound, 0, ""),
    ("passive wins", [cell("AAA", "EASY", "passive", 1, 2)] + sound[1:], 1, "passive won 1 of 4"),
    ("sensible loses EASY", sound[:2] + [cell("AAA", "EASY", "sensible", 0, 2), cell("BBB", "EASY", "sensible", 1, 2)],
     1, "sensible won only 25 %"),
]
for name, cells, code, message in cases:
    r = run(cells, "--check")
    if r.returncode != code or message not in r.stderr:
        failures.append(f"{name}: exit {r.returncode}, stderr {r.stderr!r}")

report = run(sound).stdout
for expected in ["| `passive` loses every game | 0 wins in 4 games | met |",
                 "| `sensible` wins `EASY` 75–90 % | 75.0 % (3 of 4) | met |",
                 "| every answer given in some game | 1 of 2 | missed |",
                 "never given: 1 (e1:1)"]:
    if expected not in report:
        failures.append("report lacks: " + expected)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
