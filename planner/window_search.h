// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the stretches of time in which a condition holds, to the second.
//
// The condition is a margin: it holds where margin(t) >= 0 (a NaN margin
// does not hold). Knowing how fast the margin can change at most, the search
// steps as far as the margin cannot change sign, so it needs a few dozen
// evaluations a day instead of one a minute; once a step comes down to
// MinStepS it brackets every change of state and bisects it to the second.
// Two changes closer together than MinStepS may go unseen: a stretch shorter
// than a minute can be missed, as a scan of every minute would miss it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// [Start, End) in seconds since 1970 UTC. Start is the first second the
// condition holds and End the first one it no longer does; a stretch that
// already holds at the first second searched, or still holds at the last,
// is cut there and marked.
struct TimeSpan {
    std::int64_t Start;
    std::int64_t End;
    bool OpenAtStart;
    bool OpenAtEnd;
};

constexpr std::int64_t MinStepS = 60;

// Stretches of [from, to] where margin(t) >= 0, in time order. maxRatePerS
// bounds |d margin / dt| in margin units per second (positive).
template <typename Margin>
std::vector<TimeSpan> FindSpans(Margin&& margin, std::int64_t from, std::int64_t to, double maxRatePerS)
{
    std::vector<TimeSpan> spans;
    if (to < from || !(maxRatePerS > 0))
        return spans;
    auto holds = [](double v) { return v >= 0.0; };  // false for NaN

    std::int64_t t = from;
    double v = margin(t);
    bool in = holds(v);
    TimeSpan current{from, from, true, false};
    while (t < to) {
        std::int64_t step = MinStepS;
        if (std::isfinite(v)) {
            const double safe = std::fabs(v) / maxRatePerS;
            if (safe > static_cast<double>(step))
                step = safe >= static_cast<double>(to - t) ? to - t : static_cast<std::int64_t>(safe);
        }
        const std::int64_t next = std::min(t + step, to);
        const double vNext = margin(next);
        const bool inNext = holds(vNext);
        if (inNext != in) {
            std::int64_t lo = t, hi = next;  // lo in the old state, hi in the new
            while (hi - lo > 1) {
                const std::int64_t mid = lo + (hi - lo) / 2;
                if (holds(margin(mid)) == in)
                    lo = mid;
                else
                    hi = mid;
            }
            if (inNext) {
                current = {hi, hi, false, false};
            } else {
                current.End = hi;
                spans.push_back(current);
            }
            in = inNext;
        }
        t = next;
        v = vNext;
    }
    if (in) {
        current.End = to;
        current.OpenAtEnd = true;
        spans.push_back(current);
    }
    return spans;
}

// The stretches within `within` (sorted, non-overlapping) where margin(t) >=
// 0: the same as intersecting with FindSpans over the whole period, without
// evaluating the margin where it cannot matter.
template <typename Margin>
std::vector<TimeSpan> FindSpansWithin(Margin&& margin, const std::vector<TimeSpan>& within, double maxRatePerS)
{
    std::vector<TimeSpan> out;
    for (const TimeSpan& w : within) {
        // The last second inside: End is the first one outside, or the cut.
        const std::int64_t last = w.OpenAtEnd ? w.End : w.End - 1;
        for (TimeSpan s : FindSpans(margin, w.Start, last, maxRatePerS)) {
            s.OpenAtStart = s.OpenAtStart && w.OpenAtStart;
            if (s.OpenAtEnd) {
                s.OpenAtEnd = w.OpenAtEnd;
                s.End = w.End;
            }
            if (s.Start < s.End)
                out.push_back(s);
        }
    }
    return out;
}

// The stretches in which both lists hold (each sorted and non-overlapping,
// as FindSpans gives them). A piece is open at the start or end only where
// both pieces it comes from are.
std::vector<TimeSpan> IntersectSpans(const std::vector<TimeSpan>& a, const std::vector<TimeSpan>& b);
