"""The difficulty rating of every country (`pandemiInfo.difficulty`, the coloured stripe of the country
selection), from what the balance measures: the careful player's (`sensible`) win rate over the five
difficulties, against the mean m of the featured countries (39.5 % in the issue-20 run of 30 seeds):

    EASY    rate >= m + 4
    MEDIUM  m - 4 < rate < m + 4
    HARD    m - 8 < rate <= m - 4
    INSANE  rate <= m - 8

Four points is about one standard error of a rate measured on 150 games, so a featured country is
rated off the middle only where the run tells it apart from the others.

- A featured country (docs/balance.md) is rated by its own rate: the mean of its five cells in the
  report's "`sensible` per country and difficulty" table. With each one aligned by its
  `spreadSpeedFactor` most of them are MEDIUM, and the levels no longer say which ones are easy
  (Japan, the richest, won 28.6 % of its games in that run, Afghanistan 47.2 %).
- Every other country keeps the shared start speeds. It is rated by the rate its mean level
  (administration, economy, health care) predicts: a line fitted on a run of the countries outside
  the featured list with a few seeds (tools/content/roster_win_rates.json, written by --roster-run).
  Twenty games of one country cannot tell bands four points apart; the line over 151 countries can,
  and it says that these countries are harder than the featured ones (a mean of 29 % against 39.5 %).
- Without that file the levels alone decide: EASY when the mean level is at least 8, MEDIUM from 6,
  HARD from 4, else INSANE (tools/worlddata/build.py, docs/content.md).

    python3 tools/content/country_ratings.py           # rewrites the ratings of data/Data/CountryData
    python3 tools/content/country_ratings.py --check   # exit 1 when a shipped rating is not the rule's
    outbreak-tool balance --countries LIST --seeds 4 --strategies sensible --json > roster.json
    python3 tools/content/country_ratings.py --roster-run roster.json   # rewrites roster_win_rates.json

Run it after regenerating docs/balance.md (tools/content/balance_report.py); the CTest
Content.CountryRatingsFollowTheBalance runs the check.
"""

import argparse
import functools
import glob
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RATINGS = ["EASY", "MEDIUM", "HARD", "INSANE"]  # CountryDifficulty 0..3
BAND_POINTS = 4.0
SENSIBLE_TABLE = "## `sensible` per country and difficulty"
ROSTER_RUN = os.path.join("tools", "content", "roster_win_rates.json")


def rating_from_levels(stats):
    """The rating from the three levels (1-10) alone."""
    mean = mean_level(stats)
    if mean >= 8.0:
        return 0
    if mean >= 6.0:
        return 1
    if mean >= 4.0:
        return 2
    return 3


def rating_from_win_rate(rate, mean):
    """The rating of a measured country from its win rate against the mean of the measured ones (%)."""
    if rate >= mean + BAND_POINTS:
        return 0
    if rate > mean - BAND_POINTS:
        return 1
    if rate > mean - 2 * BAND_POINTS:
        return 2
    return 3


def measured_win_rates(report):
    """{country id: win rate in %} of the careful player over the five difficulties, from the text of
    docs/balance.md (the mean of the country's cells as the report shows them); {} without the table."""
    start = report.find(SENSIBLE_TABLE)
    if start < 0:
        return {}
    section = report[start + len(SENSIBLE_TABLE):]
    end = section.find("\n## ")
    if end >= 0:
        section = section[:end]
    rates = {}
    for line in section.splitlines():
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2 or not re.fullmatch(r"[A-Z]{3}", cells[0]):
            continue
        percents = [re.match(r"(\d+(?:\.\d+)?) %", c) for c in cells[1:]]
        if None in percents:
            raise ValueError("a cell of %s in the sensible table is not a win rate: %s" % (cells[0], line))
        rates[cells[0]] = sum(float(p.group(1)) for p in percents) / len(percents)
    return rates


def mean_level(stats):
    return (stats["administrationLevel"] + stats["economicalLevel"] + stats["healthCareLevel"]) / 3.0


def level_line(roster, levels, featured=()):
    """(a, b) of the least-squares line rate % = a + b x mean level over the countries of a roster
    summary ({id: {"games", "wins"}}) whose mean level `levels` knows, the featured ones left out (they
    play at their own speeds); None with fewer than two levels."""
    points = [(levels[c], 100.0 * r["wins"] / r["games"]) for c, r in roster.items()
              if c in levels and c not in featured and r["games"]]
    if len({x for x, _ in points}) < 2:
        return None
    mx = sum(x for x, _ in points) / len(points)
    my = sum(y for _, y in points) / len(points)
    b = sum((x - mx) * (y - my) for x, y in points) / sum((x - mx) ** 2 for x, _ in points)
    return my - b * mx, b


def ratings_rule(report, roster=None, levels=None):
    """The rule for one report and roster summary: a function of (country id, stats) giving the rating."""
    rates = measured_win_rates(report)
    mean = sum(rates.values()) / len(rates) if rates else 0.0
    line = level_line(roster, levels or {}, rates) if roster and rates else None

    def rating(country_id, stats):
        if country_id in rates:
            return rating_from_win_rate(rates[country_id], mean)
        if line:
            return rating_from_win_rate(line[0] + line[1] * mean_level(stats), mean)
        return rating_from_levels(stats)

    return rating


def country_files(root):
    return sorted(glob.glob(os.path.join(root, "data", "Data", "CountryData", "*.json")))


@functools.lru_cache(maxsize=None)
def load_rule(root=ROOT):
    with open(os.path.join(root, "docs", "balance.md"), encoding="utf-8") as f:
        report = f.read()
    roster, levels = None, {}
    if os.path.exists(os.path.join(root, ROSTER_RUN)):
        with open(os.path.join(root, ROSTER_RUN), encoding="utf-8") as f:
            roster = json.load(f)["countries"]
        for path in country_files(root):
            with open(path, encoding="utf-8") as f:
                country = json.load(f)["country"]
            levels[country["_id"]] = mean_level(country["stats"])
    return ratings_rule(report, roster, levels)


def write_roster_run(paths, root=ROOT):
    """Sums the `sensible` cells of balance runs (JSON of outbreak-tool balance) per country into
    tools/content/roster_win_rates.json."""
    countries = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            run = json.load(f)
        for cell in run["cells"]:
            if cell["strategy"] != "sensible":
                continue
            c = countries.setdefault(cell["country"], {"games": 0, "wins": 0})
            c["games"] += cell["games"]
            c["wins"] += cell["wins"]
    doc = {"_note": "The careful player's games and wins over the five difficulties per country, from "
                    "outbreak-tool balance (written by tools/content/country_ratings.py --roster-run).",
           "strategy": "sensible", "countries": dict(sorted(countries.items()))}
    with open(os.path.join(root, ROSTER_RUN), "w", encoding="utf-8") as f:
        f.write(json.dumps(doc, indent=2) + "\n")
    return len(countries)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="only compare; exit 1 on a difference")
    parser.add_argument("--root", default=ROOT, help="the repository (docs/balance.md, data/)")
    parser.add_argument("--roster-run", nargs="+", metavar="RUNS_JSON",
                        help="write tools/content/roster_win_rates.json from balance runs, then rate")
    args = parser.parse_args(argv)
    if args.roster_run:
        print("%d countries in %s" % (write_roster_run(args.roster_run, args.root), ROSTER_RUN))
    rule = load_rule(args.root)
    wrong = []
    paths = country_files(args.root)
    for path in paths:
        with open(path, encoding="utf-8") as f:
            asset = json.load(f)
        country = asset["country"]
        want = rule(country["_id"], country["stats"])
        have = country["pandemiInfo"].get("difficulty", 0)
        if have == want:
            continue
        wrong.append("%s: %s, the rule says %s" % (country["_id"], RATINGS[have], RATINGS[want]))
        if not args.check:
            country["pandemiInfo"]["difficulty"] = want
            with open(path, "w", encoding="utf-8") as f:
                f.write(json.dumps(asset, indent=2, ensure_ascii=False) + "\n")
    if args.check:
        for line in wrong:
            print(line)
        print("%d of %d country ratings differ from the rule" % (len(wrong), len(paths)))
        return 1 if wrong or not paths else 0
    print("%d of %d country ratings rewritten" % (len(wrong), len(paths)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
