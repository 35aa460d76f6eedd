#!/usr/bin/env bash
# Start to first frame, headless and in a window (software GL), from a fresh data folder
# ("first start") and from one the game has run in before ("next start", with the walk
# mesh and font atlas caches). The best of a few runs of each; the X server is started
# once beforehand and not counted. "wall" is the whole process, exit included; "game"
# is the game's own figure (its "start: first frame after" log line) where it has one.
#   bash bench/startup_bench.sh [game binary ...]     (default build/whistlestop)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
bench_setup "$@"
runs=${WS_BENCH_RUNS:-5}

cat >"$dir/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
dir=$1 runs=$2; shift 2
once() {  # game data mode -> "wall_ms game_ms"
  local start end game_ms
  start=$(date +%s.%N)
  if [ "$3" = headless ]; then "$1" --headless --data-dir "$2" --frames 1 >"$dir/log" 2>&1
  else "$1" --data-dir "$2" --frames 1 >"$dir/log" 2>&1; fi
  end=$(date +%s.%N)
  game_ms=$(grep -o 'first frame after [0-9.]*' "$dir/log" | grep -o '[0-9.]*$' || echo nan)
  awk -v a="$start" -v b="$end" -v g="$game_ms" 'BEGIN { printf "%.1f %s\n", (b - a) * 1000, g }'
}
best() {  # game mode first|next -> best "wall game" of $runs
  local out="" line data
  for _ in $(seq "$runs"); do
    data=$(mktemp -d -p "$dir")
    [ "$3" = next ] && once "$1" "$data" "$2" >/dev/null
    line=$(once "$1" "$data" "$2")
    out=$(printf '%s\n%s\n' "$out" "$line")
  done
  echo "$out" | grep . | sort -n | head -1
}
for game in "$@"; do
  echo "$game"
  for mode in headless window; do
    for start in first next; do
      read -r wall inside <<<"$(best "$game" "$mode" "$start")"
      printf '  %-8s %-10s start to first frame: wall %6.1f ms, game %s ms\n' "$mode" "$start" \
        "$wall" "$inside"
    done
  done
done
INNER
xvfb-run -a -s "-screen 0 600x1000x24" bash "$dir/inner.sh" "$dir" "$runs" "${games[@]}"
