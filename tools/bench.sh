#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and runs every benchmark; each prints "NAME median_ms=X [baseline_ms=Y ratio=R]",
# then the program's memory lines (private_mb_map=X, private_mb_globes=Y).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
install_packages "${BUILD_PACKAGES[@]}" xvfb xauth libhamlib-utils xdotool
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DHALVORIN_BENCHMARKS=ON
cmake --build build-bench -j"$(nproc)"
# The window's geometry log lines would drown the results.
export QT_LOGGING_RULES="*.debug=false"
for b in build-bench/bench/*/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    xvfb-run -a -s "-screen 0 1920x1200x24" "$b"
done
# The real program's private memory in map view and with the globes.
bench/app/memory.sh build-bench/halvorin
