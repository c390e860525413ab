#!/usr/bin/env bash
# Installs what is missing, builds Halvorin with its tests and runs every test.
# GL tests need an X server: the whole run goes under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
cmake --build build -j"$jobs"
xvfb-run -a -s "-screen 0 1920x1200x24" ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600
