#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang-14, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, then runs each for the given
# number of seconds (default 60). Prints the executions of each target and any
# finding; exits non-zero when a target found a crash, a leak or undefined
# behaviour. Usage: tests/fuzz/run.sh [seconds]
set -uo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/build-fuzz"
mkdir -p "$out"

cxx="${HALVORIN_FUZZ_CXX:-clang++-14}"
flags=(-std=c++17 -g -O1 -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined,float-cast-overflow
       -fno-sanitize-recover=undefined -I"$root")

build() {
    local name="$1"; shift
    echo "== building $name"
    "$cxx" "${flags[@]}" "$@" -o "$out/$name" || { echo "build of $name failed"; exit 2; }
}
build fuzz_station_list "$root/tests/fuzz/fuzz_station_list.cpp" "$root/stations/station_list.cpp" "$root/stations/station_record.cpp" \
    "$root/platform/text_file.cpp" "$root/platform/files.cpp" "$root/platform/utf8.cpp"
build fuzz_grid "$root/tests/fuzz/fuzz_grid.cpp" "$root/astro/locator.cpp"

status=0
run() {
    local name="$1" seeds="$2"
    local corpus="$out/corpus/$name" artifacts="$out/artifacts/$name/" log="$out/$name.log"
    rm -rf "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    echo "== running $name for ${seconds} s"
    # The corpus grows in build-fuzz/, seeded from the checked-in examples.
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
        "$out/$name" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$artifacts" -print_final_stats=1 "$corpus" "$seeds" >"$log" 2>&1
    local rc=$?
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    local found
    found=$(find "$artifacts" -type f | wc -l)
    echo "$name: executions=${runs:-0} findings=$found exit=$rc"
    if [ "$rc" -ne 0 ] || [ "$found" -ne 0 ]; then
        status=1
        grep -E 'ERROR|runtime error|broken:|SUMMARY|Test unit written' "$log" | head -20
        echo "full log: $log"
    fi
}
run fuzz_station_list "$root/tests/fuzz/seeds/station_list"
run fuzz_grid "$root/tests/fuzz/seeds/grid"
exit $status
