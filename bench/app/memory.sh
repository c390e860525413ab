#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Private memory of the running program (Private_Dirty of
# /proc/PID/smaps_rollup, all its mappings): starts it under Xvfb with a home
# station in a scratch home folder, reads it in map view, then switches to the
# globes and reads it again; with a play time it then presses "+Hour" and play
# and reads it once more after that many seconds.
# Usage: bench/app/memory.sh [path/to/halvorin] [play seconds]   (from the source folder)
# Prints: private_mb_map=X, private_mb_globes=Y [, private_mb_play=Z]   (MiB)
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

HOME="$scratch" QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name "Orsel Halvorin" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "memory: the program shows no window" >&2; exit 1; }
sleep "$settle"
private_mb "$pid" private_mb_map

# Button centres in window coordinates: the central widget starts below the
# 20-pixel menu bar, the time panel at (1350, 824) inside it.
menu_height=20
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
click 500 $((menu_height + 250))                          # the map: a DX station in North America
click $((1350 + 40 + 15)) $((menu_height + 824 + 15))     # view mode: the globes
xdotool mousemove 1900 1190
sleep "$settle"
private_mb "$pid" private_mb_globes

if [ "$play" -gt 0 ]; then
    click $((1350 + 73 + 30)) $((menu_height + 824 + 80 + 15))  # "+Hour"
    click $((1350 + 250 + 15)) $((menu_height + 824 + 15))    # play
    xdotool mousemove 1900 1190
    sleep "$play"
    private_mb "$pid" private_mb_play
fi
