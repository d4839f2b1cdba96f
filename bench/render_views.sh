#!/usr/bin/env bash
# The time one frame of each view takes to draw in the window (bench/bench_render), on all cores and on two:
# llvmpipe draws with LP_NUM_THREADS rasteriser threads, and taskset keeps the whole process on cores 0 and
# 1. Goal: every view at 60 frames a second or more on two cores, that is at most 16.7 ms a frame; the
# script exits 1 when one is slower (or could not be measured).
#   bench/render_views.sh [BUILD_DIR] [bench_render's flags ...]   (default: build/rel; e.g. --shots=DIR
#                                                                    for the pictures, --benchmark_filter)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/rel}"
shift || true
bench="$build/bench/bench_render"
[ -x "$bench" ] || { echo "no $bench: build with -DSCULLERY_BENCH=ON first" >&2; exit 1; }
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
# The game's own log goes to stderr; only the figures are wanted here.
# Other work on the machine slows single runs by a few milliseconds: the table gives the median of three.
flags=(--benchmark_format=csv --benchmark_repetitions=3 --benchmark_report_aggregates_only=true "$@")
"$bench" "${flags[@]}" 2>/dev/null >"$scratch/all.csv"
LP_NUM_THREADS=2 taskset -c 0,1 "$bench" "${flags[@]}" 2>/dev/null >"$scratch/two.csv"

# Name and real time in ms (-1: not measured), from the median rows (or the plain ones of a single run);
# the name loses Google Benchmark's "/min_time:..." tail.
figures() {
    awk -F, 'NR > 1 && $1 !~ /_(mean|stddev|cv)"$/ {
                 gsub(/"/, "", $1); sub(/\/.*/, "", $1); print $1, ($9 == "true" ? -1 : $3) }' "$1" |
        sort
}
join <(figures "$scratch/all.csv") <(figures "$scratch/two.csv") |
    awk 'BEGIN { printf "%-26s %12s %12s %10s\n", "view", "all cores", "2 cores", "2-core fps"; slow = 0 }
         { note = ($2 < 0 || $3 < 0) ? "  not measured" : ($3 > 16.7 ? "  over 16.7 ms" : "")
           if (note != "") slow = 1
           printf "%-26s %9.1f ms %9.1f ms %10.0f%s\n", $1, $2, $3, ($3 > 0 ? 1000 / $3 : 0), note }
         END { exit slow }'
