#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Private memory of the running program (Private_Dirty of
# /proc/PID/smaps_rollup, all its mappings): starts it under Xvfb with a home
# station in a scratch home folder, reads it in map view, then switches to the
# globes and reads it again, and once more back in map view; with a play time
# it then shows the globes again, presses "+Hour" and play and reads it once
# more after that many seconds.
# Usage: bench/app/memory.sh [path/to/halvorin] [play seconds]   (from the source folder)
# Prints: private_mb_map=X, private_mb_globes=Y, private_mb_map_after_globes=W
#         [, private_mb_play=Z]   (MiB)
set -euo pipefail
program=${1:-build/halvorin}
play=${2:-0}
settle=5

if [ -z "${HALVORIN_MEMORY_INNER:-}" ]; then
    command -v xdotool >/dev/null || { echo "memory: needs xdotool" >&2; exit 1; }
    exec xvfb-run -a -s "-screen 0 1920x1200x24" env HALVORIN_MEMORY_INNER=1 bash "$0" "$program" "$play"
fi

. "$(dirname "$0")/../cpu_support.sh"
scratch=$(cpu_scratch_home)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

private_mb() {
    awk -v n="$2" '/^Private_Dirty:/ { printf "%s=%.1f\n", n, $2 / 1024 }' "/proc/$1/smaps_rollup"
}

cpu_start_window "$program" "$scratch" memory
sleep "$settle"
private_mb "$pid" private_mb_map

cpu_click_map
cpu_click_view_mode
xdotool mousemove 1900 1190
sleep "$settle"
private_mb "$pid" private_mb_globes

cpu_click_view_mode
xdotool mousemove 1900 1190
sleep "$settle"
private_mb "$pid" private_mb_map_after_globes

if [ "$play" -gt 0 ]; then
    cpu_click_view_mode
    xdotool mousemove 1900 1190
    sleep "$settle"
fi

if [ "$play" -gt 0 ]; then
    cpu_click_hour_step
    cpu_click_play
    xdotool mousemove 1900 1190
    sleep "$play"
    private_mb "$pid" private_mb_play
fi
