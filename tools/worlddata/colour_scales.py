#!/usr/bin/env python3
"""The case colour scales of the world map, the silhouette and the legends, written into
data/Data/WorldMapColorData.json (build.py calls it; run it alone to rewrite only that file).

Both scales are sequential: they grow darker with the total cases, from grey at 0 through nine steps
at 1, 100, 1K ... 1B.
- worldMapColorToCaseValuePairList (the default): ColorBrewer's Reds, light rose to dark red, then a
  darker maroon at 1B. No yellow at 1 case and no green anywhere: green would read as "good".
- cividisColorToCaseValuePairList (the colour-blind-safe choice in the settings): cividis (Nuñez,
  Anderton and Renslow 2018), reversed so it runs from light yellow to dark blue; perceptually
  uniform and readable with every common colour-vision deficiency. Sampled with d3-scale-chromatic's
  polynomial of cividis (interpolateCividis), written out here so the build needs nothing."""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
STEPS = [(1, "1+"), (100, "100+"), (1000, "1K+"), (10000, "10K+"), (100000, "100K+"), (1000000, "1M+"),
         (10000000, "10M+"), (100000000, "100M+"), (1000000000, "1B+")]
NO_CASES = (0xC9, 0xCE, 0xD6)
REDS = [0xFEE0D2, 0xFCBBA1, 0xFC9272, 0xFB6A4A, 0xEF3B2C, 0xCB181D, 0xA50F15, 0x67000D, 0x3F0009]


def cividis(t):
    t = max(0.0, min(1.0, t))

    def channel(v):
        return max(0, min(255, round(v)))
    r = channel(-4.54 - t * (35.34 - t * (2381.73 - t * (6402.7 - t * (7024.72 - t * 2710.57)))))
    g = channel(32.49 + t * (170.73 + t * (52.82 - t * (131.46 - t * (176.58 - t * 67.37)))))
    b = channel(81.24 + t * (442.36 - t * (2482.43 - t * (6167.24 - t * (6614.94 - t * 2475.67)))))
    return (r, g, b)


def r4(v):
    return round(v, 4)


def scale(colours):
    rows = [(0, NO_CASES, "0")] + [(value, rgb, desc) for (value, desc), rgb in zip(STEPS, colours)]
    return [{"caseValue": value, "color": {"r": r4(rgb[0] / 255.0), "g": r4(rgb[1] / 255.0),
                                           "b": r4(rgb[2] / 255.0), "a": 1.0}, "desc": desc}
            for value, rgb, desc in rows]


def colour_data():
    reds = [((c >> 16) & 255, (c >> 8) & 255, c & 255) for c in REDS]
    # Light yellow at 1 case (t = 1) down to dark blue at 1B (t = 0).
    civ = [cividis(1.0 - i / (len(STEPS) - 1)) for i in range(len(STEPS))]
    return {"worldMapColorToCaseValuePairList": scale(reds), "cividisColorToCaseValuePairList": scale(civ)}


def write(path=os.path.join(ROOT, "data", "Data", "WorldMapColorData.json")):
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(colour_data(), indent=2) + "\n")


if __name__ == "__main__":
    write()
