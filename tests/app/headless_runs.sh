#!/usr/bin/env bash
# Headless runs on one data folder: a first start creates the save, a second loads it.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$game" --help | grep -q -- "--headless" || fail "--help does not list --headless"
if "$game" --frames 2 --bogus >/dev/null 2>&1; then fail "an unknown option was accepted"; fi
# Window options that make no sense are refused before anything starts.
for bad in "--window 10x10" "--window 540" "--headless --frames 5 --screenshot x.png" "--screenshot x.png"; do
  # shellcheck disable=SC2086
  if "$game" $bad >/dev/null 2>&1; then fail "accepted: $bad"; fi
done

"$game" --headless --frames 120 --data-dir "$dir" --seed 7 2>/dev/null || fail "first run exited $?"
[ -s "$dir/GameData.Rk" ] || fail "no save file after the first run"
grep -q "Path,,,,,,,,,,,11111$dir/GameData.Rk" "$dir/whistlestop.log" || fail "first start not logged"
head -c 18 "$dir/GameData.Rk" | od -An -tx1 | tr -d ' \n' | grep -q '^0001000000ffffffff01000000000000000c' \
  || fail "the save does not start with an MS-NRBF header and library"

"$game" --headless --frames 30 --data-dir "$dir" 2>/dev/null || fail "second run exited $?"
[ "$(grep -c 'Path,,,,,,,,,,,11111' "$dir/whistlestop.log")" = 1 ] || fail "second run did not load the save"

# Autoplay with its report: the JSON has the run's keys, the chart is an SVG.
for bad in "--headless --minutes 0" "--headless --minutes 1 --frames 60" "--headless --minutes x" \
    "--headless --minutes 0.0001"; do
  # shellcheck disable=SC2086
  if "$game" $bad >/dev/null 2>&1; then fail "accepted: $bad"; fi
done
# Empty names are refused with a message, not taken as the current folder or a file called "".
for opt in --data-dir --report --report-svg; do
  msg=$("$game" --headless --frames 1 "$opt" "" 2>&1) && fail "accepted: $opt \"\""
  grep -q -- "$opt" <<<"$msg" || fail "no message naming $opt for an empty value: $msg"
done
"$game" --headless --autoplay --minutes 1 --seed 3 --data-dir "$dir/auto" --report "$dir/run.json" \
  --report-svg "$dir/run.svg" 2>/dev/null || fail "autoplay run exited $?"
for key in '"seed": 3' '"frames": 3600' '"timeline"' '"totals"' '"frame_us"' '"errors"'; do
  grep -q "$key" "$dir/run.json" || fail "the report has no $key"
done
grep -q '<svg' "$dir/run.svg" || fail "the chart is not an SVG"
# A report that cannot be written is refused before the run: nothing starts, no data folder.
for bad in "$dir/no/such/dir/run.json" "$dir"; do
  if msg=$("$game" --headless --minutes 60 --data-dir "$dir/never" --report "$bad" 2>&1); then
    fail "a report that cannot be written was reported as success"
  fi
  grep -q -- "--report" <<<"$msg" || fail "no message about --report: $msg"
  [ ! -e "$dir/never" ] || fail "the run started although its report cannot be written"
done

# Staff hired in one run earn while the game is closed: a start an hour later (by the clock
# option) pays their measured rate for that hour once, through the popup the bot collects.
if "$game" --headless --frames 1 --clock-offset-minutes x >/dev/null 2>&1; then fail "accepted: --clock-offset-minutes x"; fi
"$game" --headless --autoplay --minutes 40 --seed 5 --data-dir "$dir/away" 2>/dev/null || fail "staffing run exited $?"
"$game" --headless --autoplay --minutes 0.25 --seed 5 --data-dir "$dir/away" --clock-offset-minutes 60 \
  --report "$dir/away.json" 2>/dev/null || fail "the return run exited $?"
grep -q "away for 60 min" "$dir/away/whistlestop.log" || fail "the return an hour later was not counted"
grep -Eq "paid [1-9][0-9]* coins for the time away" "$dir/away/whistlestop.log" || fail "the time away was not paid"
grep -q '"errors": \[\]' "$dir/away.json" || fail "the return run logged errors"

# Errors logged while loading are in the report too (here: a damaged save).
mkdir -p "$dir/damaged" && echo "not a save" > "$dir/damaged/GameData.Rk"
"$game" --headless --minutes 0.01 --data-dir "$dir/damaged" --report "$dir/damaged.json" 2>/dev/null \
  || fail "a run on a damaged save exited $?"
python3 - "$dir/damaged.json" <<'PY' || fail "the load-time error is missing from the report"
import json, sys
sys.exit(0 if any("GameData.Rk" in e for e in json.load(open(sys.argv[1]))["errors"]) else 1)
PY

# A run's coins come back after a restart; a run killed mid-play restarts cleanly (the save and
# the preferences are whole: no damaged-file notice, nothing moved aside).
coins() { grep -o '"coins": [0-9]*' "$1" | tail -1 | grep -o '[0-9]*$'; }
"$game" --headless --minutes 0.1 --data-dir "$dir/auto" --report "$dir/again.json" 2>/dev/null \
  || fail "restart after autoplay exited $?"
[ "$(coins "$dir/run.json")" = "$(coins "$dir/again.json")" ] || fail "the coins were not restored after a restart"
"$game" --headless --autoplay --minutes 60 --seed 4 --data-dir "$dir/killed" >/dev/null 2>&1 &
pid=$!
sleep 3
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
"$game" --headless --minutes 0.1 --data-dir "$dir/killed" --report "$dir/killed.json" 2>/dev/null \
  || fail "restart after a kill exited $?"
grep -q '"errors": \[\]' "$dir/killed.json" || fail "restart after a kill logged errors"
[ ! -e "$dir/killed/GameData.Rk.bad" ] || fail "a kill damaged the save"

hint=$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" 2>&1 || true)
grep -q "needs a display" <<<"$hint" || fail "no word that a display is needed: $hint"
if grep -q -- "--headless" <<<"$hint"; then fail "without a display it points at --headless: $hint"; fi
echo "1 passed, 0 failed"
