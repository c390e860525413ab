// SPDX-License-Identifier: GPL-3.0-or-later
// The planner with the precise Moon: PlannerMoon through a published track
// gives the panels' precise figures (ComputeSource through a precise cache)
// within the track's interpolation; without a track, or outside it, the
// program's own theory bit for bit; worker threads reading the track while
// the GUI thread replaces it find the same windows as one thread.

#include <QCoreApplication>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "astro/ephemeris_cache.h"
#include "astro/moon.h"
#include "astro/precise_moon.h"
#include "astro/sources.h"
#include "planner/moon_track.h"
#include "planner/mutual_plan.h"
#include "platform/time64.h"
#include "tests/astro/core_application.h"
#include "tests/test_support.h"

namespace {

constexpr double FrequencyMHz = 10368.0;
constexpr double SecondsPerDay = 86400.0;
constexpr double UnixEpochJulianDay = 2440587.5;
// The track's 4 m and 0.4 mm/s (tests/astro/test_precise_moon.cpp) seen
// from the ground: 1e-6 degrees, 0.03 Hz.
constexpr double AngleToleranceDeg = 1e-5;
constexpr double DopplerToleranceHz = 0.05;

const std::int64_t Start = 1797811200;  // 2026-12-21 00:00 UTC

double JulianDay(std::int64_t t)
{
    return static_cast<double>(t) / SecondsPerDay + UnixEpochJulianDay;
}

std::shared_ptr<const LunarTrack> WeekTrack(LunarSeriesNodes* nodes)
{
    return std::make_shared<const LunarTrack>(JulianDay(Start) - 0.25, JulianDay(Start + 7 * 86400) + 0.25, nodes);
}

}  // namespace

class TestPrecisePlanner : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { UsePlannerMoonTrack(nullptr); }

    void TrackGivesThePanelsFigures_data()
    {
        QTest::addColumn<qint64>("t");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        for (int h : {1, 29, 77, 111, 160})
            for (auto s : {std::pair<double, double>{55.52, 13.04}, {42.48, -71.13}, {-33.87, 151.21}, {78.22, 15.65}})
                QTest::addRow("hour %d at %.2f %.2f", h, s.first, s.second)
                    << qint64(Start + h * 3600 + 17) << s.first << s.second;
    }
    void TrackGivesThePanelsFigures()
    {
        QFETCH(qint64, t);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        EphemerisCache cache;
        cache.SetPreciseMoon(true);
        UsePlannerMoonTrack(WeekTrack(&cache.LunarNodes()));
        const MoonSample m = PlannerMoon(t, latitude, longitude, FrequencyMHz);
        const MoonSample position = PlannerMoon(t, latitude, longitude, FrequencyMHz, MoonFigures::Position);

        const __time64_t seconds = t;
        const struct tm utc = *_gmtime64(&seconds);
        SourceEntry e = {};
        ComputeSource(SourceId::Moon, CalcPosition, &utc, latitude, longitude, FrequencyMHz, &e, &cache);
        QCOMPARE_NEAR(m.Azimuth, e.Azimuth, AngleToleranceDeg);
        QCOMPARE_NEAR(m.Elevation, e.Elevation, AngleToleranceDeg);
        QCOMPARE_NEAR(m.ParallacticAngle, e.ParallacticAngle, 10 * AngleToleranceDeg);
        QCOMPARE_NEAR(m.Doppler, e.Doppler, DopplerToleranceHz);
        QCOMPARE(position.Elevation, m.Elevation);
        QVERIFY(std::isnan(position.Doppler));
    }

    // No track, or an instant outside it: the program's own theory, exactly.
    void OwnTheoryOtherwise()
    {
        LunarSeriesNodes nodes;
        for (bool withTrack : {false, true}) {
            UsePlannerMoonTrack(withTrack ? WeekTrack(&nodes) : nullptr);
            const std::int64_t t = withTrack ? Start + 30 * 86400 : Start + 3 * 86400 + 5;
            const __time64_t seconds = t;
            const struct tm utc = *_gmtime64(&seconds);
            const MoonPlace own = MoonPosition(&utc, 55.52, 13.04, FrequencyMHz);
            const MoonSample m = PlannerMoon(t, 55.52, 13.04, FrequencyMHz);
            QCOMPARE(m.Azimuth, own.Azimuth);
            QCOMPARE(m.Elevation, own.Elevation);
            QCOMPARE(m.Doppler, own.Doppler);
        }
        // And with the track, inside it, the figures are the precise ones.
        UsePlannerMoonTrack(WeekTrack(&nodes));
        const __time64_t seconds = Start + 3 * 86400 + 5;
        const struct tm utc = *_gmtime64(&seconds);
        QVERIFY(PlannerMoon(Start + 3 * 86400 + 5, 55.52, 13.04, FrequencyMHz).Azimuth
                != MoonPosition(&utc, 55.52, 13.04, FrequencyMHz).Azimuth);
    }

    // Four workers search while the main thread publishes the same track anew
    // again and again: every search finds what one thread finds alone.
    void WorkersReadWhileTheTrackIsReplaced()
    {
        LunarSeriesNodes nodes;
        const std::shared_ptr<const LunarTrack> track = WeekTrack(&nodes);
        UsePlannerMoonTrack(track);
        const PlanStation home{"", "JO65mm", 55.52, 13.04}, dx{"", "FN42kl", 42.48, -71.13};
        const PlanConditions week{Start, Start + 7 * 86400, 0.0, 0.0, false, 0.0, FrequencyMHz};
        const std::vector<MutualWindow> alone = FindMutualWindows(TrackHome(home, week), dx);
        QVERIFY(!alone.empty());

        std::atomic<bool> done{false};
        std::vector<std::vector<MutualWindow>> found(4);
        std::vector<std::thread> workers;
        for (int i = 0; i < 4; ++i)
            workers.emplace_back([&, i] { found[i] = FindMutualWindows(TrackHome(home, week), dx); });
        std::thread publisher([&] {
            while (!done.load())
                UsePlannerMoonTrack(std::make_shared<const LunarTrack>(*track));
        });
        for (std::thread& w : workers)
            w.join();
        done = true;
        publisher.join();
        for (const std::vector<MutualWindow>& f : found) {
            QCOMPARE(f.size(), alone.size());
            for (size_t k = 0; k < f.size(); ++k) {
                QCOMPARE(f[k].Span.Start, alone[k].Span.Start);
                QCOMPARE(f[k].Span.End, alone[k].Span.End);
            }
        }
    }
};

HALVORIN_TEST_MAIN(TestPrecisePlanner)
#include "test_precise_planner.moc"
