// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's Moon panels at 10368 MHz with the precise Moon on and
// off: on, home and DX azimuth, elevation, echo and mutual Doppler and the
// distance agree with the ERFA reference (tests/precise_moon_reference.h) to
// the panels' last digit plus the precise Moon's tolerance; off, they are
// the program's own theory to the digit.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <cmath>
#include <cstdio>
#include <memory>

#include "astro/ephemeris_cache.h"
#include "astro/precise_moon.h"
#include "astro/sources.h"
#include "model/ephemeris_settings.h"
#include "model/model.h"
#include "planner/moon_track.h"
#include "planner/planner_moon.h"
#include "platform/time64.h"
#include "tests/app/window_fixture.h"
#include "tests/form_child.h"
#include "tests/precise_moon_reference.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"

namespace {

// The expected Doppler is computed from this constant, while the panels take the frequency from
// the settings text below, so both must hold 10368.
constexpr double FrequencyMHz = 10368.0;
constexpr double HomeLatitude = 55.5208333, HomeLongitude = 13.0416667;  // JO65mm
constexpr double DxLatitude = 42.4791667, DxLongitude = -71.125;  // FN42kl

// Panel rounding (half the last digit) plus the precise Moon's tolerance
// against the reference (tests/astro/test_precise_moon.cpp).
constexpr double AngleToleranceDeg = 0.005 + 0.0015;
// The Doppler panels show whole hertz, so rounding alone can move a reading by 0.5 Hz; with 1.5 Hz
// for the theory, a panel may differ from the reference by 2 Hz.
constexpr double DopplerToleranceHz = 0.5 + 1.5;
constexpr double DistanceToleranceKm = 0.5 + 1.0;

// Start() fills %1 with true or false. The coordinates repeat HomeLatitude and HomeLongitude, from
// which the expected figures are computed; change them together.
const char* const Settings = "[HOME_DATA]\nCallsign=SM7XYZ\nGrid=JO65mm\nLatitude=55.5208333\n"
                             "Longitude=13.0416667\nFrequency=10368\nTrackingSource=0\n"
                             "[EPHEMERIS]\nPreciseMoon=%1\n";

// Strips the unit and the padding before parsing, so "  -123 Hz" gives -123. A blank or unparsable
// panel gives NaN and a warning that names the panel, since 0 could pass for a real reading.
double Number(QAbstractButton* b)
{
    QString t = b->text();
    t.remove(" Hz").remove(" km");
    bool ok = false;
    const double v = t.trimmed().toDouble(&ok);
    if (!ok)
        qWarning("panel %s holds \"%s\"", qPrintable(b->objectName()), qPrintable(b->text()));
    return ok ? v : std::nan("");
}

// Results are compared with panel text character by character, so the field width matters as much
// as the digits: 123.456 under "%7.2f" becomes " 123.46", with one leading space.
QString Format(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

}  // namespace

// Each window test starts from a settings file, sets the panels to a chosen second with StepAt()
// and compares their text with figures computed apart from the window. The planner test needs no
// window and works on a Model of its own.
class PrecisePanelsTest : public QObject {
    Q_OBJECT

    testsupport::WindowWithState w;

    // The home station and the switch come from the settings text. The DX station is not in it, so
    // it is written into the state once the window exists, and UpdateDisplay() follows to take it
    // up.
    void Start(bool precise)
    {
        w = fixture::StartWindow(QString(Settings).arg(precise ? "true" : "false").toLatin1().constData());
        StationRecord& dx = w->State.DxData;
        CopyField(dx.Callsign, CallsignBytes, "W1XYZ");
        CopyField(dx.Grid, GridBytes, "FN42kl");
        dx.Latitude = DxLatitude;
        dx.Longitude = DxLongitude;
        w->UpdateDisplay();
    }

    QAbstractButton* Panel(const char* name) const { return testsupport::FormChild<QAbstractButton>(*w, name); }
    QAction* PreciseMoonAction() const { return testsupport::FormChild<QAction>(*w, "actionPreciseMoon"); }

    // A step counts only if the wall clock stayed within its second, so it is tried up to three
    // times. QFAIL marks the test as failed and returns from this helper only.
    void StepAt(__time64_t t)
    {
        for (int attempt = 0; attempt < 3; ++attempt)
            if (fixture::PanelStepAt(*w, t))
                return;
        QFAIL("the clock moved past the second under test");
    }

private slots:
    // The Plan menu's switch: checked as the file says at start; a click
    // saves the choice and the next panel step shows the other theory.
    void MenuSwitchRoundTrip()
    {
        Start(false);
        QVERIFY(PreciseMoonAction()->isCheckable());
        QVERIFY(!PreciseMoonAction()->isChecked());
        QVERIFY(testsupport::FormChild<QMenu>(*w, "menuPlan")->actions().contains(PreciseMoonAction()));
        // 2026-12-21 00:30:17 UTC. Every step in this test uses this same second, so a changed
        // azimuth comes from the change of theory and not from the Moon's motion.
        const __time64_t t = 1797813017;
        StepAt(t);
        const QString ownAzimuth = Panel("HomeAzimuth")->text();

        PreciseMoonAction()->trigger();
        QVERIFY(PreciseMoonAction()->isChecked());
        QVERIFY(w->State.EphemerisSettings.PreciseMoon);
        QVERIFY(w->State.Ephemerides().PreciseMoon());
        // Loading the settings afresh shows that the click reached the file and not just the state
        // in memory.
        QCOMPARE(LoadEphemerisSettings(EphemerisSettingsPath()).PreciseMoon, true);
        StepAt(t);
        using namespace moonreference;
        const Reference ref = ReferenceAt(t / SecondsPerDay + 2440587.5, HomeLatitude, HomeLongitude);
        QCOMPARE_NEAR(Number(Panel("HomeAzimuth")), ref.Azimuth, AngleToleranceDeg);
        // The two theories may lie close together, so agreement with the reference is not enough;
        // the text must also have changed.
        QVERIFY(Panel("HomeAzimuth")->text() != ownAzimuth);

        PreciseMoonAction()->trigger();
        QVERIFY(!w->State.EphemerisSettings.PreciseMoon);
        QCOMPARE(LoadEphemerisSettings(EphemerisSettingsPath()).PreciseMoon, false);
        StepAt(t);
        QCOMPARE(Panel("HomeAzimuth")->text(), ownAzimuth);

        // A new start reads the choice back.
        PreciseMoonAction()->trigger();
        // The old window goes before the new one is made. The new one is given no settings text,
        // so a checked switch can only come from what the last click saved.
        w.reset();
        w = testsupport::MakeWindowWithState();
        w->TimeClock().Stop();
        QVERIFY(PreciseMoonAction()->isChecked());
        QVERIFY(w->State.EphemerisSettings.PreciseMoon);
    }

    // The planner's theory follows the switch: a track over the span asked
    // for, kept while it covers the next span, none when off.
    void PlannerFollowsTheSwitch()
    {
        // Midnight UTC on 2026-12-21, day 20808 of the Unix epoch, which makes jd below 2461395.5.
        const std::int64_t from = 1797811200;
        Model state;
        state.EphemerisSettings.PreciseMoon = true;
        PreparePlannerMoon(state.Ephemerides(), from, from + 7 * 86400);
        const std::shared_ptr<const LunarTrack> week = PlannerMoonTrack();
        QVERIFY(week);
        const double jd = from / 86400.0 + 2440587.5;
        QVERIFY(week->Covers(jd) && week->Covers(jd + 7.0));
        PreparePlannerMoon(state.Ephemerides(), from + 86400, from + 2 * 86400);
        // The same pointer, not just equal contents: days 1 to 2 lie within the track for days 0
        // to 7, so nothing is built anew.
        QCOMPARE(PlannerMoonTrack(), week);
        // A span just after it: one track over both, so a search still
        // running keeps its instants.
        PreparePlannerMoon(state.Ephemerides(), from + 7 * 86400, from + 10 * 86400);
        // Holding week keeps the first track alive, so a new track cannot reuse its address and
        // the comparison means something.
        QVERIFY(PlannerMoonTrack() != week);
        QVERIFY(PlannerMoonTrack()->Covers(jd) && PlannerMoonTrack()->Covers(jd + 10.0));
        state.EphemerisSettings.PreciseMoon = false;
        PreparePlannerMoon(state.Ephemerides(), from, from + 86400);
        QVERIFY(!PlannerMoonTrack());
    }

    // Runs after each test. The planner's track is not part of any window or Model, so it has to
    // be cleared here or it would carry over into the next test.
    void cleanup()
    {
        w.reset();
        UsePlannerMoonTrack(nullptr);
        fixture::RemoveSettingsFile();
    }

    void PanelsFollowTheSwitch_data()
    {
        QTest::addColumn<qint64>("utc");
        QTest::addColumn<bool>("precise");
        // Both stations see the Moon (mutual Doppler shown), then only home.
        for (bool precise : {true, false}) {
            const char* mode = precise ? "precise" : "default";
            QTest::addRow("2026-12-21 00:30:17 %s", mode) << qint64(1797813017) << precise;
            QTest::addRow("2026-12-21 23:30:23 %s", mode) << qint64(1797895823) << precise;
            QTest::addRow("2026-12-21 12:00:41 %s", mode) << qint64(1797854441) << precise;
        }
    }

    void PanelsFollowTheSwitch()
    {
        QFETCH(qint64, utc);
        QFETCH(bool, precise);
        // The mode is read from the file at start here; switching by the menu is
        // MenuSwitchRoundTrip's part.
        Start(precise);
        QCOMPARE(w->State.EphemerisSettings.PreciseMoon, precise);
        StepAt(utc);
        QVERIFY(w->State.DxValid);

        if (!precise) {
            // The program's own theory, as the direct path gives it.
            const struct tm t = fixture::UtcOf(utc);
            SourceEntry home = {}, dx = {};
            ComputeSource(SourceId::Moon, CalcPosition | CalcDistance, &t, HomeLatitude, HomeLongitude, FrequencyMHz,
                          &home, nullptr);
            ComputeSource(SourceId::Moon, CalcPosition | CalcDistance, &t, DxLatitude, DxLongitude, FrequencyMHz, &dx,
                          nullptr);
            QCOMPARE(Panel("HomeAzimuth")->text(), Format("%7.2f", home.Azimuth));
            QCOMPARE(Panel("HomeElevation")->text(), Format("%7.2f", home.Elevation));
            QCOMPARE(Panel("HomeDoppler")->text(), Format("%7.0f Hz", home.Doppler));
            QCOMPARE(Panel("DxAzimuth")->text(), Format("%7.2f", dx.Azimuth));
            QCOMPARE(Panel("DxDoppler")->text(), Format("%7.0f Hz", dx.Doppler));
            // The match is to the character, so the factor must be the panel's own round 1.5e8: a
            // distance of 0.0025 gives 375000 km, where a finer astronomical unit would give about
            // 373995.
            QCOMPARE(Panel("Distance")->text(), Format("%6.0f km", home.Distance * 1.5e8));
            return;
        }

        using namespace moonreference;
        const double jd = utc / SecondsPerDay + 2440587.5;
        const Reference home = ReferenceAt(jd, HomeLatitude, HomeLongitude);
        const Reference dx = ReferenceAt(jd, DxLatitude, DxLongitude);
        const double homeDoppler = ReferenceDopplerHz(jd, HomeLatitude, HomeLongitude, FrequencyMHz);
        const double dxDoppler = ReferenceDopplerHz(jd, DxLatitude, DxLongitude, FrequencyMHz);
        QCOMPARE_NEAR(Number(Panel("HomeAzimuth")), home.Azimuth, AngleToleranceDeg);
        QCOMPARE_NEAR(Number(Panel("HomeElevation")), home.Elevation, AngleToleranceDeg);
        QCOMPARE_NEAR(Number(Panel("HomeDoppler")), homeDoppler, DopplerToleranceHz);
        QCOMPARE_NEAR(Number(Panel("DxAzimuth")), dx.Azimuth, AngleToleranceDeg);
        QCOMPARE_NEAR(Number(Panel("DxElevation")), dx.Elevation, AngleToleranceDeg);
        QCOMPARE_NEAR(Number(Panel("DxDoppler")), dxDoppler, DopplerToleranceHz);
        QCOMPARE_NEAR(Number(Panel("Distance")), home.DistanceKm, DistanceToleranceKm);
        // An echo covers one station's path twice, so half the sum of both echo shifts is the
        // shift from one station to the other: 20000 Hz and -4000 Hz give 8000 Hz. With the Moon
        // too low at either station the panel holds a single space.
        if (home.Elevation > 0.1 && dx.Elevation > 0.1)
            QCOMPARE_NEAR(Number(Panel("MutualDoppler")), (homeDoppler + dxDoppler) / 2.0, DopplerToleranceHz);
        else
            QCOMPARE(Panel("MutualDoppler")->text(), QString(" "));
    }
};

HALVORIN_TEST_MAIN(PrecisePanelsTest)
#include "test_precise_panels.moc"
