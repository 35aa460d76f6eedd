#!/usr/bin/env bash
# The window's resident memory under software GL (llvmpipe) at 540 x 960, and what of it
# is the driver's: the game's peak (as render_bench.sh measures it) beside the same game
# headless and beside windows with no game in them (bench/gl_floor.py: one that clears and
# presents, one that also draws a triangle with a one-line shader), less Python's own share.
# What the game itself adds to a window is its peak less the headless game and less the
# shaded window's cost. Each figure is the median of a few runs, caches filled beforehand.
# Reports only. Run from the project root after a build:
#   bash bench/memory_bench.sh [game binary ...]     (default build/whistlestop)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/common.sh"
bench_setup "$@"
frames=${WS_BENCH_FRAMES:-1500}
rounds=${WS_BENCH_ROUNDS:-3}

cat >"$dir/inner.sh" <<'INNER'
#!/usr/bin/env bash
set -euo pipefail
dir=$1 frames=$2 rounds=$3 here=$4; shift 4
source "$here/common.sh"  # median
mb() { awk '{ printf "%.1f", $1 / 1024 }'; }
floor() {  # mode -> median peak KB
  for _ in $(seq "$rounds"); do python3 "$here/gl_floor.py" "$1" 540 960 300; done | median
}
none=$(floor none)
clear=$(floor clear)
shade=$(floor shade)
n=0
for game in "$@"; do
  n=$((n + 1))
  data="$dir/$n"
  mkdir -p "$data"
  "$game" --data-dir "$data" --window 540x960 --frames 1 >/dev/null 2>&1  # caches filled
  : >"$dir/$n.window"
  : >"$dir/$n.headless"
  for _ in $(seq "$rounds"); do
    /usr/bin/time -f %M -o "$dir/rss" "$game" --data-dir "$data" --window 540x960 \
      --frames "$frames" >"$dir/log" 2>&1
    cat "$dir/rss" >>"$dir/$n.window"
    grep -o 'memory: .*' "$dir/log" | tail -1 >"$dir/$n.line" || true
    /usr/bin/time -f %M -o "$dir/rss" "$game" --headless --data-dir "$data" --frames "$frames" \
      >/dev/null 2>&1
    cat "$dir/rss" >>"$dir/$n.headless"
  done
done
printf 'windows with no game (540x960, llvmpipe), Python'"'"'s own %s MB taken off:\n' "$(echo "$none" | mb)"
printf '  clear and present:                   %s MB\n' "$(echo $((clear - none)) | mb)"
printf '  one triangle, one-line shader:       %s MB\n' "$(echo $((shade - none)) | mb)"
n=0
for game in "$@"; do
  n=$((n + 1))
  window=$(median <"$dir/$n.window")
  headless=$(median <"$dir/$n.headless")
  echo "$game"
  printf '  peak resident memory, window:        %s MB  (of: %s)\n' "$(echo "$window" | mb)" \
    "$(while read -r kb; do echo "$kb" | mb; echo -n ' '; done <"$dir/$n.window")"
  printf '  peak resident memory, headless:      %s MB\n' "$(echo "$headless" | mb)"
  printf '  the window'"'"'s part beyond a shaded one: %s MB\n' \
    "$(echo $((window - headless - (shade - none))) | mb)"
  printf '  at the end of a window run:          %s\n' "$(sed 's/^memory: //' "$dir/$n.line")"
done
INNER
xvfb-run -a -s "-screen 0 600x1000x24" bash "$dir/inner.sh" "$dir" "$frames" "$rounds" "$here" \
  "${games[@]}"
