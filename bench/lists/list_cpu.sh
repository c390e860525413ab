#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU the running program uses with a 500-station band list open at a
# simulated time (a day ahead, so the list refreshes every 100 ms): starts it
# under Xvfb with a home station and the list in a scratch home folder, steps
# the time with "+Day", opens Configure > Favorites > 144Mhz EME by clicking
# where a 1920 x 1200 screen puts them, lets it settle, then reads its user and
# system time from /proc over the measuring window, as bench/app/idle_cpu.sh.
# Usage: bench/lists/list_cpu.sh [path/to/halvorin] [seconds]   (from the source folder)
# Prints: list_cpu_percent=X   (percent of one core)
set -euo pipefail
program=${1:-build/halvorin}
seconds=${2:-60}
settle=5

if [ -z "${HALVORIN_LIST_INNER:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1200x24" env HALVORIN_LIST_INNER=1 bash "$0" "$program" "$seconds"
fi

. "$(dirname "$0")/../cpu_support.sh"
scratch=$(cpu_scratch_home)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT
data="$scratch/AppData/Roaming/Halvorin"
# 500 stations on a raster of grid fields and squares over the inhabited latitudes.
awk 'BEGIN {
    print "/ benchmark list"
    for (i = 0; i < 500; ++i)
        printf "Q0B%03d,%c%c%d%dmm,dish,1kW,H,JT65,Station %d\n", i, 65 + i % 18, 67 + int(i / 18) % 14, i % 10, int(i / 7) % 10, i
}' > "$data/Eme144M.txt"

HOME="$scratch" QT_LOGGING_RULES="*.debug=false" "$program" >/dev/null 2>&1 &
pid=$!
sleep 3

click() { xdotool mousemove "$1" "$2" click 1; sleep 1; }
click 1526 937   # +Day
click 39 8       # Configure
click 59 73      # Favorites
click 203 95     # 144Mhz EME
if ! xdotool search --name '^Favorites List$' >/dev/null; then
    echo "the list dialog did not open" >&2
    exit 1
fi
sleep "$settle"

cpu_measure "$pid" "$seconds" list_cpu_percent
xdotool search --name '^Favorites List$' >/dev/null || { echo "the list dialog closed early" >&2; exit 1; }
