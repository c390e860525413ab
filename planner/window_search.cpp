// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/window_search.h"

// Intersects two sorted lists in one pass by dropping whichever piece ends first: [0,100) against
// [50,80) and [90,120) gives [50,80) and [90,100), while pieces that merely touch give nothing.
std::vector<TimeSpan> IntersectSpans(const std::vector<TimeSpan>& a, const std::vector<TimeSpan>& b)
{
    std::vector<TimeSpan> out;
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const std::int64_t start = std::max(a[i].Start, b[j].Start);
        const std::int64_t end = std::min(a[i].End, b[j].End);
        if (start < end)
            out.push_back({start, end, a[i].OpenAtStart && b[j].OpenAtStart, a[i].OpenAtEnd && b[j].OpenAtEnd});
        if (a[i].End < b[j].End)
            ++i;
        else
            ++j;
    }
    return out;
}
