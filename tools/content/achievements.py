"""The achievement and property tables (data/Data/AchievementData.json) and the achievements' icons
(assets/images/achievements/*.svg); build_content.py writes them. The texts are in texts/achievements.json.

Ids are fixed: the migration and the difficulty unlocking rely on ach10-ach31 (a win with each featured
country), ach36-ach57 (the same on Doomsday) and ach58-ach62 (a win on each difficulty, titled
"${Achievement_WinDifficulty<NAME>}"). A new achievement takes the next free id after ach62.
"""

import json
import os

DIFFICULTIES = ["EASY", "MEDIUM", "HARD", "INSANE", "DOOMSDAY"]

# Rules: 0 active when the value is at least the threshold, 1 when equal, 2 when at most.
AT_LEAST, EQUAL, AT_MOST = 0, 1, 2

# Card colours (top, bottom) of the icons.
ICON_PALETTES = {
    "gold": ("#F2C14E", "#B07A12"),
    "grey": ("#8A96A8", "#4B5566"),
    "blue": ("#4C8DE0", "#24518F"),
    "green": ("#4CC27F", "#1F7A4B"),
    "pink": ("#E86A9A", "#9A2E58"),
    "teal": ("#34B3A0", "#1B6F63"),
    "purple": ("#A57BE0", "#5B3496"),
    "crimson": ("#C4453A", "#6E1D17"),
    "orange": ("#F08A3C", "#A4481A"),
    "storm": ("#5D6FA3", "#283459"),
    "doom": ("#B0324A", "#3E0C1A"),
    "EASY": ("#4CC27F", "#1F7A4B"),
    "MEDIUM": ("#E8B84A", "#A0700F"),
    "HARD": ("#F08A3C", "#A4481A"),
    "INSANE": ("#E0674F", "#8F2B1F"),
    "DOOMSDAY": ("#A0304A", "#3E0C1A"),
}


def properties(featured):
    rows = [
        # The case and death counts of the player's country, written with every new record (and the
        # cases again at a win); "NaN" until the first record, so that they are not active before.
        {"name": "CaseLowerThan20k", "activationRule": AT_MOST, "activationValue": 20000, "initialValue": "NaN"},
        {"name": "DeathGreaterThan100k", "activationRule": AT_LEAST, "activationValue": 100000, "initialValue": 0,
         "progressText": "${AchievementProgress_Deaths}"},
        {"name": "DeathLowerThan5k", "activationRule": AT_MOST, "activationValue": 5000, "initialValue": "NaN"},
        {"name": "DateGreaterThan2021Jan1", "activationRule": AT_LEAST, "activationValue": 1, "initialValue": 0},
        {"name": "DayPassedLessThan120Days", "activationRule": AT_MOST, "activationValue": 120, "initialValue": "NaN"},
        {"name": "DecideCurfew", "activationRule": AT_LEAST, "activationValue": 1, "initialValue": 0},
        {"name": "EscapeFromHospital3Times", "activationRule": AT_LEAST, "activationValue": 3, "initialValue": 0,
         "progressText": "${AchievementProgress_HospitalEscapes}"},
        {"name": "BadEvents5Times", "activationRule": AT_LEAST, "activationValue": 5, "initialValue": 0,
         "progressText": "${AchievementProgress_BadEvents}"},
        {"name": "GameWin", "activationRule": AT_LEAST, "activationValue": 1, "initialValue": 0},
        {"name": "GameWin_Doomsday", "activationRule": AT_LEAST, "activationValue": 1, "initialValue": 0},
        {"name": "GameOver", "activationRule": AT_LEAST, "activationValue": 1, "initialValue": 0},
    ]
    rows += [{"name": "PlayingWith" + c, "activationRule": AT_LEAST, "activationValue": 1, "initialValue": 0}
             for c in featured]
    rows += [
        {"name": "WonWithEveryCountry", "activationRule": EQUAL, "activationValue": 1, "initialValue": 0},
        {"name": "WonWithEveryCountry_Doomsday", "activationRule": EQUAL, "activationValue": 1, "initialValue": 0},
    ]
    rows += [{"name": "Difficulty" + d, "activationRule": AT_LEAST, "activationValue": 1, "initialValue": 0}
             for d in DIFFICULTIES]
    return rows


def achievements(featured):
    """(id, title key, property names, icon) in id order; an icon is (glyph, palette) or a flag."""
    if len(featured) != 22:
        raise SystemExit(f"FeaturedCountries.json lists {len(featured)} countries; ach10-ach31 need 22")
    rows = [
        ("Achievement_FirstVictory", ["GameWin"], ("trophy", "gold")),
        ("Achievement_HardLessons", ["GameOver"], ("mood-sad", "grey")),
        ("Achievement_StayHome", ["DecideCurfew"], ("home", "blue")),
        ("Achievement_Contained", ["GameWin", "CaseLowerThan20k"], ("shield-check", "green")),
        ("Achievement_EveryLifeCounts", ["GameWin", "DeathLowerThan5k"], ("heart-handshake", "pink")),
        ("Achievement_SwiftCure", ["GameWin", "DayPassedLessThan120Days"], ("clock-bolt", "teal")),
        ("Achievement_LongHaul", ["DateGreaterThan2021Jan1"], ("calendar-event", "purple")),
        ("Achievement_GrimMilestone", ["DeathGreaterThan100k"], ("skull", "crimson")),
        ("Achievement_EscapeArtists", ["EscapeFromHospital3Times"], ("run", "orange")),
        ("Achievement_PerfectStorm", ["BadEvents5Times"], ("cloud-storm", "storm")),
    ]
    rows += [("Achievement_Victory" + c, ["GameWin", "PlayingWith" + c], ("flag", c)) for c in featured]
    rows += [
        ("Achievement_WonWithEveryCountry", ["WonWithEveryCountry"], ("world-check", "gold")),
        ("Achievement_WonWithEveryCountry_Doomsday", ["WonWithEveryCountry_Doomsday"], ("world-check", "doom")),
        ("Achievement_Contained_Doomsday", ["GameWin_Doomsday", "CaseLowerThan20k"], ("shield-check", "doom")),
        ("Achievement_GameOver_Doomsday", ["GameOver", "DifficultyDOOMSDAY"], ("flame", "doom")),
    ]
    rows += [("Achievement_Victory" + c + "_Doomsday", ["GameWin_Doomsday", "PlayingWith" + c], ("flag", c))
             for c in featured]
    rows += [("Achievement_WinDifficulty" + d, ["GameWin", "Difficulty" + d], ("medal", d)) for d in DIFFICULTIES]
    out = []
    for n, (key, names, icon) in enumerate(rows):
        ident = f"ach{n:02d}"
        glyph, palette = icon
        sprite = f"flags/{palette}.png" if glyph == "flag" else f"images/achievements/{ident}.svg"
        out.append({"id": ident, "title": "${" + key + "}", "description": "${" + key + "_Desc}",
                    "sprite": sprite, "propertyNames": names, "_icon": icon})
    assert out[58]["title"] == "${Achievement_WinDifficultyEASY}" and len(out) == 63
    return out


def build(root, card_svg, icon_svg):
    """Writes the table and the icons; card_svg(glyph, (top, bottom)) draws one icon, icon_svg(glyph) a bare
    white glyph (the doomsday mark of the cards)."""
    with open(os.path.join(root, "data", "Data", "FeaturedCountries.json"), encoding="utf-8") as f:
        featured = json.load(f)["featuredCountries"]
    rows = achievements(featured)
    folder = os.path.join(root, "assets", "images", "achievements")
    os.makedirs(folder, exist_ok=True)
    for row in rows:
        glyph, palette = row.pop("_icon")
        if glyph != "flag":
            with open(os.path.join(root, "assets", row["sprite"]), "w", encoding="utf-8", newline="\n") as f:
                f.write(card_svg(glyph, ICON_PALETTES[palette]))
    with open(os.path.join(folder, "doomsday.svg"), "w", encoding="utf-8", newline="\n") as f:
        f.write(icon_svg("flame"))
    doc = {
        "_note": "Written by tools/content/build_content.py from tools/content/achievements.py; the texts "
                 "are in tools/content/texts/achievements.json. activationRule: 0 active when the value "
                 "is at least activationValue, 1 when equal, 2 when at most.",
        "achievementData": {"properties": properties(featured), "achievements": rows},
    }
    with open(os.path.join(root, "data", "Data", "AchievementData.json"), "w", encoding="utf-8", newline="\n") as f:
        f.write(json.dumps(doc, indent=2, ensure_ascii=False) + "\n")
    return rows
