"""Plays the autoplay matrix like `outbreak-tool balance` (the same games: seeds 1..N of every
country x difficulty x strategy) and checks what the balance table does not show: how long the won
games last, and which decisions and which answer cost and effect types the won games use.

    python3 tools/content/balance_check.py --tool build/rel/outbreak-tool --seeds 10 \
        --strategies sensible,passive --jobs 2 [--out runs.jsonl] [--load runs.jsonl]

Every game is one `outbreak-tool autoplay` process; --out keeps the JSON lines, --load reads them
back instead of playing.
"""

import argparse
import collections
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
DIFFICULTIES = ["EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY"]
WIN = "VaccineResearchCompleted"
COSTS = ["NONE", "AD", "ADM", "MONEY"]
EFFECTS = ["NONE", "CASE_INCREMENT", "CASE_INCREMENT_PERCENTAGE", "HEALTHCARE_CAPACITY_INCREMENT",
           "HEALTHCARE_CAPACITY_PERCENTAGE", "HEALTCARE_RECOVERY_LEVEL", "VACCINE_RESEARCH_PERCENTAGE", "ADM", "MONEY"]


def featured():
    with open(os.path.join(ROOT, "data", "Data", "FeaturedCountries.json"), encoding="utf-8") as f:
        return json.load(f)["featuredCountries"]


def decision_ids():
    with open(os.path.join(ROOT, "data", "Data", "AdmDecisionData.json"), encoding="utf-8") as f:
        data = json.load(f)
    items = data.get("decisions", data) if isinstance(data, dict) else data
    return [d["_id"] for d in items]


def play(tool, data, job):
    country, difficulty, strategy, seed = job
    cmd = [tool, "autoplay", "--country", country, "--difficulty", difficulty, "--strategy", strategy,
           "--seed", str(seed), "--data", data]
    out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--tool", default=os.path.join(ROOT, "build", "rel", "outbreak-tool"))
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--seeds", type=int, default=5)
    ap.add_argument("--countries", default="featured")
    ap.add_argument("--difficulties", default=",".join(DIFFICULTIES))
    ap.add_argument("--strategies", default="sensible,passive")
    ap.add_argument("--jobs", type=int, default=2)
    ap.add_argument("--out")
    ap.add_argument("--load")
    args = ap.parse_args()

    if args.load:
        with open(args.load, encoding="utf-8") as f:
            runs = [json.loads(line) for line in f if line.strip()]
    else:
        countries = featured() if args.countries == "featured" else args.countries.split(",")
        jobs = [(c, d, s, seed) for d in args.difficulties.split(",") for s in args.strategies.split(",")
                for c in countries for seed in range(1, args.seeds + 1)]
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            runs = list(pool.map(lambda j: play(args.tool, args.data, j), jobs))
        if args.out:
            with open(args.out, "w", encoding="utf-8") as f:
                for r in runs:
                    f.write(json.dumps(r) + "\n")

    cells = collections.defaultdict(list)
    for r in runs:
        cells[(r["difficulty"], r["strategy"])].append(r)
    print("difficulty strategy  games   win  won days: median  min-max  <120  >250  outcomes")
    for d in DIFFICULTIES:
        for s in sorted({k[1] for k in cells}):
            games = cells.get((d, s))
            if not games:
                continue
            won = [g["day"] for g in games if g["outcome"] == WIN]
            outcomes = collections.Counter(g["outcome"] for g in games)
            rate = 100.0 * len(won) / len(games)
            length = (f"{statistics.median(won):6.0f}  {min(won):3d}-{max(won):3d}  "
                      f"{sum(x < 120 for x in won):4d}  {sum(x > 250 for x in won):4d}") if won else \
                "     -        -     -     -"
            print(f"{d:10s} {s:9s} {len(games):5d} {rate:5.1f}%  {length}  "
                  + " ".join(f"{k}:{v}" for k, v in sorted(outcomes.items())))

    won = [r for r in runs if r["outcome"] == WIN]
    print(f"\nwon games: {len(won)}; days {min((r['day'] for r in won), default=0)}-"
          f"{max((r['day'] for r in won), default=0)}, outside 120-250: "
          f"{sum(not 120 <= r['day'] <= 250 for r in won)}")
    used = collections.Counter(x for r in won for x in r.get("decisionsUsed", []))
    print("decisions used by won games:", " ".join(f"{d}:{used.get(d, 0)}" for d in decision_ids()))
    costs = collections.Counter(x for r in won for x in r.get("answerCosts", []))
    print("answer costs chosen in won games:", " ".join(f"{c}:{costs.get(c, 0)}" for c in COSTS))
    effects = collections.Counter(x for r in won for x in r.get("answerEffects", []))
    print("answer effects chosen in won games:", " ".join(f"{e}:{effects.get(e, 0)}" for e in EFFECTS))
    missing = [d for d in decision_ids() if not used.get(d)] + [c for c in COSTS if not costs.get(c)] + \
        [e for e in EFFECTS if not effects.get(e)]
    print("never used by a won game:", " ".join(missing) if missing else "nothing")


if __name__ == "__main__":
    sys.exit(main())
