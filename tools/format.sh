#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats the C++ sources with .clang-format, or with --check says which
# file is not formatted and fails. The generated tables (map/catalogue_*.cpp,
# tests/astro/sky_reference.h) keep their generators' layout.
# Usage: tools/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!map/catalogue_*.cpp' ':!tests/astro/sky_reference.h')
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${files[@]}"
else
    clang-format -i "${files[@]}"
fi
