#!/usr/bin/env python3
"""Writes the sound table (data/Data/ScriptableSounds.json): every named sound of the game and
its clip, an asset path under assets/ (the clips are made by tools/sfx/synth.py)."""

import json
import os

NAMES = [
    "ButtonClick", "PopupOpen", "PopupClose", "OpenDecision", "CloseDecision", "NextDay",
    "PreviousDay", "AlarmShow", "AlarmHide", "UpdatePositive", "UpdateNegative", "UpdateTroll",
    "UpdatePositiveRefusal", "UpdatePositiveApproval", "UpdateNegativeApproval", "UpdateNegativeRefusal",
    "GameWinSound", "GameOverSound", "AchievementUnlocked", "SplashSceneSound", "Background",
    "MainMenuMusic",
]


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    table = {"AudioClips": {name: f"sounds/{name}.wav" for name in NAMES}, "pathToCsv": ""}
    for clip in table["AudioClips"].values():
        if not os.path.exists(os.path.join(root, "assets", clip)):
            raise SystemExit(f"missing clip assets/{clip}: run tools/sfx/synth.py first")
    out = os.path.join(root, "data", "Data", "ScriptableSounds.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w", encoding="utf-8") as f:
        json.dump(table, f, indent=2)
        f.write("\n")
    print(out)


if __name__ == "__main__":
    main()
