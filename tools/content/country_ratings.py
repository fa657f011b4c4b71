"""The difficulty rating of every country (`pandemiInfo.difficulty`, the coloured stripe of the country
selection), from what the balance measures.

A country the balance run plays (the featured ones, docs/balance.md) is rated by the careful player's
(`sensible`) win rate over the five difficulties, the mean of its five cells in the report's
"`sensible` per country and difficulty" table, against the mean of all the measured countries
(m, 39.5 % in the issue-20 run of 30 seeds):

    EASY    rate >= m + 4
    MEDIUM  m - 4 < rate < m + 4
    HARD    m - 8 < rate <= m - 4
    INSANE  rate <= m - 8

Four points is about one standard error of a rate measured on 150 games, so a country is rated off
the middle only where the run tells it apart from the others. With every featured country aligned by
its `spreadSpeedFactor` most of them are MEDIUM; the levels no longer say which ones are easy (Japan,
the richest, is the hardest to win: it won 28.6 % of its games in that run, Afghanistan 47.2 %).

A country the run does not play keeps the shared start speeds, where its levels decide its game (the
measured speed at which the careful player loses runs from 0.59 for Ethiopia to 1.19 for Japan, in
the order of their levels): it is rated by the mean m of its administration, economy and health-care
levels, EASY when m >= 8, MEDIUM when m >= 6, HARD when m >= 4, else INSANE (docs/content.md).

    python3 tools/content/country_ratings.py           # rewrites the ratings of data/Data/CountryData
    python3 tools/content/country_ratings.py --check   # exit 1 when a shipped rating is not the rule's

Run it after regenerating docs/balance.md (tools/content/balance_report.py); the CTest
Content.CountryRatingsFollowTheBalance runs the check.
"""

import argparse
import glob
import json
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RATINGS = ["EASY", "MEDIUM", "HARD", "INSANE"]  # CountryDifficulty 0..3
BAND_POINTS = 4.0
SENSIBLE_TABLE = "## `sensible` per country and difficulty"


def rating_from_levels(stats):
    """The rating of an unmeasured country from its three levels (1-10)."""
    mean = (stats["administrationLevel"] + stats["economicalLevel"] + stats["healthCareLevel"]) / 3.0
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


def ratings_rule(report):
    """The rule for one report: a function of (country id, stats) giving the rating."""
    rates = measured_win_rates(report)
    mean = sum(rates.values()) / len(rates) if rates else 0.0

    def rating(country_id, stats):
        if country_id in rates:
            return rating_from_win_rate(rates[country_id], mean)
        return rating_from_levels(stats)

    return rating


def load_rule(root=ROOT):
    with open(os.path.join(root, "docs", "balance.md"), encoding="utf-8") as f:
        return ratings_rule(f.read())


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="only compare; exit 1 on a difference")
    parser.add_argument("--root", default=ROOT, help="the repository (docs/balance.md, data/)")
    args = parser.parse_args(argv)
    rule = load_rule(args.root)
    wrong = []
    paths = sorted(glob.glob(os.path.join(args.root, "data", "Data", "CountryData", "*.json")))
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
