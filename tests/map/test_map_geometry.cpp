// SPDX-License-Identifier: GPL-3.0-or-later
// The map projection, the MapOffset rotation and the inverse mapping.
#include <QApplication>
#include <QLabel>
#include <QTest>

#include "app/mainwindow.h"
#include "map/map_view.h"
#include "tests/form_child.h"
#include "tests/map/map_window_fixture.h"
#include "tests/test_support.h"

// Checks the projection from latitude and longitude to a map pixel, the whole-pixel rotation by
// MapOffset, and the way back from a window position. The tests share one window: each sets the
// offset, and if needed the map label's width, then calls the view, which picks both up without a
// redraw. Fixed pixels pin each direction separately, and a round trip then joins the two. At
// width 1600 a pixel is 0.225 degrees and an offset hour is 66 pixels, 1600 / 24 cut to a whole
// number; cleanup puts width and offset back for the tests that rely on them.
class TestMapGeometry : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Declared after folder, so it is destroyed first, while the directory still exists.
    testsupport::WindowWithState window;

    QLabel* WorldMap() const { return testsupport::FormChild<QLabel>(*window, "WorldMap"); }
    // A reference into the window's own state: assigning to it is all a test does to change the
    // rotation.
    int& MapOffset() const { return window->State.OverlaySettings.MapOffset; }

    // Changes the width alone; left edge, top and height stay, so the expected rows hold at any
    // width. The width is read back because a widget's size limits can override setGeometry. A
    // failed check returns only from this helper, not from the calling test.
    void SetMapWidth(int w)
    {
        QRect r = WorldMap()->geometry();
        r.setWidth(w);
        WorldMap()->setGeometry(r);
        QCOMPARE(WorldMap()->width(), w);
    }

private slots:
    void initTestCase()
    {
        mapfixture::WritePixmaps(folder.path());
        window = mapfixture::MakeWindow(folder.path());
    }
    // Qt Test runs this after each data row, so a row of width 1700 or a large offset cannot leak
    // into tests that never set the width, such as inverseMapping.
    void cleanup()
    {
        SetMapWidth(1600);
        MapOffset() = 0;
    }

    void latLongToPoint_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("north-west corner") << 1600 << 0 << 90.0 << -180.0 << QPoint(0, 0);
        QTest::newRow("0,0 in the middle") << 1600 << 0 << 0.0 << 0.0 << QPoint(800, 400);
        // Longitude wraps: 360 / 0.225 = 1600, which is column 0 again.
        QTest::newRow("+180 wraps to the left edge") << 1600 << 0 << 0.0 << 180.0 << QPoint(0, 400);
        // Latitude does not wrap and is not clamped: 180 / 0.225 = 800, one past the last row 799.
        // The inverse mapping rejects that row, so the pole itself has no way back.
        QTest::newRow("south pole one row below") << 1600 << 0 << -90.0 << 0.0 << QPoint(800, 800);
        QTest::newRow("179.99 in the last column") << 1600 << 0 << 0.0 << 179.99 << QPoint(1599, 400);
        // 12 * 66 = 792, not half the width: the hour step is truncated before it is multiplied.
        QTest::newRow("k 12 shifts 792 not 800") << 1600 << 12 << 0.0 << 0.0 << QPoint(1592, 400);
        QTest::newRow("k 3 shifts 198") << 1600 << 3 << 0.0 << 0.0 << QPoint(998, 400);
        QTest::newRow("k 23 wraps") << 1600 << 23 << 0.0 << 0.0 << QPoint((800 + 23 * 66) % 1600, 400);
        // 80 degrees east of the left edge is 80 * 1700 / 360 = 377.8, cut to 377. The step is
        // 1700 / 24 = 70.8, cut to 70, hence 447 in the next row.
        QTest::newRow("W 1700 step 70") << 1700 << 0 << 45.0 << -100.0 << QPoint(377, 200);
        QTest::newRow("W 1700 k 1") << 1700 << 1 << 45.0 << -100.0 << QPoint(447, 200);
        // A hand-edited settings file: taken modulo 24.
        QTest::newRow("k 27 is 3") << 1600 << 27 << 0.0 << 0.0 << QPoint(998, 400);
        QTest::newRow("k -21 is 3") << 1600 << -21 << 0.0 << 0.0 << QPoint(998, 400);
        // 2147483647 = 24 * 89478485 + 7. The reduction has to come before the multiplication by
        // the step, which would overflow an int.
        QTest::newRow("k 2147483647 is 7") << 1600 << 2147483647 << 0.0 << 0.0 << QPoint(800 + 7 * 66, 400);
    }
    void latLongToPoint()
    {
        QFETCH(int, width);
        QFETCH(int, offset);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QPoint, expected);
        SetMapWidth(width);
        MapOffset() = offset;
        QPoint p;
        window->Map().LatLongToPoint(latitude, longitude, &p);
        QCOMPARE(p, expected);
    }

    void offsetHours_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("hours");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("23") << 23 << 23;
        QTest::newRow("24") << 24 << 0;
        // C++ gives -1 % 24 = -1, so a negative remainder needs 24 added; -24 must still give 0,
        // not 24.
        QTest::newRow("-1") << -1 << 23;
        QTest::newRow("-24") << -24 << 0;
        // The remainder of -2147483648 is -8, so 16 hours. Negating the stored value first would
        // overflow.
        QTest::newRow("int min") << std::numeric_limits<int>::min() << 16;
    }
    void offsetHours()
    {
        QFETCH(int, stored);
        QFETCH(int, hours);
        MapOffset() = stored;
        QCOMPARE(window->Map().MapOffsetHours(), hours);
    }

    // Source column c lands at (c + D) mod W; the picture is read and written
    // only inside itself.
    void rotatedColumns_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("sourceColumn");
        QTest::addColumn<int>("targetColumn");
        QTest::newRow("k 0 unchanged") << 0 << 0 << 0;
        QTest::newRow("k 12 column 0 to 792") << 12 << 0 << 792;
        // The seam: 808 + 792 = 1600 wraps to column 0, while its neighbour 807 lands on the last
        // column, 1599.
        QTest::newRow("k 12 column 808 to 0") << 12 << 808 << 0;
        QTest::newRow("k 12 column 807 to 1599") << 12 << 807 << 1599;
        QTest::newRow("k 3 column 0 to 198") << 3 << 0 << 198;
        QTest::newRow("k 3 column 1402 to 0") << 3 << 1402 << 0;
        QTest::newRow("k 23 column 82 to 0") << 23 << 82 << 0;
        QTest::newRow("k 47 as 23") << 47 << 82 << 0;
    }
    void rotatedColumns()
    {
        QFETCH(int, offset);
        QFETCH(int, sourceColumn);
        QFETCH(int, targetColumn);
        MapOffset() = offset;
        const QPixmap source = QPixmap::fromImage(mapfixture::ColumnCoded(1600, 4));
        QPixmap target(1600, 4);
        // A new pixmap's content is undefined; the fill gives any column left undrawn a known
        // colour.
        target.fill(Qt::black);
        QPainter painter(&target);
        window->Map().DrawRotated(&painter, source);
        // Painting has to end before the pixmap is read back as an image.
        painter.end();
        const QImage out = target.toImage();
        QCOMPARE(mapfixture::ColumnOf(out.pixel(targetColumn, 2)), sourceColumn);
        // Every column is covered: the whole picture is one rotation.
        const int d = window->Map().MapOffsetHours() * 66;
        // Runs the rule backwards, from target to source. The added 1600 keeps the remainder
        // non-negative: at k 12, t = 0 gives -792, then 808.
        for (int t = 0; t < 1600; ++t)
            QCOMPARE(mapfixture::ColumnOf(out.pixel(t, 0)), ((t - d) % 1600 + 1600) % 1600);
    }

    void inverseMapping_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<QPoint>("mapPixel");
        QTest::addColumn<bool>("onMap");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("k 0 middle") << 0 << QPoint(800, 400) << true << 0.0 << 0.0;
        QTest::newRow("k 0 corner") << 0 << QPoint(0, 0) << true << 90.0 << -180.0;
        QTest::newRow("k 12 pixel 1592 is 0,0") << 12 << QPoint(1592, 400) << true << 0.0 << 0.0;
        // Undoing the shift gives 0 - 792, wrapped to column 808, which is 1.8 degrees east.
        QTest::newRow("k 12 pixel 0") << 12 << QPoint(0, 400) << true << 0.0 << 808 * 0.225 - 180.0;
        QTest::newRow("k 3 pixel 998 is 0,0") << 3 << QPoint(998, 400) << true << 0.0 << 0.0;
        QTest::newRow("last pixel") << 0 << QPoint(1599, 799) << true << 90.0 - 799 * 0.225 << 1599 * 0.225 - 180.0;
        QTest::newRow("right of the map") << 0 << QPoint(1600, 400) << false << 0.0 << 0.0;
        QTest::newRow("below the map") << 0 << QPoint(800, 800) << false << 0.0 << 0.0;
        QTest::newRow("above the map") << 0 << QPoint(800, -1) << false << 0.0 << 0.0;
        // Over the label strips the pointer is off the map whatever the offset.
        QTest::newRow("left strip k 0") << 0 << QPoint(-5, 400) << false << 0.0 << 0.0;
        // With an offset, wrapping would turn -5 into 1397, a valid column, so the bounds must be
        // tested on the pointer's pixel before the rotation is undone.
        QTest::newRow("left strip k 3") << 3 << QPoint(-5, 400) << false << 0.0 << 0.0;
        QTest::newRow("right strip k 3") << 3 << QPoint(1605, 400) << false << 0.0 << 0.0;
    }
    void inverseMapping()
    {
        QFETCH(int, offset);
        QFETCH(QPoint, mapPixel);
        QFETCH(bool, onMap);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        MapOffset() = offset;
        // mapTo only adds the label's position within the window, so it also serves pixels outside
        // the label, such as -5 or 1600.
        const QPoint windowPos = WorldMap()->mapTo(window.get(), mapPixel);
        // 1234 is no valid latitude or longitude, so an output left unwritten fails the
        // comparison.
        double la = 1234, lo = 1234;
        QCOMPARE(window->Map().WindowToLatLong(window.get(), windowPos, &la, &lo), onMap);
        if (!onMap)
            return;
        QCOMPARE_NEAR(la, latitude, 1e-9);  // degrees
        QCOMPARE_NEAR(lo, longitude, 1e-9);  // degrees
    }

    // A projected pixel maps back at most one pixel (0.225 degrees) west and
    // north of the position, for every offset.
    void roundTrip()
    {
        const double positions[][2] = {{51.5, -0.12}, {-33.9, 151.2}, {64.1, -21.9}, {-54.8, -68.3}, {0.1, 179.8}};
        // An hour step wrong in the same way in both directions would cancel out here; the fixed
        // pixels in the tests above catch that.
        for (int k = 0; k < 24; ++k) {
            MapOffset() = k;
            for (const auto& pos : positions) {
                QPoint p;
                window->Map().LatLongToPoint(pos[0], pos[1], &p);
                double la = 0, lo = 0;
                QVERIFY(window->Map().WindowToLatLong(window.get(), WorldMap()->mapTo(window.get(), p), &la, &lo));
                // Rows count down from the north and are truncated, so latitude comes back too
                // high: 51.5 falls in row 171, whose top edge is 51.525.
                QVERIFY2(la >= pos[0] && la - pos[0] < 0.225,
                         qPrintable(QString("k %1 lat %2 -> %3").arg(k).arg(pos[0]).arg(la)));
                // Columns count from the west, so longitude comes back too low: -0.12 falls in
                // column 799, which starts at -0.225.
                QVERIFY2(lo <= pos[1] && pos[1] - lo < 0.225,
                         qPrintable(QString("k %1 lon %2 -> %3").arg(k).arg(pos[1]).arg(lo)));
            }
        }
    }
};

HALVORIN_TEST_MAIN(TestMapGeometry)
#include "test_map_geometry.moc"
