#!/usr/bin/env bash
# An autoplay run killed with SIGKILL at several moments loses at most its last few seconds:
# each restart logs no error, finds nothing damaged or half-written, and has the coins the save
# held a moment before the kill, or more.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
coins() { grep -o '"coins": [0-9]*' "$1" | tail -1 | grep -o '[0-9]*$'; }
# The levels bought since (the player's at the upgrade kiosk, the stations' on their pads), as the
# totals read them.
levels() {
  grep -o '"player_[a-z]*_level": [0-9]*' "$1" | tail -2 | tr -d '\n'
  tr -d '\n ' <"$1" | grep -o '"station_levels":{[^}]*}' | tail -1
}
# A short run without the bot: it loads the save and reports the coins and levels it found (the
# save hands the stations their records 2 s after start).
restart() {
  "$game" --headless --minutes 0.05 --data-dir "$1" --report "$2" >/dev/null 2>&1 \
    || fail "restart in $1 exited $?"
}

data="$dir/game"
mkdir -p "$data"
restart "$data" "$dir/first.json"
# The bot first buys the whole station and hires its staff, so that what follows only earns
# (besides the levels it buys at the upgrade kiosk and on the stations' pads): a restart must then
# find at least the coins of a moment before the kill, unless a level was bought in that moment.
"$game" --headless --autoplay --minutes 120 --seed 4 --data-dir "$data" --report "$dir/bought.json" >/dev/null 2>&1 \
  || fail "the run that buys the station exited $?"
grep -q '"unlocks": 11' "$dir/bought.json" || fail "the bot did not buy every pad in 120 minutes"
# Seconds of real time each run lives; headless autoplay runs far faster than play.
for life in 1.3 2.1 1.7 2.9; do
  cp "$data/GameData.Rk" "$dir/before.Rk"
  "$game" --headless --autoplay --minutes 600 --seed 4 --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  # A busy machine may take a while to start the run: the moments count from its first save
  # of play (bounded), so no kill lands before there is anything to keep.
  for _ in $(seq 300); do
    cmp -s "$dir/before.Rk" "$data/GameData.Rk" || break
    sleep 0.05
  done
  sleep "$(awk -v l="$life" 'BEGIN { print l - 0.4 }')"
  mkdir -p "$dir/snap" && cp "$data/GameData.Rk" "$dir/snap/GameData.Rk"
  sleep 0.4
  kill -9 "$pid" 2>/dev/null || fail "the run ended before its kill after ${life}s"
  wait "$pid" 2>/dev/null || true

  restart "$data" "$dir/after.json"
  grep -q '"errors": \[\]' "$dir/after.json" || fail "restart after a kill at ${life}s logged errors"
  if grep -q '^error:' "$data/whistlestop.log"; then
    fail "errors in the log: $(grep '^error:' "$data/whistlestop.log" | head -3)"
  fi
  for left in "$data"/GameData.Rk.bad* "$data"/GameData.Rk.tmp-* "$data"/prefs.sqlite.bad*; do
    [ ! -e "$left" ] || fail "the kill at ${life}s left $left"
  done
  cmp -s "$dir/before.Rk" "$data/GameData.Rk" \
    && fail "the run killed at ${life}s kept nothing of its play"
  restart "$dir/snap" "$dir/snap.json"
  rm -rf "$dir/snap"
  # Levels are still sold once the station is bought: a level bought in that moment spends,
  # which is no loss.
  [ "$(coins "$dir/after.json")" -ge "$(coins "$dir/snap.json")" ] \
    || [ "$(levels "$dir/after.json")" != "$(levels "$dir/snap.json")" ] \
    || fail "after the kill at ${life}s: $(coins "$dir/after.json") coins, a moment before: $(coins "$dir/snap.json") (levels $(levels "$dir/after.json") / $(levels "$dir/snap.json"))"
  echo "killed after ${life}s: $(coins "$dir/after.json") coins kept (a moment before: $(coins "$dir/snap.json"))"
done
echo "1 passed, 0 failed"
