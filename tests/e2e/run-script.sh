#!/usr/bin/env bash
# Runs one screen script against the game: run-script.sh GAME SCRIPT SHOTDIR
# Uses a virtual X display (xvfb-run) when there is one, else SDL's offscreen driver; the game gets a
# fresh preference store and a fixed seed. Exit code: the game's (0 passed, 1 failed, 2 bad script).
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: run-script.sh GAME SCRIPT SHOTDIR" >&2
  exit 2
fi
game=$1
script=$2
shots=$3

mkdir -p "$shots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Sanitizer builds: the X11 driver's system libraries (D-Bus) leak a little at exit, so leak checks are
# off under the virtual display; the unit tests run the game with the offscreen driver with them on.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}

args=(--script "$script" --screenshots "$shots" --prefs "$work/prefs.sqlite3" --seed 1 --software)
# A line "# args: --dev ..." in the script adds options to the game's command line.
while read -r extra; do
  read -r -a words <<<"$extra"
  args+=("${words[@]}")
done < <(sed -n 's/^# args:[[:space:]]*//p' "$script")
# Lines "# before: COMMAND" run in order before the game starts (from the source tree, with GAME, PREFS
# and WORK set), to give the script a store that already holds a game and settings.
export GAME="$game" PREFS="$work/prefs.sqlite3" WORK="$work"
while read -r before; do
  (cd "$(dirname "$0")/../.." && SDL_VIDEODRIVER=offscreen bash -c "$before") || {
    echo "run-script: the step before the script failed: $before" >&2
    exit 2
  }
done < <(sed -n 's/^# before:[[:space:]]*//p' "$script")
offscreen() {
  SDL_VIDEODRIVER=offscreen timeout 600 "$game" "${args[@]}"
}
# Lines "# after: COMMAND" run once the script has passed; one that fails fails the script.
finish() {
  local code=$1
  if [ "$code" -eq 0 ]; then
    while read -r after; do
      (cd "$(dirname "$0")/../.." && bash -c "$after") || exit 1
    done < <(sed -n 's/^# after:[[:space:]]*//p' "$script")
  fi
  exit "$code"
}

if command -v xvfb-run >/dev/null 2>&1 && [ -z "${OUTBREAK_E2E_OFFSCREEN:-}" ]; then
  # xvfb-run -a can lose the race for a display number when several run at once: then the script runs
  # again on SDL's offscreen driver.
  set +e
  timeout 600 xvfb-run -a -s "-screen 0 2048x1280x24" "$game" "${args[@]}" 2>&1 | tee "$work/out.txt"
  rc=${PIPESTATUS[0]}
  set -e
  if grep -q "Xvfb failed to start\|could not be opened\|Unable to open display" "$work/out.txt"; then
    echo "run-script: no virtual display, running on the offscreen driver" >&2
    set +e
    offscreen
    finish $?
  fi
  finish "$rc"
else
  set +e
  offscreen
  finish $?
fi
