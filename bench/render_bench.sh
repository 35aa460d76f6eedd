#!/usr/bin/env bash
# Rendering the station under software GL at 540x960: start to first frame, frames per
# second and draw calls. Reports only; run from the project root after a build:
#   bash bench/render_bench.sh [build-dir]
set -euo pipefail
build=${1:-build}
game="$build/whistlestop"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {  # frames -> seconds of wall time
  local start end
  start=$(date +%s.%N)
  LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 600x1000x24" \
    "$game" --data-dir "$dir" --frames "$1" --screenshot "$dir/shot.png" >"$dir/log" 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
first=$(run 1)
many=$(run 601)
calls=$(grep -o '[0-9]* draw calls' "$dir/log" | tail -1)
fps=$(awk -v m="$many" -v f="$first" 'BEGIN { print 600 / (m - f) }')
printf 'start to first frame (with X server start): %.2f s\n' "$first"
printf 'frames per second (540x960, software GL):    %.1f (%.1f ms a frame)\n' "$fps" "$(awk -v f="$fps" 'BEGIN { print 1000 / f }')"
echo "draw calls in the last frame:                $calls"
