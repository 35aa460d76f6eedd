#!/usr/bin/env bash
# The station under software GL (llvmpipe) at 540 x 960: what a gameplay frame costs,
# beside a window that only clears and presents at the same size, and the game's peak
# resident memory. Only frames past the loading screen count: the game logs their mean
# cost (update, draw and present, without any wait between frames) as "render: ...".
# A build without that line is timed by the wall clock instead: a long run less a short
# one, both past the loading screen, over the frames between (noisier). Frames run back to
# back (--no-frame-cap, where the build has it; older builds never held their frames), so
# neither build's figure carries the driver's threads waking from a wait between frames.
# Reports only. Run from the project root after a build:
#   bash bench/render_bench.sh [game binary ...]     (default build/whistlestop)
# Several binaries (say an older build's) are measured turn about in the same sitting,
# and each figure is the median of the rounds.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
bench_setup "$@"
frames=${WS_BENCH_FRAMES:-1500}  # the loading screen (5.5 s of play) is over well before
rounds=${WS_BENCH_ROUNDS:-3}

cat >"$dir/inner.sh" <<'INNER'
#!/usr/bin/env bash
# Inside one X server: every run below shares it, so its start is not timed.
set -euo pipefail
dir=$1 frames=$2 rounds=$3 here=$4; shift 4
wall() {  # game frames data -> seconds; leaves the log in $dir/log and peak KB in $dir/rss
  local start end uncapped=()
  if "$1" --help 2>&1 | grep -q -- --no-frame-cap; then uncapped=(--no-frame-cap); fi
  start=$(date +%s.%N)
  /usr/bin/time -f %M -o "$dir/rss" "$1" --data-dir "$3" --frames "$2" "${uncapped[@]}" \
    >"$dir/log" 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
source "$here/common.sh"  # median
clear_ms=$(python3 "$here/clear_present.py" 540 960 300)
n=0
for game in "$@"; do
  n=$((n + 1))
  mkdir -p "$dir/$n"
  wall "$game" 1 "$dir/$n" >/dev/null  # caches filled, as on any start after the first
done
for _ in $(seq "$rounds"); do
  n=0
  for game in "$@"; do
    n=$((n + 1))
    b=$(wall "$game" "$frames" "$dir/$n")
    ms=$(grep -o 'render: [0-9]* gameplay frames, [0-9.]* ms' "$dir/log" | grep -o '[0-9.]* ms' |
         grep -o '[0-9.]*' || true)
    if [ -z "$ms" ]; then
      a=$(wall "$game" $((frames * 3 / 5)) "$dir/$n")
      ms=$(awk -v a="$a" -v b="$b" -v n=$((frames - frames * 3 / 5)) 'BEGIN { print (b - a) * 1000 / n }')
    fi
    echo "$ms" >>"$dir/$n.ms"
    cat "$dir/rss" >>"$dir/$n.rss"
    grep -o '[0-9]* draw calls' "$dir/log" | tail -1 >"$dir/$n.calls" || true
  done
done
n=0
for game in "$@"; do
  n=$((n + 1))
  ms=$(median <"$dir/$n.ms")
  echo "$game"
  printf '  gameplay frame (540x960, llvmpipe):  %.2f ms  (median of: %s)\n' "$ms" \
    "$(tr '\n' ' ' <"$dir/$n.ms")"
  printf '  clear-and-present frame, same size:  %.2f ms\n' "$clear_ms"
  printf '  ratio gameplay / clear-and-present:  %.1f\n' "$(awk -v a="$ms" -v b="$clear_ms" 'BEGIN { print a / b }')"
  printf '  peak resident memory:                %.0f MB\n' "$(median <"$dir/$n.rss" | awk '{ print $1 / 1024 }')"
done
INNER
xvfb-run -a -s "-screen 0 600x1000x24" bash "$dir/inner.sh" "$dir" "$frames" "$rounds" "$here" \
  "${games[@]}"
