// SPDX-License-Identifier: GPL-3.0-or-later
// A station dialog's edit of the model: what counts as an unconfirmed edit
// (what a figure or a station-control command uses), what a revert puts
// back, a commit, and an edit opened inside another.

#include <QTest>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

#include "model/model.h"
#include "tests/model/two_stations.h"

using modelfixture::SetStations;

namespace {

using Change = std::function<void(Model&)>;

}  // namespace

// Lets a Change travel through QVariant, which addColumn and QFETCH need. The macro has to stand
// outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(Change)

class StationEditTest : public QObject {
    Q_OBJECT

private slots:
    // Each change is applied to the stations of SetStations, so a row marked as edited must set a
    // value that differs from the one there.
    void whatCountsAsAnEdit_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<bool>("edited");
        QTest::newRow("nothing") << Change([](Model&) {}) << false;
        QTest::newRow("home call sign only")
            << Change([](Model& s) { CopyField(s.HomeData.Callsign, CallsignBytes, "DL9ZZZ"); }) << false;
        QTest::newRow("home location only")
            << Change([](Model& s) { CopyField(s.HomeData.Location, LocationBytes, "Spandau"); }) << false;
        QTest::newRow("DX call sign only")
            << Change([](Model& s) { CopyField(s.DxData.Callsign, CallsignBytes, "K1ABC"); }) << false;
        QTest::newRow("home latitude") << Change([](Model& s) { s.HomeData.Latitude = 52.0; }) << true;
        // NaN is unequal to everything, but every less-than or greater-than test on it is false,
        // so a check by size of difference would miss this edit.
        QTest::newRow("home longitude NaN")
            << Change([](Model& s) { s.HomeData.Longitude = std::numeric_limits<double>::quiet_NaN(); }) << true;
        // Only the last letter differs from JO62qm and the coordinates stay as they were: the grid
        // text counts by itself.
        QTest::newRow("home grid") << Change([](Model& s) { CopyField(s.HomeData.Grid, GridBytes, "JO62qn"); }) << true;
        QTest::newRow("frequency") << Change([](Model& s) { s.HomeData.Frequency = 432.1; }) << true;
        QTest::newRow("tracked source") << Change([](Model& s) {
            s.HomeData.TrackingSource = SourceIndex(SourceId::Sun);
        }) << true;
        QTest::newRow("DX position") << Change([](Model& s) { s.DxData.Longitude = -74.0; }) << true;
        QTest::newRow("DX grid") << Change([](Model& s) { CopyField(s.DxData.Grid, GridBytes, "FN31"); }) << true;
        // The DX record keeps its contents; the validity flag alone makes the edit, as it does for
        // home in the next row.
        QTest::newRow("DX cleared") << Change([](Model& s) { s.DxValid = false; }) << true;
        QTest::newRow("home cleared") << Change([](Model& s) { s.HomeValid = false; }) << true;
        // An edit is a difference in value, not a record of writes: the latitude ends at the same
        // 52.52 it began with.
        QTest::newRow("changed and changed back") << Change([](Model& s) {
            s.HomeData.Latitude = 10.0;
            s.HomeData.Latitude = 52.52;
        }) << false;
    }

    void whatCountsAsAnEdit()
    {
        QFETCH(Change, change);
        QFETCH(bool, edited);
        Model state;
        SetStations(state);
        QVERIFY(!state.StationsUnconfirmed());
        {
            // The edit takes the stations as they stand here as the confirmed ones, so it must be
            // opened after SetStations and before the change. The inner block ends it ahead of the
            // last check.
            StationEdit edit(state);
            change(state);
            QCOMPARE(edit.Edited(), edited);
            // The model must give the same answer as the edit itself, since it judges by whichever
            // edit is open.
            QCOMPARE(state.StationsUnconfirmed(), edited);
        }
        // No edit open: nothing is unconfirmed, whatever the records hold.
        QVERIFY(!state.StationsUnconfirmed());
    }

    void revertPutsTheConfirmedStationsBack()
    {
        Model state;
        SetStations(state);
        StationEdit edit(state);
        // A call sign does not count as an edit, yet a revert has to restore it as well.
        CopyField(state.HomeData.Callsign, CallsignBytes, "DL9ZZZ");
        state.HomeData.Latitude = -33.9;
        state.HomeData.Frequency = 10368.1;
        CopyField(state.DxData.Grid, GridBytes, "QF56od");
        state.DxValid = false;
        // Restores both records and the validity flags, and leaves the edit open with nothing left
        // to confirm.
        edit.Revert();
        QCOMPARE(QByteArray(state.HomeData.Callsign), QByteArray("DL0ABC"));
        QCOMPARE(state.HomeData.Latitude, 52.52);
        QCOMPARE(state.HomeData.Frequency, 144.1);
        QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("FN30as"));
        QVERIFY(state.DxValid);
        QVERIFY(!edit.Edited());
    }

    void commitMakesTheEditsConfirmed()
    {
        Model state;
        SetStations(state);
        StationEdit edit(state);
        state.HomeData.Frequency = 432.1;
        QVERIFY(edit.Edited());
        // Moves the point a revert returns to: the later 1296.1 goes back to the committed 432.1,
        // not to the 144.1 the edit was opened on.
        edit.Commit();
        QVERIFY(!edit.Edited());
        state.HomeData.Frequency = 1296.1;
        edit.Revert();
        QCOMPARE(state.HomeData.Frequency, 432.1);
    }

    // A list dialog opened from a station dialog: the inner edit is the
    // open one while it lives, then the outer one again.
    void anInnerEditHandsTheRoleBack()
    {
        Model state;
        SetStations(state);
        StationEdit outer(state);
        // Leaves the outer edit with an unconfirmed change, 40.75 to 0.0, before the inner one
        // opens.
        state.DxData.Latitude = 0.0;
        {
            StationEdit inner(state);
            QVERIFY(state.OpenStationEdit == &inner);
            // The inner edit starts from the state it finds, with the outer change already in it,
            // so it sees no difference of its own.
            QVERIFY(!state.StationsUnconfirmed());
        }
        QVERIFY(state.OpenStationEdit == &outer);
        // The outer edit still compares with its own starting point, so its change counts again
        // once the inner one is gone.
        QVERIFY(state.StationsUnconfirmed());
    }
};

QTEST_GUILESS_MAIN(StationEditTest)
#include "test_station_edit.moc"
