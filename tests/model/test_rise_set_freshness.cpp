// SPDX-License-Identifier: GPL-3.0-or-later
// When the rise and set times on the panels are stale: a change of what they
// were searched for (a station's position, the DX chosen, the tracked
// source) makes them so; a change they do not depend on does not.

#include <QTest>
#include <functional>

#include "model/model.h"
#include "tests/model/two_stations.h"

using modelfixture::SetStations;

namespace {

using Change = std::function<void(Model&)>;

}  // namespace

Q_DECLARE_METATYPE(Change)

class RiseSetFreshnessTest : public QObject {
    Q_OBJECT

private slots:
    void staleAfter_data()
    {
        QTest::addColumn<bool>("dx");
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("stale");
        QTest::newRow("home latitude") << true << Change([](Model& m) { m.HomeData.Latitude = -33.9; }) << true;
        QTest::newRow("home longitude") << true << Change([](Model& m) { m.HomeData.Longitude = 151.2; }) << true;
        QTest::newRow("tracked source") << true << Change([](Model& m) {
            m.HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        }) << true;
        QTest::newRow("DX chosen") << false << Change([](Model& m) { m.DxValid = true; }) << true;
        QTest::newRow("DX cleared") << true << Change([](Model& m) { m.DxValid = false; }) << true;
        QTest::newRow("DX moved") << true << Change([](Model& m) { m.DxData.Longitude = 2.35; }) << true;
        QTest::newRow("DX moved, none chosen") << false << Change([](Model& m) { m.DxData.Longitude = 2.35; }) << false;
        QTest::newRow("frequency") << true << Change([](Model& m) { m.HomeData.Frequency = 1296.0; }) << false;
        QTest::newRow("call sign") << true
                                   << Change([](Model& m) { CopyField(m.HomeData.Callsign, CallsignBytes, "G4XYZ"); })
                                   << false;
        // A hand-edited source outside 0-23 is tracked as the Moon.
        QTest::newRow("source 99 is the Moon")
            << true << Change([](Model& m) { m.HomeData.TrackingSource = 99; }) << false;
        QTest::newRow("nothing") << true << Change([](Model&) {}) << false;
    }

    void staleAfter()
    {
        QFETCH(bool, dx);
        QFETCH(Change, change);
        QFETCH(bool, stale);
        Model state;
        SetStations(state);
        state.DxValid = dx;
        state.ShownRiseSet = state.CurrentRiseSetBasis();
        QVERIFY(!state.RiseSetStale());
        change(state);
        QCOMPARE(state.RiseSetStale(), stale);
    }

    // Times never written, or searched for another moment, are stale
    // whatever the stations.
    void staleUntilWrittenForThisMoment()
    {
        Model state;
        SetStations(state);
        QCOMPARE(state.ShownRiseSet.Panels, RiseSetBasis::Written::Never);
        QVERIFY(state.RiseSetStale());
        state.ShownRiseSet = state.CurrentRiseSetBasis();
        state.ShownRiseSet.Panels = RiseSetBasis::Written::MomentMoved;
        QVERIFY(state.RiseSetStale());
    }
};

QTEST_GUILESS_MAIN(RiseSetFreshnessTest)
#include "test_rise_set_freshness.moc"
