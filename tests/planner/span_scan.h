// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The plain scan the window search is checked against: every stepS seconds
// from start to end (UTC seconds, both included) it asks inside(t); a span
// opens where the answer turns true and ends at the first instant it is
// false again. A span true at start is open at its start; one still true at
// end ends there, open at its end.

#include <cstdint>
#include <vector>

#include "planner/window_search.h"

template <class Inside>
std::vector<TimeSpan> ScanSpans(std::int64_t start, std::int64_t end, std::int64_t stepS, Inside inside)
{
    std::vector<TimeSpan> spans;
    bool in = false;
    TimeSpan open{};
    for (std::int64_t t = start; t <= end; t += stepS) {
        const bool ok = inside(t);
        if (ok && !in)
            open = {t, t, t == start, false};
        if (!ok && in) {
            open.End = t;
            spans.push_back(open);
        }
        in = ok;
    }
    if (in) {
        open.End = end;
        open.OpenAtEnd = true;
        spans.push_back(open);
    }
    return spans;
}
