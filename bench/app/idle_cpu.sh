#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CPU the running program uses while idle at real time: starts it under Xvfb
# with a home station in a scratch home folder, lets it settle, then reads
# its user and system time from /proc over the measuring window.
# Usage: bench/app/idle_cpu.sh [path/to/halvorin] [seconds]   (from the source folder)
# Prints: idle_cpu_percent=X   (percent of one core)
set -euo pipefail
program=${1:-build/halvorin}
seconds=${2:-60}
settle=5

if [ -z "${HALVORIN_IDLE_INNER:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1920x1200x24" env HALVORIN_IDLE_INNER=1 bash "$0" "$program" "$seconds"
fi

. "$(dirname "$0")/../cpu_support.sh"
scratch=$(cpu_scratch_home)
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$scratch"' EXIT

HOME="$scratch" "$program" >/dev/null 2>&1 &
pid=$!
sleep "$settle"

cpu_measure "$pid" "$seconds" idle_cpu_percent
