// SPDX-License-Identifier: GPL-3.0-or-later
// The schedule: the choice of skeds against a search of every assignment
// on small seeded cases, and the skeds of a real list plan kept apart, in
// their windows, one per station.

#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "astro/locator.h"
#include "planner/masked_spans.h"
#include "planner/mutual_plan.h"
#include "planner/schedule.h"
#include "platform/time64.h"
#include "tests/test_support.h"

namespace {

constexpr std::int64_t DayS = 86400;
constexpr std::int64_t HourS = 3600;

// Tally of one assignment, used both for the best one the search finds and for a recount of what
// ChooseSkeds returns. Stations[i] is true when station i has a sked, so two assignments can be
// compared station by station in list order.
struct Score {
    int Count = 0;
    double Margin = 0;
    std::vector<bool> Stations;
};

// Every way of giving each station one of its options or none, no slot
// twice.
Score BruteForce(const std::vector<SkedOption>& options, int stations, int slotCount, bool priority)
{
    // Options are grouped by station as pointers into the caller's vector, which therefore must
    // not change while the search runs. Station is used as an index and has to lie in 0 to
    // stations - 1.
    std::vector<std::vector<const SkedOption*>> of(static_cast<size_t>(stations));
    for (const SkedOption& o : options)
        of[static_cast<size_t>(o.Station)].push_back(&o);
    Score best;
    best.Stations.assign(static_cast<size_t>(stations), false);
    // A count of -1 marks that nothing is stored yet, so the first complete assignment is taken
    // even if it has no skeds at all.
    best.Count = -1;
    std::vector<bool> slotUsed(static_cast<size_t>(slotCount), false);
    Score current;
    current.Stations.assign(static_cast<size_t>(stations), false);
    // With priority the station flags decide first: true sorts after false, so {true, false,
    // false} beats {false, true, true} although it has fewer skeds. Only with equal flags, or
    // without priority, do the count and then the margin decide. The 1e-9 keeps rounding left by
    // adding and subtracting margins from passing as an improvement.
    auto better = [&](const Score& a, const Score& b) {
        if (priority && a.Stations != b.Stations)
            return std::lexicographical_compare(b.Stations.begin(), b.Stations.end(), a.Stations.begin(),
                                                a.Stations.end());
        if (a.Count != b.Count)
            return a.Count > b.Count;
        return a.Margin > b.Margin + 1e-9;
    };
    // Depth-first over the stations: on entry stations 0 to s - 1 are decided, and current and
    // slotUsed describe just those. A std::function is used because the lambda has to call itself
    // by name.
    std::function<void(int)> visit = [&](int s) {
        if (s == stations) {
            if (best.Count < 0 || better(current, best))
                best = current;
            return;
        }
        // The branch that leaves station s without a sked; the loop below then tries each of its
        // options whose slot is still free.
        visit(s + 1);
        for (const SkedOption* o : of[static_cast<size_t>(s)]) {
            if (slotUsed[static_cast<size_t>(o->Slot)])
                continue;
            // All branches share slotUsed and current, so whatever is set here has to be undone
            // after the inner call, or later branches would see slots taken and margins counted
            // that are not theirs.
            slotUsed[static_cast<size_t>(o->Slot)] = true;
            current.Stations[static_cast<size_t>(s)] = true;
            current.Count += 1;
            current.Margin += o->Margin;
            visit(s + 1);
            current.Margin -= o->Margin;
            current.Count -= 1;
            current.Stations[static_cast<size_t>(s)] = false;
            slotUsed[static_cast<size_t>(o->Slot)] = false;
        }
    };
    visit(0);
    return best;
}

// The zeros only hold the places of the coordinates until GridToLatLong writes them from the
// locator.
PlanStation At(const char* call, const char* grid)
{
    PlanStation s{call, grid, 0, 0};
    GridToLatLong(grid, &s.Latitude, &s.Longitude);
    return s;
}

}  // namespace

class TestSchedule : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the
    // table, and the test then runs once per row.
    void ChoiceMatchesEveryAssignment_data();
    void ChoiceMatchesEveryAssignment();
    void PriorityKeepsTheFirstStation();
    void ListPlanSkeds_data();
    void ListPlanSkeds();
    void OffTheGridWhenTheGridMisses();
    void SkedLongerThanEveryWindow();
};

void TestSchedule::ChoiceMatchesEveryAssignment_data()
{
    QTest::addColumn<unsigned>("seed");
    QTest::addColumn<bool>("priority");
    // Small enough to try every assignment, crowded enough that stations
    // compete for slotCount.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Both rows of a seed get identical options, because the random numbers depend on the seed
        // alone; only the rule for choosing differs.
        QTest::addRow("seed %u", seed) << seed << false;
        QTest::addRow("seed %u, list priority", seed) << seed << true;
    }
}

void TestSchedule::ChoiceMatchesEveryAssignment()
{
    QFETCH(unsigned, seed);
    QFETCH(bool, priority);
    // The standard fixes the sequence of mt19937 for a given seed, and plain remainders are used
    // on it, so a failing row can be repeated exactly.
    std::mt19937 random(seed);
    // Gives 2 to 6 stations and 1 to 5 slots, so at most 6 choices per station and 6^6 = 46656
    // assignments to visit. About a third of the station and slot pairs become options, with
    // margins from 0.0 to 39.9.
    const int stations = 2 + static_cast<int>(random() % 5), slotCount = 1 + static_cast<int>(random() % 5);
    std::vector<SkedOption> options;
    for (int s = 0; s < stations; ++s)
        for (int k = 0; k < slotCount; ++k)
            if (random() % 3 == 0)
                options.push_back({s, k, static_cast<double>(random() % 400) / 10.0});

    const std::vector<SkedOption> chosen = ChooseSkeds(options, stations, slotCount, priority);
    Score got;
    got.Stations.assign(static_cast<size_t>(stations), false);
    std::vector<bool> slotUsed(static_cast<size_t>(slotCount), false);
    for (const SkedOption& o : chosen) {
        QVERIFY2(!got.Stations[static_cast<size_t>(o.Station)], "a station twice");
        QVERIFY2(!slotUsed[static_cast<size_t>(o.Slot)], "a slot twice");
        QVERIFY2(std::any_of(options.begin(), options.end(),
                             [&](const SkedOption& x) { return x.Station == o.Station && x.Slot == o.Slot; }),
                 "an option that was not offered");
        got.Stations[static_cast<size_t>(o.Station)] = true;
        slotUsed[static_cast<size_t>(o.Slot)] = true;
        got.Count += 1;
        got.Margin += o.Margin;
    }
    // Scores are compared, not the skeds themselves, since different assignments can be equally
    // good. The margin tolerance allows for sums added up in another order.
    const Score expected = BruteForce(options, stations, slotCount, priority);
    QCOMPARE(got.Count, expected.Count);
    QCOMPARE_NEAR(got.Margin, expected.Margin, 1e-6);
    if (priority)
        QCOMPARE(got.Stations, expected.Stations);
}

void TestSchedule::PriorityKeepsTheFirstStation()
{
    // Station 0 and 1 want the one slot; 1 fits it better, but 0 comes first.
    const std::vector<SkedOption> options = {{0, 0, 1.0}, {1, 0, 30.0}};
    // Either choice fills the single slot, so the counts tie at 1 and the margin decides: 30 beats
    // 1. With priority the flags {true, false} win before margins are looked at.
    const std::vector<SkedOption> plain = ChooseSkeds(options, 2, 1, false);
    const std::vector<SkedOption> first = ChooseSkeds(options, 2, 1, true);
    QCOMPARE(static_cast<int>(plain.size()), 1);
    QCOMPARE(plain.front().Station, 1);
    QCOMPARE(static_cast<int>(first.size()), 1);
    QCOMPARE(first.front().Station, 0);
}

void TestSchedule::ListPlanSkeds_data()
{
    QTest::addColumn<int>("lengthMin");
    QTest::addColumn<int>("gapMin");
    QTest::addColumn<bool>("priority");
    QTest::newRow("one hour") << 60 << 0 << false;
    QTest::newRow("one hour, 10 min gap, priority") << 60 << 10 << true;
    QTest::newRow("quarter hour") << 15 << 5 << false;
    QTest::newRow("three hours") << 180 << 30 << false;
}

void TestSchedule::ListPlanSkeds()
{
    QFETCH(int, lengthMin);
    QFETCH(int, gapMin);
    QFETCH(bool, priority);
    const PlanStation home = At("HOME", "JO65mm");
    const std::vector<PlanStation> stations = {At("Q0AA", "FN42kl"), At("Q0BB", "QF56od"), At("Q0CC", "PM95"),
                                               At("Q0DD", "KP20"),   At("Q0EE", "JN58"),   At("Q0FF", "GG66"),
                                               At("Q0GG", "EM12"),   At("Q0HH", "RE78")};
    const std::int64_t start = platform::UtcFromCalendar(2026, 12, 18, 0, 7, 0);
    const PlanConditions c{start, start + 7 * DayS, 5.0, 5.0, false, 0.0, 1296.0};
    const HomeTrack track = TrackHome(home, c);
    std::vector<std::vector<TimeSpan>> windows;
    for (const PlanStation& s : stations) {
        // A list is added even for a station that turns out to have no windows, so that one index
        // serves both stations and windows.
        windows.emplace_back();
        for (const MutualWindow& w : FindMutualWindows(track, s))
            windows.back().push_back(w.Span);
    }
    ScheduleOptions o;
    o.LengthS = lengthMin * 60;
    o.GapS = gapMin * 60;
    o.ListPriority = priority;
    const std::vector<Sked> skeds = PlanSchedule(home, c, stations, windows, o);
    QVERIFY(!skeds.empty());

    std::vector<bool> seen(stations.size(), false);
    for (size_t i = 0; i < skeds.size(); ++i) {
        const Sked& k = skeds[i];
        QCOMPARE(k.End - k.Start, o.LengthS);
        QVERIFY2(!seen[static_cast<size_t>(k.Station)], "a station twice");
        seen[static_cast<size_t>(k.Station)] = true;
        // Checking only the neighbour is enough: it also requires the skeds to come in order of
        // start. With 60 minutes and a 10 minute gap, starts are at least 70 minutes apart.
        if (i > 0)
            QVERIFY2(
                k.Start >= skeds[i - 1].End + o.GapS,
                qPrintable(
                    QString("sked %1 starts %2 s after the one before ends").arg(i).arg(k.Start - skeds[i - 1].End)));
        const std::vector<TimeSpan>& w = windows[static_cast<size_t>(k.Station)];
        QVERIFY2(
            std::any_of(w.begin(), w.end(), [&](const TimeSpan& s) { return s.Start <= k.Start && k.End <= s.End; }),
            "a sked outside its station's windows");
        // The margin is what both stations clear at the sked's start.
        const PlanStation& dx = stations[static_cast<size_t>(k.Station)];
        // The 5.0 here repeats the two in the conditions above and has to change with them. The
        // weaker of the two ends sets the limit.
        const double atStart = std::min(UsableMargin(home.Latitude, home.Longitude, 5.0, home.Mask, k.Start),
                                        UsableMargin(dx.Latitude, dx.Longitude, 5.0, dx.Mask, k.Start));
        QVERIFY2(k.Margin >= -0.01 && k.Margin <= atStart + 1e-9,
                 qPrintable(QString("margin %1, at the start %2").arg(k.Margin).arg(atStart)));
    }
    // Every station with a window long enough gets its sked: the list is short.
    for (size_t s = 0; s < stations.size(); ++s)
        if (SkedFitsAnyWindow({windows[s]}, o.LengthS))
            QVERIFY2(seen[s], qPrintable(QString("%1 has no sked").arg(stations[s].Callsign.c_str())));
}

void TestSchedule::OffTheGridWhenTheGridMisses()
{
    // A window 10:20-11:40 holds no whole-hour sked of an hour, but one at 10:20.
    const PlanStation home = At("HOME", "JO65mm");
    const std::int64_t day = platform::UtcFromCalendar(2026, 12, 18, 0, 0, 0);
    const PlanConditions c{day, day + DayS, -2.0, -2.0, false, 0.0, 1296.0};
    const std::vector<PlanStation> stations = {home};
    // The window is given by hand and lasts 4800 s, 80 minutes. A start at 10:00 comes before it
    // opens, and one at 11:00 would end at 12:00, after it closes.
    const std::vector<std::vector<TimeSpan>> windows = {
        {{day + 10 * HourS + 1200, day + 11 * HourS + 2400, false, false}}};
    const std::vector<Sked> skeds = PlanSchedule(home, c, stations, windows, ScheduleOptions{});
    QCOMPARE(static_cast<int>(skeds.size()), 1);
    QCOMPARE(skeds.front().Start, day + 10 * HourS + 1200);
}

void TestSchedule::SkedLongerThanEveryWindow()
{
    // Two stations with windows of 3000 s and 3500 s. A sked of exactly 3500 s still fits; 3600 s
    // does not, although the windows together are longer, and with no stations nothing fits.
    const std::vector<std::vector<TimeSpan>> windows = {{{0, 3000, false, false}}, {{5000, 8500, false, false}}};
    QVERIFY(SkedFitsAnyWindow(windows, 3500));
    QVERIFY(!SkedFitsAnyWindow(windows, 3600));
    QVERIFY(!SkedFitsAnyWindow({}, SkedMinLengthS));
}

QTEST_GUILESS_MAIN(TestSchedule)
#include "test_schedule.moc"
