#!/usr/bin/env bash
# What an open window costs while nobody touches it: the game's CPU time (user + system, every thread) over
# SECONDS of wall time, once the play scene has settled, as a share of one core. Two cases: the window as a
# player opens it, and a window run by a script that does nothing but `wait`. Each run starts on a fresh data
# folder (the first tutorial's guide is up) and on the real window (SDL_VIDEODRIVER defaults to offscreen).
# Goal: at most 10 % of a core.
#   bench/idle_cpu.sh [BUILD_DIR] [SECONDS]     (default: build/rel, 10)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/rel}"
seconds="${2:-10}"
game="$build/src/scullery"
[ -x "$game" ] || { echo "no $game: build it first" >&2; exit 1; }
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
settle=5
ticks="$(getconf CLK_TCK)"

scratch="$(mktemp -d)"
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$scratch"' EXIT

# utime + stime of the process, in clock ticks (the command name may hold spaces: count from its ')').
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{print $12 + $13}'; }

# Starts the rest of the command line, lets it settle, and prints its share of a core over $seconds.
measure() {
    "$@" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    local before after
    before="$(cpu_ticks "$pid")"
    sleep "$seconds"
    after="$(cpu_ticks "$pid")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
    awk -v t="$((after - before))" -v hz="$ticks" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * t / hz / s}'
}

printf 'wait %s\n' "$((settle + seconds + 5))" >"$scratch/wait.txt"
window="$(measure "$game" --data-dir "$scratch/window")"
script="$(measure "$game" --data-dir "$scratch/script" --script "$scratch/wait.txt")"
echo "CPU over ${seconds} s once settled, % of one core (SDL_VIDEODRIVER=$SDL_VIDEODRIVER, $(nproc) cores)"
printf '%-16s %8s\n' "open window" "$window" "script wait" "$script"
