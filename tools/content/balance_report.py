"""Writes docs/balance.md from the JSON of `outbreak-tool balance --json`, or checks a run against
gross regressions.

    outbreak-tool balance --seeds 30 --strategies passive,sensible,expert --jobs 4 --json > runs.json
    python3 tools/content/balance_report.py runs.json > docs/balance.md

    python3 tools/content/balance_report.py --check runs.json   # exit 1 on a gross regression
    python3 tools/content/balance_report.py --check --run build/asan/outbreak-tool --data data
        # plays a quick matrix (2 seeds, EASY, passive and sensible) and checks it (CTest)

The report lists the balance targets with the measured figures (met or missed), the win rates per
difficulty and strategy, the per-country x difficulty table of each strategy, the loss causes and
days, and the event answers (never given, never given in a won game, repeats). Several JSON files
may be given (for example one run per strategy); their games are added up.
"""

import argparse
import json
import subprocess
import sys
import tempfile

DIFFICULTIES = ["EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY"]
SENSIBLE_BANDS = {"EASY": (75, 90), "MEDIUM": (55, 70), "HARD": (35, 50), "INSANE": (10, 25), "DOOMSDAY": (1, 5)}
WIN_DAY_BAND = (110, 260)


def load(paths):
    """The runs' cells (country x difficulty x strategy), added up, and their answers and events."""
    cells, answers, events, seeds, countries = {}, {}, {"shown": 0, "repeatsWithin30Days": 0,
                                                         "gamesWithRepeat": 0}, set(), []
    for path in paths:
        with open(path, encoding="utf-8") as f:
            run = json.load(f)
        seeds.add(run.get("seeds", 0))
        for c in run["countries"]:
            if c not in countries:
                countries.append(c)
        for row in run["cells"]:
            key = (row["country"], row["difficulty"], row["strategy"])
            if row["games"] == 0:
                continue
            cells[key] = row
        for a in run["answers"]:
            use = answers.setdefault(a["answer"], {"offered": 0, "chosen": 0, "chosenInWins": 0})
            for k in use:
                use[k] += a[k]
        for k in events:
            events[k] += run["events"].get(k, 0)
    return cells, answers, events, sorted(seeds), countries


def total(cells, difficulty=None, strategy=None, country=None):
    """Games, wins, health crashes, economy crashes and losses after day 90 of the matching cells."""
    out = {"games": 0, "wins": 0, "health": 0, "money": 0, "late": 0}
    for (c, d, s), row in cells.items():
        if (difficulty and d != difficulty) or (strategy and s != strategy) or (country and c != country):
            continue
        out["games"] += row["games"]
        out["wins"] += row["wins"]
        out["health"] += row["outcomes"]["HealthSystemCrashed"]
        out["money"] += row["outcomes"]["EconomicalSystemCrashed"]
        out["late"] += row["lossesAfterDay90"]
    return out


def rate(t):
    return 100.0 * t["wins"] / t["games"] if t["games"] else None


def pct(value):
    return "-" if value is None else f"{value:.1f} %"


def targets(cells, answers, events, countries):
    """(target, measured, met) rows; met is None when the run did not play what the target needs."""
    rows = []
    strategies = {s for (_, _, s) in cells}
    if "passive" in strategies:
        t = total(cells, strategy="passive")
        rows.append(("`passive` loses every game", f"{t['wins']} wins in {t['games']} games", t["wins"] == 0))
    if "sensible" in strategies:
        for d, (lo, hi) in SENSIBLE_BANDS.items():
            t = total(cells, d, "sensible")
            r = rate(t)
            rows.append((f"`sensible` wins `{d}` {lo}–{hi} %", f"{pct(r)} ({t['wins']} of {t['games']})",
                         None if r is None else lo <= r <= hi))
    if {"sensible", "expert"} <= strategies:
        for d in ("HARD", "INSANE"):
            s, e = rate(total(cells, d, "sensible")), rate(total(cells, d, "expert"))
            ok = None if s is None or e is None else e - s >= 15
            rows.append((f"`expert` wins `{d}` ≥ 15 points more than `sensible`",
                         f"{pct(e)} against {pct(s)}" if ok is not None else "-", ok))
    if "sensible" in strategies:
        easy = {c: rate(total(cells, "EASY", "sensible", c)) for c in countries}
        easy = {c: r for c, r in easy.items() if r is not None}
        if easy:
            low = sorted(c for c, r in easy.items() if r < 40)
            worst = min(easy, key=easy.get)
            rows.append(("every featured country won on `EASY` ≥ 40 % by `sensible`",
                         f"lowest {worst} {easy[worst]:.0f} %" + (f"; under 40 %: {' '.join(low)}" if low else ""),
                         not low))
        for d in ("MEDIUM", "HARD"):
            by = {c: rate(total(cells, d, "sensible", c)) for c in countries}
            by = {c: r for c, r in by.items() if r is not None}
            if by:
                best, worst = max(by, key=by.get), min(by, key=by.get)
                spread = by[best] - by[worst]
                rows.append((f"`{d}`: best and worst country within 50 points",
                             f"{best} {by[best]:.0f} %, {worst} {by[worst]:.0f} %: {spread:.0f} points", spread <= 50))
    if "expert" in strategies:
        won = sorted(c for c in countries if total(cells, "DOOMSDAY", "expert", c)["wins"] > 0)
        if total(cells, "DOOMSDAY", "expert")["games"]:
            rows.append(("`DOOMSDAY` won with ≥ 8 countries by `expert`", f"{len(won)} ({' '.join(won)})",
                         len(won) >= 8))
    if "sensible" in strategies:
        money = losses = 0
        for d in ("MEDIUM", "HARD", "INSANE"):
            t = total(cells, d, "sensible")
            money += t["money"]
            losses += t["health"] + t["money"]
        if losses:
            rows.append(("≥ 15 % of `sensible` losses on `MEDIUM`–`INSANE` are economy crashes",
                         f"{100.0 * money / losses:.1f} % ({money} of {losses})", money >= 0.15 * losses))
        t = total(cells, strategy="sensible")
        losses = t["health"] + t["money"]
        if losses:
            rows.append(("≥ 20 % of `sensible` losses come after day 90",
                         f"{100.0 * t['late'] / losses:.1f} % ({t['late']} of {losses})", t["late"] >= 0.2 * losses))
        days = {c: cells[(c, "EASY", "sensible")]["medianWinDay"] for c in countries
                if (c, "EASY", "sensible") in cells and cells[(c, "EASY", "sensible")]["medianWinDay"] is not None}
        if days:
            out = sorted(c for c, v in days.items() if not WIN_DAY_BAND[0] <= v <= WIN_DAY_BAND[1])
            lo, hi = min(days.values()), max(days.values())
            rows.append((f"median winning day of every country on `EASY` in {WIN_DAY_BAND[0]}–{WIN_DAY_BAND[1]}",
                         f"{lo:.0f}–{hi:.0f}" + (f"; outside: {' '.join(out)}" if out else "")
                         + (f"; no win: {len(countries) - len(days)}" if len(days) < len(countries) else ""),
                         not out and len(days) == len(countries)))
    if answers:
        never = sorted(a for a, u in answers.items() if u["chosen"] == 0)
        never_won = sorted(a for a, u in answers.items() if u["chosenInWins"] == 0)
        rows.append(("every answer given in some game", f"{len(answers) - len(never)} of {len(answers)}", not never))
        rows.append(("every answer given in some won game", f"{len(answers) - len(never_won)} of {len(answers)}",
                     not never_won))
    rows.append(("no event again within 30 days", f"{events['repeatsWithin30Days']} repeats",
                 events["repeatsWithin30Days"] == 0))
    return rows


def strategy_table(cells, strategy, countries):
    lines = ["| country | " + " | ".join(DIFFICULTIES) + " |", "|---|" + "---|" * len(DIFFICULTIES)]
    for c in countries:
        row = []
        for d in DIFFICULTIES:
            cell = cells.get((c, d, strategy))
            if not cell:
                row.append("")
                continue
            day = cell["medianWinDay"]
            row.append(f"{100.0 * cell['winRate']:.0f} %" + (f" (d{day:.0f})" if day is not None else ""))
        lines.append(f"| {c} | " + " | ".join(row) + " |")
    return "\n".join(lines)


def report(paths, command):
    cells, answers, events, seeds, countries = load(paths)
    strategies = []
    for (_, _, s) in cells:
        if s not in strategies:
            strategies.append(s)
    out = ["# Balance", "",
           "Generated by `tools/content/balance_report.py` from `outbreak-tool balance --json` (a Release build "
           "of the tool, the shipped data, the game scene's one assembly); regenerate it whenever the content "
           "changes:", "", "    " + command, "",
           f"Seeds per cell: {', '.join(str(s) for s in seeds)}; countries: {' '.join(countries)}.", "",
           "## Targets", "", "| target | measured | |", "|---|---|---|"]
    for name, measured, ok in targets(cells, answers, events, countries):
        out.append(f"| {name} | {measured} | {'-' if ok is None else ('met' if ok else 'missed')} |")
    out += ["", "## Win rate per difficulty and strategy", "",
            "| difficulty | " + " | ".join(f"`{s}`" for s in strategies) + " |", "|---|" + "---|" * len(strategies)]
    for d in DIFFICULTIES:
        out.append(f"| {d} | " + " | ".join(
            f"{pct(rate(total(cells, d, s)))} of {total(cells, d, s)['games']}" for s in strategies) + " |")
    out += ["", "## Losses: cause and day", "",
            "| difficulty | strategy | losses | health crash | economy crash | after day 90 | median loss day |",
            "|---|---|---|---|---|---|---|"]
    for d in DIFFICULTIES:
        for s in strategies:
            t = total(cells, d, s)
            losses = t["health"] + t["money"]
            days = sorted(row["medianLossDay"] for (c, dd, ss), row in cells.items()
                          if dd == d and ss == s and row["medianLossDay"] is not None)
            med = days[len(days) // 2] if days else None
            out.append(f"| {d} | {s} | {losses} | {t['health']} | {t['money']} | {t['late']} | "
                       f"{'-' if med is None else f'{med:.0f}'} |")
    out += ["", "(The median loss day is the median of the countries' medians.)"]
    for s in strategies:
        out += ["", f"## `{s}` per country and difficulty", "",
                "Win rate, and the median day of the won games in brackets.", "", strategy_table(cells, s, countries)]
    never = [a for a, u in answers.items() if u["chosen"] == 0]
    never_won = [a for a, u in answers.items() if u["chosenInWins"] == 0 and u["chosen"] > 0]
    out += ["", "## Event answers", "",
            f"Events shown: {events['shown']}; an event given again within 30 days: {events['repeatsWithin30Days']} "
            f"times in {events['gamesWithRepeat']} games.", "",
            f"Answers: {len(answers)}; never given: {len(never)}" + (f" ({' '.join(sorted(never))})" if never else "")
            + f"; given, but never in a won game: {len(never_won)}"
            + (f" ({' '.join(sorted(never_won))})" if never_won else "") + "."]
    return "\n".join(out) + "\n"


def check(paths):
    """Gross regressions only: a few seeds cannot show the bands."""
    cells, _, _, _, _ = load(paths)
    problems = []
    passive = total(cells, strategy="passive")
    if passive["wins"]:
        problems.append(f"passive won {passive['wins']} of {passive['games']} games")
    easy = total(cells, "EASY", "sensible")
    if easy["games"] and rate(easy) < 50:
        problems.append(f"sensible won only {rate(easy):.0f} % of EASY ({easy['wins']} of {easy['games']})")
    for p in problems:
        print("balance regression: " + p, file=sys.stderr)
    return 1 if problems else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("runs", nargs="*", help="JSON files written by outbreak-tool balance --json")
    ap.add_argument("--run", metavar="TOOL", help="play the quick matrix with this outbreak-tool first")
    ap.add_argument("--data", help="the data folder for --run")
    ap.add_argument("--jobs", type=int, default=4, help="games at the same time for --run")
    ap.add_argument("--check", action="store_true", help="exit 1 on a gross regression instead of writing")
    ap.add_argument("--command", default="outbreak-tool balance --seeds 30 --strategies passive,sensible,expert "
                                        "--json > runs.json && python3 tools/content/balance_report.py runs.json",
                    help="the command shown in the report")
    args = ap.parse_args()
    if args.run:
        command = [args.run, "balance", "--json", "--seeds", "2", "--difficulties", "EASY", "--strategies",
                   "passive,sensible", "--jobs", str(args.jobs)] + (["--data", args.data] if args.data else [])
        played = subprocess.run(command, capture_output=True, text=True)
        if played.returncode != 0:
            print(f"balance run failed ({played.returncode}): {played.stderr.strip()}", file=sys.stderr)
            return 1
        with tempfile.NamedTemporaryFile("w", suffix=".json") as f:
            f.write(played.stdout)
            f.flush()
            return check(args.runs + [f.name]) if args.check else write_report(args.runs + [f.name], args.command)
    if not args.runs:
        ap.error("no JSON file and no --run")
    if args.check:
        return check(args.runs)
    return write_report(args.runs, args.command)


def write_report(paths, command):
    sys.stdout.write(report(paths, command))
    return 0


if __name__ == "__main__":
    sys.exit(main())
