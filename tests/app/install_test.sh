#!/usr/bin/env bash
# The Debian package as a player gets it: built from the build tree, unpacked into a scratch root
# (no root needed), its desktop entry, icon and declared dependencies in place, and the game
# started by the desktop entry's command from a folder outside the source tree, finding its
# assets in the unpacked share folder. A program with no assets beside it says so and stops.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$1
source=$2
version=$3
fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack dpkg-deb dpkg; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool not found"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)  # the game names folders by their real path

cpack -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 \
  || fail "cpack failed: $(tail -20 "$tmp/cpack.log")"
deb="$tmp/pkg/whistlestop_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb; cpack made: $(ls "$tmp/pkg")"

info=$(dpkg-deb -I "$deb")
for field in "Package: whistlestop" "Version: $version" "Section: games" "Maintainer: "; do
  grep -q "^ *$field" <<<"$info" || fail "the package has no \"$field\": $info"
done
depends=$(sed -n 's/^ *Depends: //p' <<<"$info")
# The data packages the game reads at run time, and libraries dpkg-shlibdeps found.
for dep in libgl1 fonts-dejavu-core fonts-lohit-deva sound-theme-freedesktop libsdl2-2.0-0 libsqlite3-0 libc6; do
  grep -qE "(^|, )$dep( |,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
if dpkg-deb -c "$deb" | grep -E "ws_tests|ws_bench|/include/"; then
  fail "the package holds tests, benchmarks or headers"
fi

root="$tmp/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/whistlestop.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
for line in "Type=Application" "Name=Whistlestop" "Exec=whistlestop" "Icon=whistlestop" "Categories=Game;Simulation;"; do
  grep -qx "$line" "$desktop" || fail "the desktop entry has no $line"
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
fi
for size in 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/whistlestop.png"
  [ "$(head -c 8 "$icon" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] \
    || fail "no PNG icon at $icon"
done
assets="$root/usr/share/whistlestop/assets"
[ -f "$assets/station.json" ] || fail "the assets are not in the share folder"
# Nothing in the program points back at the source tree's assets.
if grep -qF "$source/assets" "$root/usr/bin/whistlestop"; then
  fail "the program still names $source/assets"
fi

# Started as the desktop starts it: the entry's command found on PATH, elsewhere than the source.
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
unset WHISTLESTOP_ASSETS
command=$(sed -n 's/^Exec=//p' "$desktop")
# shellcheck disable=SC2086
PATH="$root/usr/bin:$PATH" $command --headless --frames 300 --data-dir "$tmp/data" >/dev/null 2>&1 \
  || fail "the unpacked game exited $?"
grep -qx "info: assets: $assets" "$tmp/data/whistlestop.log" \
  || fail "the unpacked game did not use $assets: $(grep 'assets' "$tmp/data/whistlestop.log")"
[ -s "$tmp/data/GameData.Rk" ] || fail "the unpacked game wrote no save"

# A program alone in a folder finds nothing: one clear message, a clean exit, nothing made.
mkdir -p "$tmp/lonely"
cp "$root/usr/bin/whistlestop" "$tmp/lonely/"
if msg=$("$tmp/lonely/whistlestop" --headless --frames 1 --data-dir "$tmp/lonely/data" 2>&1); then
  fail "a program without assets started"
fi
grep -q "assets were not found" <<<"$msg" || fail "no message about the missing assets: $msg"
grep -q "WHISTLESTOP_ASSETS" <<<"$msg" || fail "the message does not say how to name them: $msg"
[ ! -e "$tmp/lonely/data" ] || fail "a data folder was made although the game could not start"
# The environment variable and the option each point it at them; a wrong one is refused.
WHISTLESTOP_ASSETS="$assets/" "$tmp/lonely/whistlestop" --headless --frames 30 --data-dir "$tmp/env" \
  >/dev/null 2>&1 || fail "WHISTLESTOP_ASSETS was not followed"
grep -qx "info: assets: $assets" "$tmp/env/whistlestop.log" || fail "WHISTLESTOP_ASSETS was not used"
"$tmp/lonely/whistlestop" --headless --frames 30 --assets-dir "$assets" --data-dir "$tmp/opt" \
  >/dev/null 2>&1 || fail "--assets-dir was not followed"
grep -qx "info: assets: $assets" "$tmp/opt/whistlestop.log" || fail "--assets-dir was not used"
if msg=$(WHISTLESTOP_ASSETS="$assets" "$root/usr/bin/whistlestop" --headless --frames 1 \
    --assets-dir "$tmp/nowhere" --data-dir "$tmp/never" 2>&1); then
  fail "a wrong --assets-dir was accepted"
fi
grep -qF "$tmp/nowhere" <<<"$msg" || fail "the message does not name the folder given: $msg"
echo "1 passed, 0 failed"
