#!/usr/bin/env python3
"""The real game killed with SIGKILL while it plays, several rounds on one store: each time, the store
still holds a whole game that the tool reads, at most the days since the last autosave are lost, and
the next start continues from it through the main menu's Continue.

usage: autosave-kill.py GAME TOOL [ROUNDS]

The game runs on SDL's offscreen driver with autosave every 3 days at the fastest speed; its screen
script prints the date shown every quarter of a game second ("mark day TARGET"), which tells how far
it got.
"""
import datetime
import os
import random
import re
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "prepare"))
import store  # noqa: E402  (the screen scripts' store helper)

EVERY = 3  # autosave every 3 game days
# The store a player has before the first round: a chosen language, the tutorial done, the autosave
# interval (written before the game starts, as the game reads its options while it builds its first
# scene).
STORED = {
    "SoundAndLanguageSettings": '{"activeLanguageString":"en","musicSoundOn":true,"effectSoundOn":true}',
    "TutorialRecord": '{"stepRecords":[]}',
    "GameOptions": '{"autosaveDays":%d}' % EVERY,
}
# Events off (the debug menu) so no popup stops the clock, then the fastest speed.
PLAY_LINES = '''wait-visible ManagementScreen 60
wait 0.1
mark day DateChip/Value
wait 0.4
press F12
wait-visible DebugMenu
wait-real 0.5
click Debug_DisableEvents
press F12
wait 0.5
press 3
''' + "wait 0.25\nmark day DateChip/Value\n" * 1200

DATE = re.compile(r"(\d\d)-(\d\d)-(\d{4})")


def date_of(text):
    m = DATE.search(text)
    return datetime.date(int(m.group(3)), int(m.group(2)), int(m.group(1))) if m else None


def stored_date(tool, prefs):
    out = subprocess.run([tool, "save", "info", "--prefs", prefs], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"autosave-kill: the stored game does not read: {out.stdout}{out.stderr}")
    for line in out.stdout.splitlines():
        if line.startswith("date: "):
            return date_of(line)
    sys.exit("autosave-kill: save info names no date:\n" + out.stdout)


def play(game, prefs, work, script, first, days, rng):
    """Starts the game, waits until it has shown `days` more dates after its first, kills it a random
    part of a day later; returns (first date shown, last date shown)."""
    path = os.path.join(work, "round.script")
    with open(path, "w") as f:
        f.write(script)
    args = [game, "--prefs", prefs, "--seed", "1", "--software", "--dev", "--script", path,
            "--screenshots", os.path.join(work, "shots")]
    if first:
        args += ["--scene", "GameScene", "--new-game", "TUR"]
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
               ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "detect_leaks=0"))
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    shown = []

    def note(line):
        d = date_of(line) if line.startswith("mark day") else None
        if d and (not shown or d != shown[-1]):
            shown.append(d)

    deadline = time.monotonic() + 240
    for line in proc.stdout:
        note(line)
        if len(shown) > days or time.monotonic() > deadline:
            break
    time.sleep(rng.uniform(0.0, 1.5))
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    # What it printed before it died is still in the pipe.
    for line in proc.stdout:
        note(line)
    if proc.returncode != -signal.SIGKILL:
        sys.exit(f"autosave-kill: the game stopped by itself (status {proc.returncode})")
    if len(shown) <= days:
        sys.exit(f"autosave-kill: the game showed only {len(shown)} dates in four minutes")
    return shown[0], shown[-1]


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    game, tool = argv[1], argv[2]
    rounds = int(argv[3]) if len(argv) > 3 else int(os.environ.get("OUTBREAK_CRASH_ROUNDS", "30")) // 10
    rng = random.Random(20261231)
    with tempfile.TemporaryDirectory() as work:
        prefs = os.path.join(work, "prefs.sqlite3")
        db = store.connect(prefs)
        for key, text in STORED.items():
            store.put(db, key, text)
        db.close()
        before = None
        # Without a decision taken the game is lost after about 50 days: five rounds of at most nine.
        for round in range(min(max(rounds, 2), 5)):
            if round == 0:
                script = "window 1280x720\n" + PLAY_LINES
            else:
                script = ("window 1280x720\nwait-visible ContinueButton 30\nwait 0.6\nclick ContinueButton\n"
                          + PLAY_LINES)
            days = rng.randint(2 * EVERY, 3 * EVERY)
            start, reached = play(game, prefs, work, script, round == 0, days, rng)
            now = stored_date(tool, prefs)
            lost = (reached - now).days
            played = (reached - start).days
            print(f"round {round}: started on {start}, reached {reached}, stored {now}")
            if before is not None and start != before:
                sys.exit(f"autosave-kill: the game went on from {start}, the store held {before}")
            if (now - start).days % EVERY != 0:
                sys.exit(f"autosave-kill: the store holds {now}, not an autosave's day after {start}")
            # At most the days since the last autosave, and that autosave too when it was still on its
            # way to the disk; -1: a day step saved in the quarter second after the last date printed.
            if lost < -1 or lost > played % EVERY + EVERY:
                sys.exit(f"autosave-kill: reached {reached}, the store holds {now} ({lost} days lost)")
            before = now
    print("autosave-kill: every round kept the game but for the days since the last autosave")


if __name__ == "__main__":
    main(sys.argv)
