// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turning a list plan's windows into skeds: at most one sked per station, of
// one length, none overlapping another or closer to it than the gap, as many
// stations as possible and, among the schedules that reach that many, the
// largest total elevation margin.
//
// The skeds sit on a grid of slots, one every length plus gap from the first
// whole UTC hour of the period, so that no two slots can clash; which
// station takes which slot is then an assignment problem, solved exactly
// (min-cost flow by successive shortest paths). With the list order as
// priority, stations are taken first come first: a station is left out only
// when taking it would cost one earlier in the list its sked (the greedy
// choice on the stations that can be matched together, which is exact for
// them); the margins then decide among the ways of scheduling those. Stations
// still without a sked are fitted into the free time between skeds, off the
// grid, wherever one of their windows leaves room. Pure: safe on any thread.

#include <cstdint>
#include <vector>

#include "planner/mutual_plan.h"

constexpr std::int64_t SkedMinLengthS = 15 * 60;
constexpr std::int64_t SkedDefaultLengthS = 60 * 60;

struct ScheduleOptions {
    std::int64_t LengthS = SkedDefaultLengthS;  // seconds, at least SkedMinLengthS
    std::int64_t GapS = 0;  // seconds between two skeds, 0 or more
    bool ListPriority = false;  // earlier stations of the list first
};

struct Sked {
    int Station;  // index into the stations handed in
    std::int64_t Start;  // seconds since 1970 UTC
    std::int64_t End;  // Start + length
    double Margin;  // degrees: the lower station's clearance of its floor, lowest of start, middle, end
};

// One way a station can be worked: a slot (index) and the margin there.
struct SkedOption {
    int Station;
    int Slot;
    double Margin;
};

// The options that make the best schedule (see above), at most one per
// station and per slot; stationCount and slotCount bound the indices.
std::vector<SkedOption> ChooseSkeds(const std::vector<SkedOption>& options, int stationCount, int slotCount,
                                    bool listPriority);

// True when some window is at least lengthS long.
bool SkedFitsAnyWindow(const std::vector<std::vector<TimeSpan>>& windows, std::int64_t lengthS);

// The schedule for stations[i] with the windows windows[i] (sorted, as
// FindMutualWindows gives them), home and conditions as planned; sorted by
// start.
std::vector<Sked> PlanSchedule(const PlanStation& home, const PlanConditions& conditions,
                               const std::vector<PlanStation>& stations,
                               const std::vector<std::vector<TimeSpan>>& windows, const ScheduleOptions& options);
