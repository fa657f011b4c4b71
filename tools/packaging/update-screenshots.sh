#!/usr/bin/env bash
# Copies the AppStream screenshots from the screen scripts' output (run `make test` first, or the
# scripts below by hand) into packaging/screenshots/, under the names the metainfo uses.
#   tools/packaging/update-screenshots.sh [SCREENSHOT_DIR]   (default build/asan/screenshots)
set -euo pipefail
cd "$(dirname "$0")/../.."
shots=${1:-build/asan/screenshots}
mkdir -p packaging/screenshots
copy() {
  [ -f "$shots/$1" ] || { echo "update-screenshots: $shots/$1 is missing (run its screen script)" >&2; exit 1; }
  cp "$shots/$1" "packaging/screenshots/$2"
}
copy management/management-testmode-1280x720.png management.png
copy decisions/decisions-on-1280x720.png decisions.png
copy newgame/country-card-1280x720.png country-selection.png
copy worldstat/worldstat-cases-1280x720.png world.png
echo "update-screenshots: packaging/screenshots/ updated"
