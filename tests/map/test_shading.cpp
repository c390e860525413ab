// SPDX-License-Identifier: GPL-3.0-or-later
// The Sun and Moon shading pictures and the sky-noise overlay.
#include <QApplication>
#include <QTest>

#include "app/mainwindow.h"
#include "map/map_view.h"
#include "tests/map/map_window_fixture.h"
#include "tests/map/shade_reference.h"
#include "tests/test_support.h"

namespace {

// Takes the red channel alone as the level, which is enough only for a pixel whose three channels
// are equal; sunLevels checks that equality itself.
int Grey(const QImage& image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return qRed(p);
}

// The first pixel where a and b differ, or "" when they are equal.
QString FirstDifference(const QImage& a, const QImage& b)
{
    // The sizes are compared first because the loops run over a's size and would otherwise ask b
    // for pixels outside it.
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QString("(%1, %2): fast %3, literal %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    // A null string counts as empty, so the isEmpty() check in fastMatchesLiteral takes it as a
    // match.
    return QString();
}

}  // namespace

// One window serves all the tests, so its shading tables live on from one test to the next, while
// init() resets its state before each test function and each data row.
class TestShading : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    // Declared after folder, so it is destroyed first and the directory it was made from outlives
    // it.
    testsupport::WindowWithState window;

    // Draws the shading over a fresh column-coded picture on every call, so no result builds on an
    // earlier one.
    QImage Shade(int w, int h, double latitude, double longitude, double gain)
    {
        QPixmap overlay = QPixmap::fromImage(mapfixture::ColumnCoded(w, h));
        window->Map().CreateShadeOverlay(&overlay, latitude, longitude, gain);
        // A pixmap's own image format depends on the platform; one fixed format lets pictures be
        // compared pixel by pixel and with ==.
        return overlay.toImage().convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase()
    {
        mapfixture::WritePixmaps(folder.path());
        window = mapfixture::MakeWindow(folder.path());
        // Can only be checked here, before a test has drawn any shading: the tables are built by
        // the first overlay, not with the window.
        QCOMPARE(window->Map().ShadeTableWidth(), 0);
    }
    void init() { mapfixture::EverythingOff(window->State); }

    // The fast routine against the literal painter algorithm, pixel for pixel,
    // on odd and even sizes (the fast path works four columns at a time) and on
    // the full map; each row also changes the width, so the column tables are
    // rebuilt in between.
    void fastMatchesLiteral_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("gain");
        QTest::newRow("small, Sun") << 64 << 32 << 10.0 << 30.0 << 10.0;
        // 67 columns are sixteen groups of four and three left over; the 101 of the last row leave
        // one over, and the 64 above none.
        QTest::newRow("small odd width, Moon") << 67 << 33 << -20.0 << -150.0 << 8.0;
        // Three rows running keep the width at 1600 while the sub-point moves, so anything kept
        // from the previous sub-point would show up as a difference.
        QTest::newRow("full size, Sun at the solstice") << 1600 << 800 << 23.4 << 45.0 << 10.0;
        QTest::newRow("full size, Moon") << 1600 << 800 << -5.1 << 170.3 << 8.0;
        QTest::newRow("full size, Sun at 0/0") << 1600 << 800 << 0.0 << 0.0 << 10.0;
        QTest::newRow("wider after a resize") << 1660 << 800 << 28.5 << -179.9 << 8.0;
        // Latitude 123 and longitude 400 lie outside the usual ranges; the row asks only that both
        // routines treat them alike, not for a particular picture.
        QTest::newRow("out-of-range sub-point") << 101 << 50 << 123.0 << 400.0 << 10.0;
    }
    void fastMatchesLiteral()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, gain);
        const QImage fast = Shade(width, height, latitude, longitude, gain);
        // The tables must follow the width just drawn, with one sine entry for each column.
        QCOMPARE(window->Map().ShadeTableWidth(), width);
        QCOMPARE(static_cast<int>(window->Map().ShadeSinTable().size()), width);

        // Starts from the same coded picture as Shade(), so a difference can come only from the
        // shading.
        QPixmap literal = QPixmap::fromImage(mapfixture::ColumnCoded(width, height));
        shadereference::LiteralShadeOverlay(&literal, latitude, longitude, gain);
        const QImage expected = literal.toImage().convertToFormat(QImage::Format_RGB32);
        const QString difference = FirstDifference(fast, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The same call twice gives the same picture (the tables are reused).
    void tablesReused()
    {
        const QImage first = Shade(1600, 800, 12.0, -30.0, 10.0);
        // Reuse is judged by the address of the table's data. The pointer is only compared and
        // never read through, so the check holds even if the table was replaced.
        const float* table = window->Map().ShadeSinTable().data();
        const QImage second = Shade(1600, 800, 12.0, -30.0, 10.0);
        QCOMPARE(window->Map().ShadeSinTable().data(), table);
        QVERIFY(first == second);
    }

    // At 1600 columns a pixel is 0.225 degrees wide and longitude 0 is at column 800. The levels
    // fit 255 * gain * cos(distance), limited to 0-255: column 1178 is 378 * 0.225 = 85.05 degrees
    // away, and 2550 * 0.0863 gives 220.
    void sunLevels_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<int>("level");
        QTest::newRow("0/0 white") << QPoint(800, 400) << 255;
        QTest::newRow("85.05 E") << QPoint(1178, 400) << 220;
        QTest::newRow("87.75 E") << QPoint(1190, 400) << 100;
        QTest::newRow("90 E black") << QPoint(1200, 400) << 0;
        QTest::newRow("beyond 90 E") << QPoint(1400, 400) << 0;
        // Column 422 is as far left of 800 as 1178 is right of it, so it has the same level.
        QTest::newRow("84.6 W mirror") << QPoint(800 - 378, 400) << 220;
        QTest::newRow("antipode") << QPoint(0, 400) << 0;
    }
    void sunLevels()
    {
        QFETCH(QPoint, pixel);
        QFETCH(int, level);
        const QImage image = Shade(1600, 800, 0.0, 0.0, 10.0);
        const QRgb p = image.pixel(pixel);
        QCOMPARE(qRed(p), level);
        QCOMPARE(qGreen(p), level);
        QCOMPARE(qBlue(p), level);
        QCOMPARE(qAlpha(p), 255);
    }

    // At a pole the cosine of the distance to the sub-point is the sine of its latitude, with the
    // sign turned for the south pole. For 23.4 that is 0.397, which gain 10 takes past white at
    // one pole and below black at the other.
    void poles_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<int>("topLevel");
        QTest::addColumn<int>("bottomLevel");
        QTest::newRow("northern summer") << 23.4 << 255 << 0;
        QTest::newRow("southern summer") << -23.4 << 0 << 255;
    }
    void poles()
    {
        QFETCH(double, latitude);
        QFETCH(int, topLevel);
        QFETCH(int, bottomLevel);
        const QImage image = Shade(1600, 800, latitude, 0.0, 10.0);
        // The whole row is checked because the edge rows lie at or next to a pole, where longitude
        // hardly matters.
        for (int x = 0; x < 1600; ++x) {
            QCOMPARE(Grey(image, x, 0), topLevel);
            QCOMPARE(Grey(image, x, 799), bottomLevel);
        }
    }

    void nullOverlayIgnored()
    {
        QPixmap none;
        window->Map().CreateShadeOverlay(&none, 0, 0, 10);
        QVERIFY(none.isNull());
    }

    // Sagittarius A's sub-point in map column xs: target column t shows source
    // column (t + shift) mod W, with source column cal_x at xs.
    void skyShift_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("unshiftedColumn");
        QTest::addColumn<int>("calX");
        QTest::addColumn<int>("shift");
        QTest::newRow("at 376: unchanged") << 0 << 376 << 376 << 0;
        // Column 400 has to show source column 376, so the shift is 376 - 400 = -24, which is 1576
        // modulo 1600.
        QTest::newRow("at 400: 24 right") << 0 << 400 << 376 << 1576;
        QTest::newRow("at 300: 76 left") << 0 << 300 << 376 << 76;
        // The map offset of 3 carries column 178 on to 376, where the calibration column already
        // is, so nothing shifts.
        QTest::newRow("k 3 puts 178 at 376") << 3 << 178 << 376 << 0;
        QTest::newRow("rescaled calibration") << 0 << 1000 << 390 << 990;
        // 1900 - 100 = 1800 wraps to 200; in the next row -50 - 100 = -150 wraps to 1450. A plain
        // % on the negative value would stay negative.
        QTest::newRow("calibration beyond the picture") << 0 << 100 << 1900 << 200;
        QTest::newRow("negative calibration") << 0 << 100 << -50 << 1450;
    }
    void skyShift()
    {
        QFETCH(int, offset);
        QFETCH(int, unshiftedColumn);
        QFETCH(int, calX);
        QFETCH(int, shift);
        window->State.OverlaySettings.MapOffset = offset;
        mapfixture::PlaceSource(window->State, SourceId::SagittariusA, unshiftedColumn, 300);
        QPixmap source = QPixmap::fromImage(mapfixture::ColumnCoded(1600, 8));
        QPixmap overlay(1600, 8);
        overlay.fill(Qt::black);
        window->Map().CreateSkyOverlay(&overlay, &source, calX);
        const QImage out = overlay.toImage();
        // Every column is checked, so the seam is covered too: with shift 1576, target column 24
        // is the first to show source column 0 again.
        for (int t = 0; t < 1600; ++t)
            QCOMPARE(mapfixture::ColumnOf(out.pixel(t, 3)), (t + shift) % 1600);
    }

    // Sagittarius A is deliberately not placed here, so this relies on init() having cleared what
    // the skyShift rows left in the state.
    void skyNotComputed()
    {
        QPixmap source = QPixmap::fromImage(mapfixture::ColumnCoded(1600, 8));
        QPixmap overlay(1600, 8);
        overlay.fill(Qt::black);
        window->Map().CreateSkyOverlay(&overlay, &source, 376);
        QCOMPARE(overlay.toImage().pixel(500, 3), qRgb(0, 0, 0));

        // A missing sky-noise image draws nothing either.
        mapfixture::PlaceSource(window->State, SourceId::SagittariusA, 376, 300);
        QPixmap none;
        window->Map().CreateSkyOverlay(&overlay, &none, 376);
        QCOMPARE(overlay.toImage().pixel(500, 3), qRgb(0, 0, 0));
    }
};

HALVORIN_TEST_MAIN(TestShading)
#include "test_shading.moc"
