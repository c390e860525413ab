// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/schedule.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "planner/masked_spans.h"

namespace {

constexpr std::int64_t HourS = 3600;
constexpr std::int64_t MinuteS = 60;
constexpr double Infinity = std::numeric_limits<double>::infinity();

// Smallest multiple of step that is not below t; step must be positive. With step 3600, 3700 gives
// 7200 and 3600 stays 3600. A negative t needs no correction, because the division has already
// rounded it up: -100 gives 0.
std::int64_t CeilTo(std::int64_t t, std::int64_t step)
{
    std::int64_t q = t / step;  // towards zero
    if (q * step < t)
        ++q;
    return q * step;
}

// Successive shortest paths on the network source -> station -> slot ->
// sink, every arc of capacity one. Arc costs are (top - margin) >= 0, so
// every augmentation adds one sked and the flow of each size is the one of
// largest margin: the last is the largest schedule, best in margin.
class SkedFlow {
public:
    // Nodes are numbered stations first, then slots, then source and sink. With 3 stations and 4
    // slots there are 9 nodes: slot 0 is node 3, the source 7 and the sink 8.
    SkedFlow(int stationCount, int slotCount)
        : Stations(stationCount),
          Nodes(stationCount + slotCount + 2),
          Adjacent(static_cast<size_t>(Nodes))
    { }

    // Arcs are stored in pairs, the forward one at an even index and its reverse right after it,
    // so a ^ 1 turns either into the other. The reverse starts with no capacity and the negated
    // cost: flow sent through it later takes the forward arc back and refunds its cost. Both
    // pushes must stay together, or the pairing breaks.
    void AddArc(int from, int to, double cost, int option)
    {
        Adjacent[static_cast<size_t>(from)].push_back(static_cast<int>(Arcs.size()));
        Arcs.push_back({to, 1, cost, option});
        Adjacent[static_cast<size_t>(to)].push_back(static_cast<int>(Arcs.size()));
        Arcs.push_back({from, 0, -cost, option});
    }

    int Source() const { return Nodes - 2; }
    int Sink() const { return Nodes - 1; }
    int StationNode(int station) const { return station; }
    int SlotNode(int slot) const { return Stations + slot; }

    // The options whose arcs carry flow at the end.
    std::vector<int> Run()
    {
        // Zero potentials are a valid start because no forward arc has a negative cost. Later they
        // keep the reduced costs of the negative reverse arcs from falling below zero, which
        // Dijkstra's search depends on.
        std::vector<double> potential(static_cast<size_t>(Nodes), 0.0);
        std::vector<double> distance(static_cast<size_t>(Nodes));
        std::vector<int> via(static_cast<size_t>(Nodes));
        using Entry = std::pair<double, int>;
        for (;;) {
            std::fill(distance.begin(), distance.end(), Infinity);
            std::fill(via.begin(), via.end(), -1);
            std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
            distance[static_cast<size_t>(Source())] = 0;
            queue.push({0.0, Source()});
            while (!queue.empty()) {
                const auto [d, u] = queue.top();
                queue.pop();
                // A node is queued again whenever its distance drops, so an entry with a larger
                // distance than the recorded one is outdated.
                if (d > distance[static_cast<size_t>(u)])
                    continue;
                for (int a : Adjacent[static_cast<size_t>(u)]) {
                    const Arc& arc = Arcs[static_cast<size_t>(a)];
                    if (arc.Capacity == 0)
                        continue;
                    // Rounding may leave a reduced cost a hair below zero.
                    const double reduced = std::max(
                        0.0, arc.Cost + potential[static_cast<size_t>(u)] - potential[static_cast<size_t>(arc.To)]);
                    const double nd = d + reduced;
                    if (nd < distance[static_cast<size_t>(arc.To)]) {
                        distance[static_cast<size_t>(arc.To)] = nd;
                        via[static_cast<size_t>(arc.To)] = a;
                        queue.push({nd, arc.To});
                    }
                }
            }
            // With no path left to the sink, the flow cannot grow and the schedule has its largest
            // size.
            if (via[static_cast<size_t>(Sink())] < 0)
                break;
            // Unreached nodes keep their potential; adding an infinite distance would turn later
            // reduced costs into infinities or NaN.
            for (int v = 0; v < Nodes; ++v)
                if (distance[static_cast<size_t>(v)] < Infinity)
                    potential[static_cast<size_t>(v)] += distance[static_cast<size_t>(v)];
            // Walks the path back from the sink, moving one unit on each arc. The To of the
            // partner arc is the node the arc came from.
            for (int v = Sink(); v != Source();) {
                const int a = via[static_cast<size_t>(v)];
                Arcs[static_cast<size_t>(a)].Capacity -= 1;
                Arcs[static_cast<size_t>(a ^ 1)].Capacity += 1;
                v = Arcs[static_cast<size_t>(a ^ 1)].To;
            }
        }
        std::vector<int> used;
        // Steps over the forward arcs only. One with no capacity left carries flow, and Option -1
        // leaves out the source and sink arcs.
        for (size_t a = 0; a < Arcs.size(); a += 2)
            if (Arcs[a].Option >= 0 && Arcs[a].Capacity == 0)
                used.push_back(Arcs[a].Option);
        return used;
    }

private:
    struct Arc {
        int To;
        int Capacity;
        double Cost;
        int Option;  // the station-to-slot arcs' option, else -1
    };
    int Stations;
    int Nodes;
    std::vector<std::vector<int>> Adjacent;
    std::vector<Arc> Arcs;
};

// The stations taken first come first: each one joins when a matching of
// it and every station taken before exists (an augmenting path).
std::vector<bool> FirstComeStations(const std::vector<SkedOption>& options, int stationCount, int slotCount)
{
    std::vector<std::vector<int>> slotsOf(static_cast<size_t>(stationCount));
    for (const SkedOption& o : options)
        slotsOf[static_cast<size_t>(o.Station)].push_back(o.Slot);
    std::vector<int> holder(static_cast<size_t>(slotCount), -1);
    // The round in which a slot was last tried. Each station has its own round number, so the
    // marks need no clearing between stations.
    std::vector<int> seen(static_cast<size_t>(slotCount), -1);
    // Gives the station a free slot, or one whose holder can move elsewhere. If station 0 holds
    // slot 0 but could also use slot 1, and station 1 can use only slot 0, station 0 moves to slot
    // 1 and both are taken. A holder is moved, never dropped, so a later station cannot push out
    // an earlier one.
    std::function<bool(int, int)> augment = [&](int station, int round) {
        for (int slot : slotsOf[static_cast<size_t>(station)]) {
            if (seen[static_cast<size_t>(slot)] == round)
                continue;
            seen[static_cast<size_t>(slot)] = round;
            const int h = holder[static_cast<size_t>(slot)];
            if (h < 0 || augment(h, round)) {
                holder[static_cast<size_t>(slot)] = station;
                return true;
            }
        }
        return false;
    };
    std::vector<bool> taken(static_cast<size_t>(stationCount), false);
    // Index order is the priority. Only the set of stations is returned; the flow assigns their
    // slots afresh by margin.
    for (int s = 0; s < stationCount; ++s)
        taken[static_cast<size_t>(s)] = augment(s, s);
    return taken;
}

// Samples the first second, the middle and the last second; end itself is outside the sked, hence
// end - 1. The lower of the two stations counts at each instant.
double SkedMargin(const PlanStation& home, const PlanStation& dx, const PlanConditions& c, std::int64_t start,
                  std::int64_t end)
{
    double lowest = Infinity;
    for (std::int64_t t : {start, start + (end - start) / 2, end - 1}) {
        lowest = std::fmin(lowest, UsableMargin(home.Latitude, home.Longitude, c.HomeMinElevation, home.Mask, t));
        lowest = std::fmin(lowest, UsableMargin(dx.Latitude, dx.Longitude, c.DxMinElevation, dx.Mask, t));
    }
    return lowest;
}

}  // namespace

std::vector<SkedOption> ChooseSkeds(const std::vector<SkedOption>& options, int stationCount, int slotCount,
                                    bool listPriority)
{
    std::vector<SkedOption> valid;
    // Starting at 0 keeps the ceiling at 1 or more even when every margin is negative.
    double top = 0;
    for (const SkedOption& o : options)
        if (o.Station >= 0 && o.Station < stationCount && o.Slot >= 0 && o.Slot < slotCount
            && std::isfinite(o.Margin)) {
            valid.push_back(o);
            top = std::max(top, o.Margin);
        }
    std::vector<bool> allowed(static_cast<size_t>(stationCount), true);
    // The stations kept can all be matched together, so the largest flow over them schedules every
    // one.
    if (listPriority)
        allowed = FirstComeStations(valid, stationCount, slotCount);

    SkedFlow flow(stationCount, slotCount);
    std::vector<bool> stationArc(static_cast<size_t>(stationCount), false),
        slotArc(static_cast<size_t>(slotCount), false);
    // Every cost positive: a lower margin can never buy a larger schedule.
    const double ceiling = top + 1.0;
    for (size_t i = 0; i < valid.size(); ++i) {
        const SkedOption& o = valid[i];
        if (!allowed[static_cast<size_t>(o.Station)])
            continue;
        // One source arc per station, however many options it has, is what limits it to one sked.
        // The single sink arc per slot below does the same for slots.
        if (!stationArc[static_cast<size_t>(o.Station)]) {
            flow.AddArc(flow.Source(), flow.StationNode(o.Station), 0.0, -1);
            stationArc[static_cast<size_t>(o.Station)] = true;
        }
        if (!slotArc[static_cast<size_t>(o.Slot)]) {
            flow.AddArc(flow.SlotNode(o.Slot), flow.Sink(), 0.0, -1);
            slotArc[static_cast<size_t>(o.Slot)] = true;
        }
        // With a top margin of 20 the ceiling is 21: margin 20 costs 1, margin 5 costs 16, and
        // anything at or below 0 costs 21. The option number is the index into valid, not into
        // options.
        flow.AddArc(flow.StationNode(o.Station), flow.SlotNode(o.Slot), ceiling - std::max(0.0, o.Margin),
                    static_cast<int>(i));
    }
    std::vector<SkedOption> chosen;
    for (int i : flow.Run())
        chosen.push_back(valid[static_cast<size_t>(i)]);
    return chosen;
}

// A window of exactly lengthS counts. The length is compared as given, without the minimum that
// PlanSchedule applies.
bool SkedFitsAnyWindow(const std::vector<std::vector<TimeSpan>>& windows, std::int64_t lengthS)
{
    for (const std::vector<TimeSpan>& station : windows)
        for (const TimeSpan& w : station)
            if (w.End - w.Start >= lengthS)
                return true;
    return false;
}

std::vector<Sked> PlanSchedule(const PlanStation& home, const PlanConditions& c,
                               const std::vector<PlanStation>& stations,
                               const std::vector<std::vector<TimeSpan>>& windows, const ScheduleOptions& options)
{
    // The raised length and the non-negative gap keep the period above zero, so the divisions
    // below are defined.
    const std::int64_t length = std::max(options.LengthS, SkedMinLengthS);
    const std::int64_t gap = std::max<std::int64_t>(options.GapS, 0);
    const std::int64_t period = length + gap;
    const std::int64_t anchor = CeilTo(c.Start, HourS);
    const int stationCount = static_cast<int>(std::min(stations.size(), windows.size()));
    // The last slot needs no gap after it. With 4 hours from the anchor, a length of 3600 and a
    // gap of 900, (14400 - 3600) / 4500 + 1 gives 3 slots, at 0, 4500 and 9000. The test comes
    // first because a small negative difference would divide to 0 and yield one slot.
    const int slotCount = c.End - anchor >= length ? static_cast<int>((c.End - anchor - length) / period) + 1 : 0;

    // The home station's share of a slot's margin is the same for every DX.
    std::vector<double> homeMargin(static_cast<size_t>(slotCount), std::numeric_limits<double>::quiet_NaN());
    auto slotStart = [&](std::int64_t k) { return anchor + k * period; };
    std::vector<SkedOption> slotOptions;
    for (int i = 0; i < stationCount; ++i) {
        const PlanStation& dx = stations[static_cast<size_t>(i)];
        for (const TimeSpan& w : windows[static_cast<size_t>(i)]) {
            // Not going below the anchor keeps the round-up division from seeing a negative
            // number. For a window starting 5000 s after the anchor and a period of 4500, k starts
            // at 2, the slot at 9000.
            const std::int64_t from = std::max(w.Start, anchor);
            for (std::int64_t k = (from - anchor + period - 1) / period;
                 k < slotCount && slotStart(k) + length <= w.End; ++k) {
                const std::int64_t s = slotStart(k);
                double& h = homeMargin[static_cast<size_t>(k)];
                // NaN marks a slot not yet computed; h refers into homeMargin, so the result
                // serves the stations that follow.
                if (std::isnan(h)) {
                    h = Infinity;
                    for (std::int64_t t : {s, s + length / 2, s + length - 1})
                        h = std::fmin(h, UsableMargin(home.Latitude, home.Longitude, c.HomeMinElevation, home.Mask, t));
                }
                double m = h;
                // The same three instants as in SkedMargin, so margins on and off the grid mean
                // the same.
                for (std::int64_t t : {s, s + length / 2, s + length - 1})
                    m = std::fmin(m, UsableMargin(dx.Latitude, dx.Longitude, c.DxMinElevation, dx.Mask, t));
                slotOptions.push_back({i, static_cast<int>(k), m});
            }
        }
    }

    std::vector<Sked> skeds;
    std::vector<bool> scheduled(static_cast<size_t>(stationCount), false);
    for (const SkedOption& o : ChooseSkeds(slotOptions, stationCount, slotCount, options.ListPriority)) {
        const std::int64_t s = slotStart(o.Slot);
        skeds.push_back({o.Station, s, s + length, o.Margin});
        scheduled[static_cast<size_t>(o.Station)] = true;
    }

    // Off the grid: the earliest free minute in each window of a station
    // still without a sked, the best margin of those.
    for (int i = 0; i < stationCount; ++i) {
        if (scheduled[static_cast<size_t>(i)])
            continue;
        Sked best{-1, 0, 0, -Infinity};
        for (const TimeSpan& w : windows[static_cast<size_t>(i)]) {
            // Starts from the period's start, not the anchor, so time before the first whole hour
            // can be used here.
            std::int64_t t = CeilTo(std::max(w.Start, c.Start), MinuteS);
            while (t + length <= w.End) {
                const Sked* clash = nullptr;
                // Two skeds may be exactly gap apart. With a gap of 600 and a sked from 3600 to
                // 7200, t = 7200 clashes and moves on to 7800, which is free.
                for (const Sked& k : skeds)
                    if (k.Start - gap < t + length && k.End + gap > t) {
                        clash = &k;
                        break;
                    }
                if (!clash) {
                    const double m = SkedMargin(home, stations[static_cast<size_t>(i)], c, t, t + length);
                    if (m > best.Margin)
                        best = {i, t, t + length, m};
                    break;
                }
                // The clash ends, gap included, after t, so t always advances and the loop ends.
                // The skeds are not in time order here, so the new time is checked against all of
                // them again.
                t = CeilTo(clash->End + gap, MinuteS);
            }
        }
        // Added only after all windows of the station are searched, so clash never points into a
        // vector that has grown. The new sked then blocks time for the stations after it.
        if (best.Station >= 0)
            skeds.push_back(best);
    }
    // The flow returns skeds in option order and the off-grid ones are appended, so they need
    // sorting by time.
    std::sort(skeds.begin(), skeds.end(), [](const Sked& a, const Sked& b) { return a.Start < b.Start; });
    return skeds;
}
