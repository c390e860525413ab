// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Median timing for the benchmark lines.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace bench {

// Median wall time in milliseconds of `runs` calls of f (after one warm-up).
template <typename F>
double MedianMs(int runs, F&& f)
{
    f();
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(runs));
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
    return ms[ms.size() / 2];
}

inline void Print(const char* name, double ms)
{
    std::printf("%s median_ms=%.4f\n", name, ms);
    std::fflush(stdout);
}

inline void Print(const char* name, double ms, double baselineMs)
{
    std::printf("%s median_ms=%.4f baseline_ms=%.4f ratio=%.1f\n", name, ms, baselineMs, baselineMs / ms);
    std::fflush(stdout);
}

}  // namespace bench
