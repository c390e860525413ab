#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Halvorin and starts it from this folder
# (the program looks for its images in pixmaps/ below the working directory).
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
install_packages "${BUILD_PACKAGES[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build -j"$(nproc)" --target halvorin
exec ./build/halvorin
