#!/bin/sh
# Which source folder includes which: one line per pair, "from -> to (count)",
# for the program's own folders (tests, benchmarks and tools left out).
# Run from the repository's top folder.
set -eu
cd "$(dirname "$0")/.."
for dir in */; do
    dir=${dir%/}
    case $dir in build*|tests|bench|tools|pixmaps|package|examples|cmake) continue ;; esac
    find "$dir" -name '*.cpp' -o -name '*.h' | while read -r file; do
        sed -n 's/^#include "\([a-z_]*\)\/.*"/\1/p; s/^#include "ui_mainwindow.h"/app/p' "$file" |
            while read -r target; do
                [ "$target" = "$dir" ] || echo "$dir -> $target"
            done
    done
done | sort | uniq -c | awk '{ printf "%s %s %s (%d)\n", $2, $3, $4, $1 }'
