#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and runs the installed programs as a user would: from
# another working folder, without --data, then again after moving the whole prefix elsewhere.
# Validates the desktop entry, the AppStream metainfo and the manual pages where the tools are installed.
#   install-test.sh BUILD_DIR SOURCE_DIR APP_ID
set -euo pipefail

build=$1
source=$2
app_id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "install-test: $*" >&2
  exit 1
}

DESTDIR="$work/root" cmake --install "$build" --prefix /usr >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install failed"; }
prefix="$work/root/usr"

for f in bin/outbreak bin/outbreak-tool \
  share/outbreak-governor/data/Data/CountryRoster.json \
  share/outbreak-governor/data/LanguageFiles/languageFile.json \
  share/outbreak-governor/assets/fonts/NotoSans-Regular.ttf \
  share/doc/outbreak-governor/LICENSES.md share/doc/outbreak-governor/copyright \
  share/doc/outbreak-governor/changelog.gz \
  share/man/man6/outbreak.6.gz share/man/man6/outbreak-tool.6.gz \
  "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
  "share/icons/hicolor/scalable/apps/$app_id.svg"; do
  [ -e "$prefix/$f" ] || fail "$f is not installed"
done
for size in 16 24 32 48 64 128 256 512; do
  [ -e "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || fail "no ${size}x${size} icon"
done

# The source tree's folders are not compiled into the programs (debug builds hold source file names
# in their debug information and assertions, but never the data or asset folder itself).
for program in outbreak outbreak-tool; do
  if strings -a "$prefix/bin/$program" | grep -qxF -e "$source/data" -e "$source/assets"; then
    fail "$program holds the source tree's data or asset folder"
  fi
done

# Runs the installed programs of a prefix from a folder that holds nothing of the game.
run_installed() {
  local p=$1
  local elsewhere="$work/elsewhere"
  mkdir -p "$elsewhere"
  (
    cd "$elsewhere"
    export XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
    unset OUTBREAK_DATA OUTBREAK_ASSETS
    "$p/bin/outbreak-tool" validate >"$work/validate.txt" 2>&1 ||
      { cat "$work/validate.txt" >&2; fail "the installed outbreak-tool validate failed"; }
    grep -qF "$p/share/outbreak-governor/data" "$work/validate.txt" ||
      { cat "$work/validate.txt" >&2; fail "validate did not read the installed data under $p"; }
    "$p/bin/outbreak" --version | grep -q "^outbreak (Outbreak Governor) " || fail "outbreak --version"
    "$p/bin/outbreak-tool" --version | grep -q "^outbreak-tool (Outbreak Governor) " ||
      fail "outbreak-tool --version"
    local game=("$p/bin/outbreak" --frames 10 --prefs "$work/prefs.sqlite3" --software)
    if command -v xvfb-run >/dev/null 2>&1; then
      timeout 300 xvfb-run -a -s "-screen 0 1280x720x24" "${game[@]}" >"$work/game.txt" 2>&1 ||
        SDL_VIDEODRIVER=offscreen timeout 300 "${game[@]}" >"$work/game.txt" 2>&1 ||
        { cat "$work/game.txt" >&2; fail "the installed game did not run 10 frames"; }
    else
      SDL_VIDEODRIVER=offscreen timeout 300 "${game[@]}" >"$work/game.txt" 2>&1 ||
        { cat "$work/game.txt" >&2; fail "the installed game did not run 10 frames"; }
    fi
    ! grep -q "cannot start\|not found under" "$work/game.txt" ||
      { cat "$work/game.txt" >&2; fail "the installed game missed a file"; }
  )
}

run_installed "$prefix"
# A moved prefix keeps working: the programs find their data beside themselves.
mv "$work/root/usr" "$work/moved"
run_installed "$work/moved"
prefix="$work/moved"

if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$prefix/share/applications/$app_id.desktop" || fail "desktop-file-validate"
else
  echo "install-test: desktop-file-validate is not installed; the desktop entry is not checked"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
else
  echo "install-test: appstreamcli is not installed; the metainfo is not checked"
fi
if command -v man >/dev/null 2>&1; then
  for page in outbreak outbreak-tool; do
    warnings=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/$page.6.gz" 2>&1 >/dev/null || true)
    [ -z "$warnings" ] || fail "man $page: $warnings"
    MANWIDTH=80 man -l "$prefix/share/man/man6/$page.6.gz" 2>/dev/null | grep -q -- "--help" ||
      fail "man $page shows no --help"
  done
fi
echo "install-test: passed"
