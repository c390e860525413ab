// SPDX-License-Identifier: GPL-3.0-or-later
// The sked planner: one DX over a week against a scan of every minute (the
// same windows to the minute, checked), a 500-station list over a week on
// the worker threads as the window runs it, the same with a horizon profile
// on every station (against the list without), and the schedule of that
// list's windows.

#include <QCoreApplication>
#include <QtConcurrent>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "astro/locator.h"
#include "astro/precise_moon.h"
#include "bench/bench_support.h"
#include "planner/degradation_curve.h"
#include "planner/moon_track.h"
#include "planner/mutual_plan.h"
#include "planner/schedule.h"
#include "platform/time64.h"
#include "tests/planner/span_scan.h"

namespace {

constexpr std::int64_t DayS = 86400;
constexpr std::int64_t MinuteS = 60;

PlanStation At(const char* grid)
{
    PlanStation s{"", grid, 0, 0};
    GridToLatLong(grid, &s.Latitude, &s.Longitude);
    return s;
}

// The slow way: both elevations every minute (the DX only while home is up).
std::vector<TimeSpan> MinuteScan(const PlanStation& home, const PlanStation& dx, const PlanConditions& c)
{
    return ScanSpans(c.Start, c.End, MinuteS, [&](std::int64_t t) {
        return PlannerMoon(t, home.Latitude, home.Longitude, 0, MoonFigures::Position).Elevation >= c.HomeMinElevation
            && PlannerMoon(t, dx.Latitude, dx.Longitude, 0, MoonFigures::Position).Elevation >= c.DxMinElevation;
    });
}

bool SameToTheMinute(const std::vector<MutualWindow>& plan, const std::vector<TimeSpan>& scan)
{
    if (plan.size() != scan.size()) {
        std::fprintf(stderr, "plan_one_dx_7d: %zu windows, the minute scan %zu\n", plan.size(), scan.size());
        return false;
    }
    for (size_t i = 0; i < plan.size(); ++i)
        if (std::llabs(plan[i].Span.Start - scan[i].Start) >= MinuteS
            || std::llabs(plan[i].Span.End - scan[i].End) >= MinuteS) {
            std::fprintf(stderr, "plan_one_dx_7d: window %zu differs by more than a minute\n", i);
            return false;
        }
    return true;
}

// 500 stations spread over the inhabited latitudes and every longitude.
std::vector<PlanStation> ManyStations(int count)
{
    std::vector<PlanStation> out;
    for (int i = 0; i < count; ++i) {
        const double latitude = -55.0 + 125.0 * ((i * 37) % count) / count;
        const double longitude = -180.0 + 360.0 * ((i * 101) % count) / count;
        char grid[8] = {};
        LatLongToGrid(grid, latitude, longitude);
        out.push_back({"", grid, latitude, longitude});
    }
    return out;
}

// A profile of hills and a building, turned a little for every station.
HorizonMask HillsProfile(int turnDeg)
{
    const double points[][2] = {{0, 4},   {40, 9},  {75, 3},  {110, 14}, {128, 22},
                                {140, 6}, {200, 2}, {260, 7}, {320, 12}};
    std::string text;
    for (const auto& p : points)
        text += std::to_string(static_cast<int>(p[0] + turnDeg) % 360) + ":" + std::to_string(p[1]) + " ";
    HorizonMask mask;
    std::string error;
    ParseMaskText(text, &mask, &error);
    return mask;
}

size_t PlanList(const PlanStation& home, const PlanConditions& week, const std::vector<PlanStation>& stations,
                std::vector<std::vector<TimeSpan>>* spans)
{
    // As the window runs it: the degradation here, the rest on the workers.
    SampledCurve degradation =
        HomeDegradationCurve(home.Latitude, home.Longitude, 144.0, week.Start, week.End, nullptr);
    const HomeTrack track = QtConcurrent::run([&] { return TrackHome(home, week, degradation); }).result();
    const QList<std::vector<MutualWindow>> found = QtConcurrent::blockingMapped<QList<std::vector<MutualWindow>>>(
        stations, [&track](const PlanStation& s) { return FindMutualWindows(track, s); });
    size_t windows = 0;
    spans->clear();
    for (const std::vector<MutualWindow>& w : found) {
        windows += w.size();
        spans->emplace_back();
        for (const MutualWindow& m : w)
            spans->back().push_back(m.Span);
    }
    return windows;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const PlanStation home = At("FN42kl"), dx = At("PM95");
    const std::int64_t start = platform::UtcFromCalendar(2026, 12, 18, 0, 0, 0);
    const PlanConditions week{start, start + 7 * DayS, 0.0, 0.0, false, 0.0, 144.0};

    std::vector<MutualWindow> plan;
    const double planMs = bench::MedianMs(51, [&] { plan = FindMutualWindows(TrackHome(home, week), dx); });
    std::vector<TimeSpan> scan;
    const double scanMs = bench::MedianMs(5, [&] { scan = MinuteScan(home, dx, week); });
    if (!SameToTheMinute(plan, scan))
        return 1;
    bench::Print("plan_one_dx_7d", planMs, scanMs);

    {
        // The precise Moon: the track built as the window builds it, from
        // nodes the running program already holds (the store lives on), then
        // the same search; the baseline is the same search through the
        // program's own theory.
        LunarSeriesNodes nodes;
        const double jdFrom = week.Start / 86400.0 + 2440587.5 - 0.25, jdTo = week.End / 86400.0 + 2440587.5 + 0.25;
        std::vector<MutualWindow> precise;
        const double preciseMs = bench::MedianMs(21, [&] {
            UsePlannerMoonTrack(std::make_shared<const LunarTrack>(jdFrom, jdTo, &nodes));
            precise = FindMutualWindows(TrackHome(home, week), dx);
        });
        UsePlannerMoonTrack(nullptr);
        if (precise.size() != plan.size()) {
            std::fprintf(stderr, "plan_one_dx_7d_precise: %zu windows, the program's own theory %zu\n", precise.size(),
                         plan.size());
            return 1;
        }
        bench::Print("plan_one_dx_7d_precise", preciseMs, planMs);
        // With no node known yet: the series runs for every day of the week.
        const double coldMs = bench::MedianMs(3, [&] {
            LunarSeriesNodes fresh;
            UsePlannerMoonTrack(std::make_shared<const LunarTrack>(jdFrom, jdTo, &fresh));
            precise = FindMutualWindows(TrackHome(home, week), dx);
        });
        UsePlannerMoonTrack(nullptr);
        bench::Print("plan_one_dx_7d_precise_cold", coldMs);
    }

    const std::vector<PlanStation> stations = ManyStations(500);
    size_t windows = 0;
    std::vector<std::vector<TimeSpan>> spans;
    auto listPlan = [&] { windows = PlanList(home, week, stations, &spans); };
    const double listMs = bench::MedianMs(11, listPlan);
    const size_t found = windows;
    // The baseline: the same plan with the calendar broken down by the C
    // library, whose time-zone lock every worker takes on every instant.
    UsePlannerCalendar(PlannerCalendar::CLibrary);
    const double libcMs = bench::MedianMs(11, listPlan);
    UsePlannerCalendar(PlannerCalendar::Arithmetic);
    if (found == 0 || windows != found) {
        std::fprintf(stderr, "plan_list_500_7d: %zu windows, through the C library %zu\n", found, windows);
        return 1;
    }
    bench::Print("plan_list_500_7d", listMs, libcMs);

    std::vector<PlanStation> masked = stations;
    for (size_t i = 0; i < masked.size(); ++i)
        masked[i].Mask = HillsProfile(static_cast<int>(i * 7));
    PlanStation maskedHome = home;
    maskedHome.Mask = HillsProfile(0);
    std::vector<std::vector<TimeSpan>> maskedSpans;
    size_t maskedWindows = 0;
    const double maskedMs =
        bench::MedianMs(11, [&] { maskedWindows = PlanList(maskedHome, week, masked, &maskedSpans); });
    if (maskedWindows == 0)
        return 1;
    bench::Print("plan_list_500_7d_masked", maskedMs, listMs);

    std::vector<Sked> skeds;
    const double scheduleMs =
        bench::MedianMs(11, [&] { skeds = PlanSchedule(home, week, stations, spans, ScheduleOptions{}); });
    if (skeds.empty())
        return 1;
    bench::Print("schedule_500_7d", scheduleMs);
    return 0;
}
