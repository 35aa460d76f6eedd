# What the shell benchmarks share. Sourced, after `set -euo pipefail`:
#   bench_setup "$@"   the binaries asked for in `games` (build/whistlestop when none), a
#                      scratch folder in `dir` that goes when the script ends, and software GL
#                      with no sound device for every game started from here on
#   median             of the numbers on standard input, one per line
# A script run inside the virtual display sources it again for `median` alone.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

bench_setup() {
  games=("$@")
  [ ${#games[@]} -eq 0 ] && games=(build/whistlestop)
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
}
