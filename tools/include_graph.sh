#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Which part of the program includes which: one line per pair,
# "from -> to (number of #include lines)", tests, benchmarks and tools left
# out. A part is a source folder, but for the pieces of a folder that build
# into a library of their own: planner/'s window (the "Mutual Windows"
# window, apart from the search).
# Usage: tools/include_graph.sh [--folders]   (--folders: plain folders only)
set -eu
cd "$(dirname "$0")/.."
folders=${1:-}

part() {  # part FILE -> name of its part
    case $folders:$1 in
    --folders:*) echo "${1%%/*}" ;;
    *:planner/planner_settings.*|*:planner/plan_export.*|*:planner/elevation_chart.*|*:planner/plannerwindow.*|\
    *:planner/planner_moon.*) echo "planner:window" ;;
    *) echo "${1%%/*}" ;;
    esac
}

for dir in */; do
    dir=${dir%/}
    case $dir in build*|tests|bench|tools|pixmaps|package|examples|cmake) continue ;; esac
    find "$dir" -name '*.cpp' -o -name '*.h' | while read -r file; do
        from=$(part "$file")
        sed -n 's/^#include "\([a-z_]*\/[a-z_0-9]*\.h\)"/\1/p; s/^#include "ui_mainwindow.h"/app\/mainwindow.ui/p' "$file" |
            while read -r header; do
                to=$(part "$header")
                [ "$to" = "$from" ] || echo "$from -> $to"
            done
    done
done | sort | uniq -c | awk '{ printf "%s %s %s (%d)\n", $2, $3, $4, $1 }'
