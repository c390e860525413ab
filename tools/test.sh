#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, checks the sources' layout (tools/format.sh),
# builds Halvorin with its tests and runs every test: the suite, the same
# suite built with AddressSanitizer and UndefinedBehaviorSanitizer, the
# fuzzers and a short soak of the real program.
# GL tests need an X server: the suites run under xvfb-run.
#
# HALVORIN_FUZZ_SECONDS (default 60) and HALVORIN_SOAK_MINUTES (default 2)
# set how long the fuzzers and the soak run.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/deps.sh
install_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
install_locales "${TEST_LOCALES[@]}"
jobs=$(nproc)
xvfb=(xvfb-run -a -s "-screen 0 1920x1200x24")

# CI (CI=true) fails on any compiler warning.
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON

echo "== format"
bash tools/format.sh --check

echo "== build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DHALVORIN_WERROR="$werror"
cmake --build build -j"$jobs"
"${xvfb[@]}" ctest --test-dir build --output-on-failure -j"$jobs" --timeout 600

echo "== build and test with sanitizers"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DHALVORIN_SANITIZE=ON
cmake --build build-asan -j"$jobs"
# GCC 12's LeakSanitizer misreads a dlopened module's dynamic TLS record at
# exit and its tracer dies on it, as the program's layout shifts
# (test_globe_unusable after two more Plan menu entries). Without the
# __tls_get_addr hook those blocks are no roots of its own: it can only
# report more, never hide a leak.
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:intercept_tls_get_addr=0" QTEST_DISABLE_STACK_DUMP=1 \
LSAN_OPTIONS="suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    "${xvfb[@]}" ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600

if [ -x tests/fuzz/run.sh ]; then
    echo "== fuzzers"
    tests/fuzz/run.sh "${HALVORIN_FUZZ_SECONDS:-60}"
fi

if [ -x tests/soak/soak.sh ]; then
    echo "== soak"
    tests/soak/soak.sh "${HALVORIN_SOAK_MINUTES:-2}" build/halvorin
fi
