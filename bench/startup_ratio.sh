#!/usr/bin/env bash
# The first play-scene frame of the game against bench/bare_window (a window that only clears and swaps),
# on a warm and on a cold shader cache, side by side. Each run starts the game on a fresh data folder, as a
# first start. Runs alternate between the four cases so that a busy machine slows them alike; the table
# gives medians. Goals: at most 1.6 times the bare window warm, 2.5 times cold, and a peak resident size
# at most 1.5 times the bare window's. The warm cache is filled by
# a run long enough for the start-up compile to finish, which also leaves the game's note that the cache
# holds its programs (kept in a scratch XDG_CACHE_HOME, as the runs' data folders are).
#   bench/startup_ratio.sh [BUILD_DIR] [RUNS]     (default: build/rel, 7; SDL_VIDEODRIVER defaults to offscreen)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/rel}"
runs="${2:-7}"
game="$build/src/scullery"
bare="$build/bench/bare_window"
for program in "$game" "$bare"; do
    [ -x "$program" ] || { echo "no $program: build with -DSCULLERY_BENCH=ON first" >&2; exit 1; }
done
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME="$scratch/xdg-cache"
warm="$scratch/warm-cache"
mkdir -p "$warm"

# Prints the milliseconds and the peak resident megabytes of the line named $1 in the output of the rest of
# the command line, as "MS,MB".
ms() {
    local label="$1"
    shift
    "$@" 2>/dev/null | sed -n "s/^${label}_ms=\([0-9.]*\) peak_rss_mb=\([0-9.]*\).*/\1,\2/p"
}
game_ms() {
    local data="$scratch/data-$RANDOM$RANDOM"
    MESA_SHADER_CACHE_DIR="$1" ms first_play_frame "$game" --report-startup --frames 2 --data-dir "$data"
    rm -rf "$data"
}
bare_ms() { MESA_SHADER_CACHE_DIR="$1" ms first_frame "$bare"; }

# Fills the warm cache.
MESA_SHADER_CACHE_DIR="$warm" "$game" --frames 120 --data-dir "$scratch/fill" >/dev/null 2>&1
rm -rf "$scratch/fill"
bare_ms "$warm" >/dev/null

declare -a warm_bare warm_game cold_bare cold_game
for ((i = 0; i < runs; i++)); do
    warm_bare+=("$(bare_ms "$warm")")
    warm_game+=("$(game_ms "$warm")")
    cold="$scratch/cold-$i"
    cold_bare+=("$(bare_ms "$cold-bare")")
    cold_game+=("$(game_ms "$cold-game")")
done

# The median of field $1 (1: ms, 2: MB) of the rest.
median() {
    local field="$1"
    shift
    printf '%s\n' "$@" | cut -d, -f"$field" | sort -g |
        awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}
row() {
    local name="$1" goal="$2" field="$3" unit="$4" b g
    b="$(median "$field" "${@:5:$runs}")"
    g="$(median "$field" "${@:$((5 + runs))}")"
    awk -v n="$name" -v u="$unit" -v b="$b" -v g="$g" -v goal="$goal" \
        'BEGIN {r = g / b; printf "%-12s %-4s %8.1f %12.1f %8.2f %8.1f  %s\n", n, u, b, g, r, goal, r <= goal ? "ok" : "over"}'
}
echo "medians of $runs runs (ms from process start, peak resident MB; SDL_VIDEODRIVER=$SDL_VIDEODRIVER)"
printf '%-12s %-4s %8s %12s %8s %8s\n' "shader cache" "" "bare" "first play" "ratio" "goal"
row warm 1.6 1 ms "${warm_bare[@]}" "${warm_game[@]}"
row cold 2.5 1 ms "${cold_bare[@]}" "${cold_game[@]}"
row warm 1.5 2 MB "${warm_bare[@]}" "${warm_game[@]}"
row cold 1.5 2 MB "${cold_bare[@]}" "${cold_game[@]}"
