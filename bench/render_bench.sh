#!/usr/bin/env bash
# The station under software GL (llvmpipe) at 540 x 960: what a gameplay frame costs,
# beside a window that only clears and presents at the same size, and the game's
# resident memory. Frames of the loading screen are not counted: the cost is the wall
# time of a long run less a short one, both well past the loading screen, over the
# frames between. Reports only. Run from the project root after a build:
#   bash bench/render_bench.sh [game binary ...]     (default build/whistlestop)
# Several binaries (say an older build's) are measured turn about in the same sitting.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
games=("$@")
[ ${#games[@]} -eq 0 ] && games=(build/whistlestop)
short=${WS_BENCH_SHORT:-900}   # frames; the loading screen (5.5 s of play) is over by then
long=${WS_BENCH_LONG:-1500}
rounds=${WS_BENCH_ROUNDS:-2}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

cat >"$dir/inner.sh" <<'INNER'
#!/usr/bin/env bash
# Inside one X server: every run below shares it, so its start is not timed.
set -euo pipefail
dir=$1 short=$2 long=$3 rounds=$4 here=$5; shift 5
wall() {  # game frames data -> seconds; leaves the log in $dir/log and peak KB in $dir/rss
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f %M -o "$dir/rss" "$1" --data-dir "$3" --frames "$2" >"$dir/log" 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
clear_ms=$(python3 "$here/clear_present.py" 540 960 300)
for game in "$@"; do
  data=$(mktemp -d -p "$dir")
  wall "$game" 1 "$data" >/dev/null  # caches filled, as on any start after the first
  best=""
  for _ in $(seq "$rounds"); do
    a=$(wall "$game" "$short" "$data")
    b=$(wall "$game" "$long" "$data")
    ms=$(awk -v a="$a" -v b="$b" -v n=$((long - short)) 'BEGIN { print (b - a) * 1000 / n }')
    best=$(awk -v m="$ms" -v b="$best" 'BEGIN { print (b == "" || m < b) ? m : b }')
  done
  rss=$(cat "$dir/rss")
  inside=$(grep -o 'render: .*' "$dir/log" | tail -1 || true)
  calls=$(grep -o '[0-9]* draw calls' "$dir/log" | tail -1 || true)
  echo "$game"
  printf '  gameplay frame (540x960, llvmpipe):  %.2f ms  (%s)\n' "$best" "${inside:-no in-game figure}"
  printf '  clear-and-present frame, same size:  %.2f ms\n' "$clear_ms"
  printf '  ratio gameplay / clear-and-present:  %.1f\n' "$(awk -v a="$best" -v b="$clear_ms" 'BEGIN { print a / b }')"
  printf '  peak resident memory:                %.0f MB\n' "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')"
  [ -n "$calls" ] && echo "  $calls in the last frame"
done
INNER
xvfb-run -a -s "-screen 0 600x1000x24" bash "$dir/inner.sh" "$dir" "$short" "$long" "$rounds" \
  "$here" "${games[@]}"
