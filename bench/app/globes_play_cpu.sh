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

cpu_start_window "$program" "$scratch" globes_play_cpu
sleep 2
cpu_click_map
cpu_click_view_mode
cpu_click_hour_step
cpu_click_play
xdotool mousemove 1900 1190
sleep "$settle"

cpu_measure "$pid" "$seconds" globes_play_cpu_percent
