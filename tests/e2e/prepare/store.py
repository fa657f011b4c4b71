#!/usr/bin/env python3
"""Prepares and checks the preference store of a screen script (run-script.sh's "# before:" and
"# after:" lines): settings, a saved game made unplayable in one of the ways a player meets, a
garbage file, a lock held by another running copy; and afterwards, that nothing stored changed.

usage: store.py PREFS settings LANGUAGE MUSIC(on|off)
       store.py PREFS game cut-short|newer-version|no-date
       store.py PREFS garbage
       store.py PREFS hold-lock SECONDS      (holds PREFS.lock like a running copy, in the background)
       store.py PREFS release-lock           (ends the holder of hold-lock)
       store.py PREFS snapshot               (remembers the saved game, the settings and the file)
       store.py PREFS expect-unchanged       (fails when they differ from the snapshot)
"""
import fcntl
import hashlib
import json
import os
import sqlite3
import sys
import time


def connect(prefs):
    db = sqlite3.connect(prefs)
    db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
               "value BLOB NOT NULL)")
    return db


def get(db, key, prefs=None):
    """The stored bytes of `key`; a big value is in the file beside the store that its row names
    ("file a size N generation G" in a row of type 16 or more: PREFS-KEY.a)."""
    row = db.execute("SELECT type, value FROM prefs WHERE key = ?", (key,)).fetchone()
    if row is None:
        return None
    kind, value = row[0], bytes(row[1])
    if kind < 16:
        return value
    words = value.decode().split()
    plain = b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"
    encoded = "".join(chr(b) if b in plain else "%%%02X" % b for b in key.encode())
    name = "%s-%s.%s" % (prefs, encoded, words[1])
    with open(name, "rb") as f:
        return f.read(int(words[3]))


def put(db, key, text):
    db.execute("INSERT INTO prefs (key, type, value) VALUES (?, 0, ?) "
               "ON CONFLICT(key) DO UPDATE SET type = 0, value = excluded.value", (key, text.encode()))
    db.commit()


def main(argv):
    prefs, action, args = argv[1], argv[2], argv[3:]
    snapshot = prefs + ".snapshot"
    if action == "settings":
        with connect(prefs) as db:
            put(db, "SoundAndLanguageSettings", json.dumps(
                {"activeLanguageString": args[0], "musicSoundOn": args[1] == "on", "effectSoundOn": True},
                separators=(",", ":")))
    elif action == "game":
        db = connect(prefs)
        text = get(db, "USERDATA", prefs)
        if not text:
            sys.exit("store.py: the store holds no saved game to change")
        text = text.decode()
        if args[0] == "cut-short":
            text = text[: len(text) * 2 // 3]
        else:
            record = json.loads(text)
            if args[0] == "newer-version":
                record["version"] = "0.03"
                put(db, "LastPlayerInfoVersion", "0.03")
            elif args[0] == "no-date":
                record["date"] = None
            text = json.dumps(record, separators=(",", ":"))
        put(db, "USERDATA", text)
        db.close()
    elif action == "garbage":
        for suffix in ("", "-wal", "-shm"):
            if os.path.exists(prefs + suffix):
                os.remove(prefs + suffix)
        with open(prefs, "wb") as f:
            f.write(b"this is not a database, but it is the player's file\n" * 100)
    elif action == "hold-lock":
        ready_read, ready_write = os.pipe()
        if os.fork() == 0:
            os.setsid()
            # Off the script's output: CTest waits for every process that holds it open.
            null = os.open(os.devnull, os.O_RDWR)
            for stream in (0, 1, 2):
                os.dup2(null, stream)
            fd = os.open(prefs + ".lock", os.O_RDWR | os.O_CREAT, 0o644)
            fcntl.flock(fd, fcntl.LOCK_EX)
            with open(prefs + ".holder", "w") as f:
                f.write(str(os.getpid()))
            os.write(ready_write, b"y")
            time.sleep(float(args[0]))
            os._exit(0)
        os.close(ready_write)
        os.read(ready_read, 1)
    elif action == "release-lock":
        try:
            with open(prefs + ".holder") as f:
                os.kill(int(f.read()), 15)
            os.remove(prefs + ".holder")
        except (OSError, ValueError):
            pass
    elif action in ("snapshot", "expect-unchanged"):
        with open(prefs, "rb") as f:
            head = f.read(16)
        if head.startswith(b"SQLite format 3"):
            db = sqlite3.connect("file:" + prefs + "?mode=ro", uri=True)
            state = {key: hashlib.sha256(get(db, key, prefs) or b"").hexdigest()
                     for key in ("USERDATA", "SoundAndLanguageSettings", "LastPlayerInfoVersion")}
            db.close()
        else:
            with open(prefs, "rb") as f:
                state = {"file": hashlib.sha256(f.read()).hexdigest()}
        if action == "snapshot":
            with open(snapshot, "w") as f:
                json.dump(state, f)
        else:
            with open(snapshot) as f:
                before = json.load(f)
            if before != state:
                sys.exit("store.py: the store changed: %s -> %s" % (before, state))
            print("store.py: the saved game and the settings are as they were")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
