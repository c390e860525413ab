#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU the running program uses in play mode with the two globes showing: starts
# it under Xvfb with a home station in a scratch home folder, clicks the map to
# set a DX station, switches to the globes, presses "+Hour" and play, lets it
# settle, then reads its user and system time (all threads, the OpenGL
# rasteriser's included) from /proc over the measuring window.
# Usage: bench/app/globes_play_cpu.sh [path/to/halvorin] [seconds]   (from the source folder)
# Prints: globes_play_cpu_percent=X   (percent of one core)
set -euo pipefail
program=${1:-build/halvorin}
seconds=${2:-60}
settle=5

if [ -z "${HALVORIN_GLOBES_INNER:-}" ]; then
    command -v xdotool >/dev/null || { echo "globes_play_cpu: needs xdotool" >&2; exit 1; }
    exec xvfb-run -a -s "-screen 0 1920x1200x24" env HALVORIN_GLOBES_INNER=1 bash "$0" "$program" "$seconds"
fi

. "$(dirname "$0")/../cpu_support.sh"
scratch=$(cpu_scratch_home)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

HOME="$scratch" QT_QPA_PLATFORM=xcb "$program" >/dev/null 2>&1 &
pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name "Orsel Halvorin" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.2
done
[ -n "$window" ] || { echo "globes_play_cpu: the program shows no window" >&2; exit 1; }
sleep 2

# Button centres in window coordinates: the central widget starts below the
# 20-pixel menu bar, the time panel at (1350, 824) inside it.
menu_height=20
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
click 500 $((menu_height + 250))                          # the map: a DX station in North America
click $((1350 + 40 + 15)) $((menu_height + 824 + 15))     # view mode: the globes
click $((1350 + 73 + 30)) $((menu_height + 824 + 80 + 15))  # "+Hour"
click $((1350 + 250 + 15)) $((menu_height + 824 + 15))    # play
xdotool mousemove 1900 1190
sleep "$settle"

cpu_measure "$pid" "$seconds" globes_play_cpu_percent
