#!/usr/bin/env bash
# Headless autoplay speed: simulated minutes of the bot playing from an empty data folder, timed
# by the wall clock (start-up, the walk-mesh bake and the report included), as times real time.
# The median of a few runs. Reports only. Run from the project root after a build:
#   bash bench/autoplay_bench.sh [game binary ...]     (default build/whistlestop)
# WS_BENCH_MINUTES (default "30 120") and WS_BENCH_RUNS (default 3) change what is run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
bench_setup "$@"
minutes_list=${WS_BENCH_MINUTES:-30 120}
runs=${WS_BENCH_RUNS:-3}
for game in "${games[@]}"; do
  echo "$game"
  for minutes in $minutes_list; do
    : >"$dir/times"
    for i in $(seq "$runs"); do
      data=$(mktemp -d -p "$dir")
      start=$(date +%s.%N)
      "$game" --headless --autoplay --minutes "$minutes" --seed 5 --data-dir "$data" \
        --report "$dir/report.json" >/dev/null 2>&1
      end=$(date +%s.%N)
      awk -v a="$start" -v b="$end" 'BEGIN { print b - a }' >>"$dir/times"
      rm -rf "$data"
    done
    wall=$(median <"$dir/times")
    printf '  %3d simulated minutes: %.2f s wall (median of: %s), %.0fx real time\n' "$minutes" \
      "$wall" "$(tr '\n' ' ' <"$dir/times")" "$(awk -v w="$wall" -v m="$minutes" 'BEGIN { print m * 60 / w }')"
  done
done
