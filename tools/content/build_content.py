#!/usr/bin/env python3
"""Builds the game's authored content from the sources in tools/content/:

- data/Data/AdmDecisionData.json     the decision catalogue (decisions.py)
- data/Data/GameEventData.json       the game events (events.py)
- data/Data/AchievementData.json   the achievement and property tables (achievements.py)
- assets/images/achievements/*.svg an icon per achievement (the country ones use the flags)
- data/Data/PandemiSettingsData.json, CountrySettingsData.json, GameEventManagerData.json
                                     the balance settings (below)
- assets/images/decisions/*.svg      a picture and an icon per decision
- assets/images/events/*.svg         a picture per event
- data/LanguageFiles/languageFile.json
      the language file: texts/*.json (ui.json and one file per feature), the decision and event
      texts, and every fragment the other scripts leave in data/LanguageFiles/ (for example the
      country names), merged.

Python 3 standard library only; the output is the same on every run. Re-run it after changing a
source or a fragment:  python3 tools/content/build_content.py
"""

import glob
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

from decisions import DECISIONS  # noqa: E402
from events import EVENTS, PERCENTAGE_EFFECTS  # noqa: E402
from country_settings import COUNTRY_SETTINGS  # noqa: E402
import achievements  # noqa: E402

LANGUAGES = [
    # langKey, langName (as the player reads it), fontStyle
    ("en", "English", "NotoSans"),
    ("tr", "Türkçe", "NotoSans"),
    ("de", "Deutsch", "NotoSans"),
    ("es", "Español", "NotoSans"),
    ("fr", "Français", "NotoSans"),
]
LANGUAGE_FILE_VERSION = "1.0.0"
LANGUAGE_FILE = os.path.join(ROOT, "data", "LanguageFiles", "languageFile.json")


def key_of(template):
    """"${Key}" -> "Key"."""
    m = re.fullmatch(r"\$\{([^}]+)\}", template)
    if not m:
        raise ValueError(f"not a single-key template: {template}")
    return m.group(1)


def tpl(key):
    return "${" + key + "}"


# ---------------------------------------------------------------------------------------------
# Pictures: a rounded card with a soft gradient and a white line glyph (Tabler icons, MIT, kept in
# glyphs/tabler/; "facemask" is our own in the same style), and a bare white glyph as the icon
# that the decision list tints.

CUSTOM_GLYPHS = {
    "facemask": [
        "M5 9c2.5 -1.6 11.5 -1.6 14 0v3.5c0 3.2 -3.5 5.5 -7 5.5s-7 -2.3 -7 -5.5z",
        "M8 11.5h8",
        "M8.5 14.5h7",
        "M5 10.2c-1.6 0 -2.6 .9 -2.6 2s1 2 2.6 2",
        "M19 10.2c1.6 0 2.6 .9 2.6 2s-1 2 -2.6 2",
    ],
}

PALETTES = {
    "restriction": ("#4C8DE0", "#24518F"),
    "stable": ("#34B3A0", "#1B6F63"),
    0: ("#4CC27F", "#1F7A4B"),  # GOOD
    1: ("#E0674F", "#8F2B1F"),  # BAD
    2: ("#A57BE0", "#5B3496"),  # TROLL
}


def glyph_body(name):
    """The drawing elements of a glyph, with the colour made explicit and the invisible
    bounding-box path dropped."""
    if name in CUSTOM_GLYPHS:
        return "".join(f'<path d="{d}"/>' for d in CUSTOM_GLYPHS[name])
    with open(os.path.join(HERE, "glyphs", "tabler", name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    inner = re.sub(r'<path stroke="none" d="M0 0h24v24H0z" fill="none"\s*/>', "", inner)
    inner = inner.replace("currentColor", "#FFFFFF")
    return re.sub(r"\s+", " ", inner).replace("> <", "><").strip()


def card_svg(glyph, palette):
    top, bottom = palette if isinstance(palette, tuple) else PALETTES[palette]
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
        '<defs><linearGradient id="bg" x1="0%" y1="0%" x2="0%" y2="100%">'
        f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
        "</linearGradient></defs>"
        '<rect x="8" y="8" width="240" height="240" rx="44" ry="44" fill="url(#bg)"/>'
        '<circle cx="128" cy="128" r="86" fill="#FFFFFF" fill-opacity="0.13"/>'
        '<g transform="translate(128 128) scale(5.4) translate(-12 -12)" fill="none" stroke="#FFFFFF" '
        'stroke-width="1.7" stroke-linecap="round" stroke-linejoin="round">'
        f"{glyph_body(glyph)}</g></svg>\n"
    )


def icon_svg(glyph):
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">'
        '<g transform="translate(64 64) scale(5) translate(-12 -12)" fill="none" stroke="#FFFFFF" '
        'stroke-width="2" stroke-linecap="round" stroke-linejoin="round">'
        f"{glyph_body(glyph)}</g></svg>\n"
    )


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


# ---------------------------------------------------------------------------------------------
# Data assets and their texts.


def build_decisions(texts):
    out = []
    for d in DECISIONS:
        did = d["id"]
        title_key = f"Decision_{did}_Title"
        desc_key = f"Decision_{did}_Desc"
        texts[title_key] = d["title"]
        texts[desc_key] = d["desc"]
        sprite = f"images/decisions/{did}.svg"
        icon = f"images/decisions/{did}_icon.svg"
        write(os.path.join(ROOT, "assets", sprite), card_svg(d["glyph"], "stable" if d["stable"] else "restriction"))
        write(os.path.join(ROOT, "assets", icon), icon_svg(d["glyph"]))
        out.append({
            "_id": did,
            "title": tpl(title_key),
            "description": tpl(desc_key),
            "sprite": sprite,
            "icon": icon,
            "admCost": d["adm"],
            "admReopenCost": d["reopen"],
            "moneyCost": d["money"],
            "pmEffect": d["pm"],
            "economicalEffect": d["eco"],
            "healthCapacityEffect": d["cap"],
            "onlyActiveOnce": False,
            "linkedDecisionId": "",
            "disablerDecisionId": d["disabler"],
            "stableDecision": d["stable"],
        })
    return {"pandemiId": "pandemi01", "decisions": out}


def build_events(texts):
    out = []
    for i, e in enumerate(EVENTS, start=1):
        eid = f"event{i:02d}"
        # A title is its five texts, or the key of a text kept in a texts/*.json file.
        title_key = e["title"] if isinstance(e["title"], str) else f"Event_{eid}_Title"
        if not isinstance(e["title"], str):
            texts[title_key] = e["title"]
        sprite = f"images/events/{eid}.svg"
        write(os.path.join(ROOT, "assets", sprite), card_svg(e["glyph"], e["type"]))
        answers = []
        for k, a in enumerate(e["answers"], start=1):
            answer_key = a["title"] if isinstance(a["title"], str) else f"Event_{eid}_Answer{k}"
            if not isinstance(a["title"], str):
                texts[answer_key] = a["title"]
            pct = a["effect"] in PERCENTAGE_EFFECTS
            answers.append({
                "title": tpl(answer_key),
                "cost": a["cost"],
                "costAmount": a["costAmount"],
                "effect": a["effect"],
                "effectCount": 0 if pct else a["amount"],
                "effectPercentage": a["amount"] if pct else 0,
                "isEffectBuff": a["buff"] > 0,
                "buffDayCount": a["buff"],
            })
        event = {
            "_id": eid,
            "title": tpl(title_key),
            "sprite": sprite,
            "type": e["type"],
            "isRepeatable": e["repeatable"],
            "decisions": answers,
        }
        # The draw's optional conditions, written only where an event has them.
        if e["disablers"]:
            event["disablerDecisionIds"] = e["disablers"]
        if e["months"]:
            event["months"] = e["months"]
        if e["hemisphere"] is not None:
            event["hemisphere"] = e["hemisphere"]
        out.append(event)
    return {"events": out}


# ---------------------------------------------------------------------------------------------
# Balance settings (docs/content.md explains the numbers).

PANDEMI_SETTINGS = {
    "pandemiName": "Novel respiratory virus",
    "pandemiStartDate": "01-12-2019",
    # Countries other than the player's: growth rate per phase, start -> end of the phase.
    "phases": [
        {"type": 0, "startRatio": 0.01, "endRatio": 0.145},
        {"type": 1, "startRatio": 0.4, "endRatio": 0.265},
        {"type": 2, "startRatio": 0.265, "endRatio": 0.12},
        {"type": 3, "startRatio": 0.12, "endRatio": 0.055},
        {"type": 4, "startRatio": 0.055, "endRatio": 0.022},
        {"type": 5, "startRatio": 0.022, "endRatio": 0.0055},
        {"type": 6, "startRatio": 0.0055, "endRatio": 0.001},
    ],
    # The player's country: growth rate on day 0 by difficulty, falling to the end speed.
    "activeCountrySettings": {
        "spreadStartSpeeds": [0.62, 0.75, 0.78, 0.83, 0.93],
        "spreadEndSpeed": 0.005,
        "spreadDay": 120,
    },
    "deathRatePerHealthCareLevel": 0.08,
    "teenCriticalRatio": 0.004,
    "adultCriticalRatio": 0.025,
    "elderCriticalRatio": 0.12,
    "minRecoveryDay": 21,
}


# Days from one answered event to the next, and before the same event may come again.
EVENT_INTERVAL_DAY = 7
EVENT_REPEAT_INTERVAL_DAY = 30

# Wanted chances of good, bad and troll news by epidemic day (from the day after startDay).
EVENT_CHANCES = [
    (0, (0.50, 0.35, 0.15)),
    (30, (0.40, 0.48, 0.12)),
    (60, (0.32, 0.58, 0.10)),
    (100, (0.45, 0.42, 0.13)),
    (150, (0.55, 0.30, 0.15)),
]


def event_weights(chances):
    """Weights whose draw gives the wanted chances. The draw divides the weights by their
    Euclidean length and walks them against one uniform number, so with w0 = p0, w1 = p1 and w2 =
    sqrt(1 - p0^2 - p1^2) the length is 1 and the kinds come with p0, p1 and 1 - p0 - p1."""
    p0, p1, _ = chances
    w2 = (1.0 - p0 * p0 - p1 * p1) ** 0.5
    return [round(p0, 6), round(p1, 6), round(w2, 6)]


def build_event_manager():
    return {
        "firstEventInterval": 15,
        "eventIntervalDay": EVENT_INTERVAL_DAY,
        "eventRepeatIntervalDay": EVENT_REPEAT_INTERVAL_DAY,
        "eventChansesDayPair": [{"startDay": day, "eventChanses": event_weights(c)} for day, c in EVENT_CHANCES],
    }


# ---------------------------------------------------------------------------------------------
# The language file.


def read_fragments():
    """Texts by language from every other JSON file in data/LanguageFiles/: either the language
    file's own format ({"result": [{"lang": {"langKey": ..., "result": {...}}}]}), or
    {"<langKey>": {"<key>": "<text>"}}, or {"<key>": {"<langKey>": "<text>"}}."""
    merged = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "data", "LanguageFiles", "*.json"))):
        if os.path.abspath(path) == os.path.abspath(LANGUAGE_FILE):
            continue
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        langs = {lang for lang, _, _ in LANGUAGES}
        if isinstance(doc.get("result"), list):
            for entry in doc["result"]:
                lang = entry["lang"]
                for key, text in lang.get("result", {}).items():
                    merged.setdefault(key, {})[lang["langKey"]] = text
        elif doc and all(k in langs for k in doc if not k.startswith("_")):
            for lang, table in doc.items():
                if lang.startswith("_"):
                    continue
                for key, text in table.items():
                    merged.setdefault(key, {})[lang] = text
        else:
            for key, by_lang in doc.items():
                if key.startswith("_"):
                    continue
                merged.setdefault(key, {}).update(by_lang)
        print(f"merged {os.path.relpath(path, ROOT)}")
    return merged


NBSP = "\u00a0"


NNBSP = "\u202f"


def typography(lang, text):
    """French spacing before ? ! : ; and % (narrow no-break before ? ! ; and %, as the French number
    format has it), German and Spanish before % (no-break, so a line never starts with the sign)."""
    if lang == "fr":
        text = re.sub(r" ([?!;%])", NNBSP + r"\1", text)
        text = re.sub(r" ([:»])", NBSP + r"\1", text)
        text = text.replace("« ", "«" + NBSP)
    elif lang in ("de", "es"):
        text = text.replace(" %", NBSP + "%")
    return text


def read_text_files():
    """Every texts/*.json in name order (ui.json and one file per feature); a key defined twice is
    a mistake and stops the build."""
    folder = os.path.join(HERE, "texts")
    merged = {}
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".json"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            for key, by_lang in json.load(f).items():
                if key.startswith("_"):
                    continue
                if key in merged:
                    raise SystemExit(f"texts/{name}: {key}: already defined in another text file")
                merged[key] = by_lang
    return merged


def build_language_file(texts):
    ui = read_text_files()
    all_texts = {}
    for source in (ui, texts, read_fragments()):
        for key, by_lang in source.items():
            all_texts.setdefault(key, {}).update(by_lang)
    problems = []
    result = []
    for lang, name, font in LANGUAGES:
        table = {}
        for key in sorted(all_texts):
            text = all_texts[key].get(lang, "")
            if not text:
                problems.append(f"{key}: no {lang} text")
            table[key] = typography(lang, text)
        result.append({"lang": {"langName": name, "langKey": lang, "version": LANGUAGE_FILE_VERSION,
                                "fontStyle": font, "result": table}})
    doc = {"result": result, "version": LANGUAGE_FILE_VERSION}
    write(LANGUAGE_FILE, json.dumps(doc, ensure_ascii=False, indent=1) + "\n")
    return problems, len(all_texts)


def main():
    texts = {}
    decisions = build_decisions(texts)
    events = build_events(texts)
    write(os.path.join(ROOT, "data", "Data", "AdmDecisionData.json"), json.dumps(decisions, indent=2) + "\n")
    write(os.path.join(ROOT, "data", "Data", "GameEventData.json"), json.dumps(events, indent=2) + "\n")
    write(os.path.join(ROOT, "data", "Data", "PandemiSettingsData.json"),
          json.dumps({"pandemiSettings": PANDEMI_SETTINGS}, indent=2) + "\n")
    write(os.path.join(ROOT, "data", "Data", "CountrySettingsData.json"),
          json.dumps({"countrySettings": COUNTRY_SETTINGS}, indent=2) + "\n")
    write(os.path.join(ROOT, "data", "Data", "GameEventManagerData.json"), json.dumps(build_event_manager(), indent=2) + "\n")
    achievement_rows = achievements.build(ROOT, card_svg, icon_svg)
    problems, count = build_language_file(texts)
    print(f"{len(decisions['decisions'])} decisions, {len(events['events'])} events, "
          f"{len(achievement_rows)} achievements, {count} text keys")
    for p in problems:
        print("missing:", p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
