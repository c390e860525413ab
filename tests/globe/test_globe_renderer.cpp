// SPDX-License-Identifier: GPL-3.0-or-later
// The offscreen globe: where the map lands on the rendered disc, and that
// draws leave nothing behind. Needs an OpenGL context (runs under Xvfb);
// without one every test fails.
#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include <QFile>
#include <QOpenGLContext>

#include "globe_fixture.h"
#include "map/globe_renderer.h"
#include "platform/heap.h"
#include "tests/test_support.h"

using namespace globetest;

namespace {

const int MapWidthPx = 1600;
const int MapHeightPx = 800;
// Colour tolerance in 8-bit levels per channel: llvmpipe's linear filter
// rounds, nothing else blends at a cell's middle.
const int ColourFuzz = 2;

// Resident set size of this process in bytes (0 when /proc is not there).
long ResidentBytes()
{
    long pages = 0, resident = 0;
    FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr)
        return 0;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
        resident = 0;
    std::fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

QImage Blank(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

}  // namespace

class TestGlobeRenderer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void TargetKeepsItsSize();
    void CellsLandWhereTheCameraSeesThem_data();
    void CellsLandWhereTheCameraSeesThem();
    void NorthUpEastRight_data();
    void NorthUpEastRight();
    void DiscIsRoundAndTransparentOutside_data();
    void DiscIsRoundAndTransparentOutside();
    void TurnedMapStillCentresTheStation_data();
    void TurnedMapStillCentresTheStation();
    void ModelIsLatitudeThenLongitudeTurn();
    void NullInputsLeaveTheTargetAlone();
    void HeldPictureDrawsWithoutTheCaller();
    void EveryRowOfAnOddHeightReachesTheTexture();
    void ManyDrawsDoNotGrowMemory();
    void LettingGoGivesTheMemoryBack();

private:
    GlobeRenderer* globe = nullptr;
};

void TestGlobeRenderer::initTestCase()
{
    // As the program does first thing: freed pictures go back to the system.
    KeepLargeBlocksMapped();
    globe = new GlobeRenderer;
    // A missing context is a failure here, not a skip: CI provides Xvfb.
    QVERIFY2(globe->IsUsable(), "no OpenGL context: run under xvfb-run -a");
    QVERIFY(globe->IsProgramLinked());
    QVERIFY(QOpenGLContext::currentContext() != nullptr);
}

void TestGlobeRenderer::cleanupTestCase()
{
    delete globe;
    globe = nullptr;
}

void TestGlobeRenderer::TargetKeepsItsSize()
{
    QPixmap map = CellMap(MapWidthPx, MapHeightPx);
    QImage target = Blank(300, 200, qRgb(255, 0, 255));
    globe->DrawGlobe(&map, &target, 0, 0);
    QCOMPARE(target.size(), QSize(300, 200));
}

void TestGlobeRenderer::CellsLandWhereTheCameraSeesThem_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("size");
    QTest::newRow("gulf of guinea 0/0") << 0.0 << 0.0 << 800;
    QTest::newRow("new england 42.48/-71.13") << 42.48 << -71.13 << 800;
    QTest::newRow("north pole") << 90.0 << 0.0 << 800;
    QTest::newRow("south pole, 120 E") << -90.0 << 120.0 << 400;
    QTest::newRow("date line 35 S 179.9 E") << -35.0 << 179.9 << 400;
    QTest::newRow("date line 10 N 179.9 W") << 10.0 << -179.9 << 400;
}

// Every cell whose middle faces the camera well shows its own colour at the
// pixel the camera model predicts, and the disc's centre shows the
// station's cell.
void TestGlobeRenderer::CellsLandWhereTheCameraSeesThem()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, size);
    QPixmap map = CellMap(MapWidthPx, MapHeightPx);
    QImage target = Blank(size, size, qRgb(255, 0, 255));
    globe->DrawGlobe(&map, &target, static_cast<float>(latitude), static_cast<float>(longitude));

    int lonCell = -1, latCell = -1;
    const QRgb centre = target.pixel(size / 2, size / 2);
    const bool decoded = DecodeCell(centre, ColourFuzz, &lonCell, &latCell);
    const QString where = QTest::currentDataTag();
    if (!decoded || latCell != LatCellOf(latitude) || (std::fabs(latitude) < 85.0 && lonCell != LonCellOf(longitude))) {
        QFAIL(qPrintable(QString("centre shows %1 (cell %2/%3), expected cell %4/%5; image %6")
                             .arg(centre, 8, 16, QChar('0'))
                             .arg(lonCell)
                             .arg(latCell)
                             .arg(LonCellOf(longitude))
                             .arg(LatCellOf(latitude))
                             .arg(SaveForInspection(target, "globe_centre"))));
    }

    int checked = 0;
    for (int lc = 0; lc < LonCells; ++lc) {
        for (int bc = 1; bc < LatCells - 1; ++bc) {  // the polar caps have no middle to aim at
            const double cellLon = CellLongitude(lc);
            const double cellLat = CellLatitude(bc);
            double facing = 0;
            const QPointF p = ProjectToImage(cellLat, cellLon, latitude, longitude, size, size, &facing);
            if (facing < 0.5)
                continue;
            const QRgb got = target.pixel(static_cast<int>(p.x()), static_cast<int>(p.y()));
            int gotLon = -1, gotLat = -1;
            if (!DecodeCell(got, ColourFuzz, &gotLon, &gotLat) || gotLon != lc || gotLat != bc) {
                QFAIL(qPrintable(QString("cell %1/%2 expected at (%3, %4) shows %5 (cell %6/%7); image %8")
                                     .arg(lc)
                                     .arg(bc)
                                     .arg(p.x())
                                     .arg(p.y())
                                     .arg(got, 8, 16, QChar('0'))
                                     .arg(gotLon)
                                     .arg(gotLat)
                                     .arg(SaveForInspection(target, "globe_cells"))));
            }
            ++checked;
        }
    }
    QVERIFY2(checked >= 20, "too few cells face the camera to say anything");
}

void TestGlobeRenderer::NorthUpEastRight_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("0/0") << 0.0 << 0.0;
    QTest::newRow("42.48/-71.13") << 42.48 << -71.13;
    QTest::newRow("-33.9/18.4") << -33.9 << 18.4;
    QTest::newRow("across the date line") << 60.0 << 178.0;
}

// Pixels straight above the centre lie further north, those to the right
// further east: 60 px at 800 x 800 is more than half a cell and less than
// one and a half at these latitudes (a cell is 100 px high at the centre
// and 100 cos(latitude) px wide).
void TestGlobeRenderer::NorthUpEastRight()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QPixmap map = CellMap(MapWidthPx, MapHeightPx);
    QImage target = Blank(800, 800, 0);
    // Centred on the middle of the station's cell, so a step of 100 px lands
    // in the neighbouring cell and nowhere near a border.
    const double cellLat = CellLatitude(LatCellOf(latitude));
    const double cellLon = CellLongitude(LonCellOf(longitude));
    globe->DrawGlobe(&map, &target, static_cast<float>(cellLat), static_cast<float>(cellLon));

    int lonC, latC, lonN, latN, lonE, latE;
    const bool ok = DecodeCell(target.pixel(400, 400), ColourFuzz, &lonC, &latC)
        && DecodeCell(target.pixel(400, 340), ColourFuzz, &lonN, &latN)
        && DecodeCell(target.pixel(460, 400), ColourFuzz, &lonE, &latE);
    if (!ok || latN != latC - 1 || lonN != lonC || lonE != (lonC + 1) % LonCells || latE != latC)
        QFAIL(
            qPrintable("north or east is not where expected; image " + SaveForInspection(target, "globe_orientation")));
}

void TestGlobeRenderer::DiscIsRoundAndTransparentOutside_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("800 x 800") << 800 << 800;
    QTest::newRow("600 x 400") << 600 << 400;
}

// The disc: opaque 3 px inside its radius, transparent 3 px outside, in
// eight directions; the radius follows the height and the disc stays round
// on a wide target.
void TestGlobeRenderer::DiscIsRoundAndTransparentOutside()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QPixmap map = CellMap(MapWidthPx, MapHeightPx);
    QImage target = Blank(width, height, qRgb(255, 0, 255));
    globe->DrawGlobe(&map, &target, 20, 30);
    const double radius = DiscRadiusPx(height);  // 385.0 px for 800 high
    const double cx = width / 2.0, cy = height / 2.0;
    for (int k = 0; k < 8; ++k) {
        const double a = k * PiRad / 4;
        const QPoint inside(static_cast<int>(cx + (radius - 3) * std::cos(a)),
                            static_cast<int>(cy + (radius - 3) * std::sin(a)));
        const QPoint outside(static_cast<int>(cx + (radius + 3) * std::cos(a)),
                             static_cast<int>(cy + (radius + 3) * std::sin(a)));
        if (qAlpha(target.pixel(inside)) != 255 || qAlpha(target.pixel(outside)) != 0)
            QFAIL(qPrintable(QString("disc edge wrong towards %1 degrees; image %2")
                                 .arg(k * 45)
                                 .arg(SaveForInspection(target, "globe_disc"))));
    }
    QCOMPARE(qAlpha(target.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(target.pixel(width - 1, height - 1)), 0);
}

void TestGlobeRenderer::TurnedMapStillCentresTheStation_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // 66 px per hour on a 1600 px map (1600 / 24, truncated).
    QTest::newRow("3 h, 42.48/-71.13") << 3 << 42.48 << -71.13;
    QTest::newRow("12 h, 0/0") << 12 << 0.0 << 0.0;
    QTest::newRow("23 h, -20/170") << 23 << -20.0 << 170.0;
}

// A map turned by MapOffset hours, drawn at GlobeLongitude, still shows the
// station's own cell at the centre and the same picture as the unturned map.
void TestGlobeRenderer::TurnedMapStillCentresTheStation()
{
    QFETCH(int, hours);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const int turnPx = hours * (MapWidthPx / 24);
    QPixmap turned = CellMap(MapWidthPx, MapHeightPx, turnPx);
    QPixmap plain = CellMap(MapWidthPx, MapHeightPx);
    QImage onTurned = Blank(400, 400, 0), onPlain = Blank(400, 400, 0);
    globe->DrawGlobe(&turned, &onTurned, static_cast<float>(latitude),
                     static_cast<float>(GlobeLongitude(longitude, turnPx, MapWidthPx)));
    globe->DrawGlobe(&plain, &onPlain, static_cast<float>(latitude), static_cast<float>(longitude));

    int lonCell = -1, latCell = -1;
    if (!DecodeCell(onTurned.pixel(200, 200), ColourFuzz, &lonCell, &latCell) || lonCell != LonCellOf(longitude)
        || latCell != LatCellOf(latitude))
        QFAIL(qPrintable("the turned map is not centred on the station; image "
                         + SaveForInspection(onTurned, "globe_turned")));
    // Same picture within the filter's rounding, except where single
    // texels meet at cell borders.
    int differing = 0;
    for (int y = 0; y < 400; y += 4)
        for (int x = 0; x < 400; x += 4)
            if (onTurned.pixel(x, y) != onPlain.pixel(x, y))
                ++differing;
    QVERIFY2(differing < 100 * 100 / 20, qPrintable(QString("%1 of 10000 samples differ").arg(differing)));
}

void TestGlobeRenderer::ModelIsLatitudeThenLongitudeTurn()
{
    QPixmap map = CellMap(160, 80);
    QImage target = Blank(64, 64, 0);
    globe->DrawGlobe(&map, &target, 42.48f, -71.13f);
    QMatrix4x4 expected;
    expected.rotate(42.48f, 1, 0, 0);
    expected.rotate(static_cast<float>(90.0 - -71.13f), 0, 1, 0);
    for (int k = 0; k < 16; ++k)
        QCOMPARE_NEAR(globe->Model().constData()[k], expected.constData()[k], 1e-6);
    // The station's point comes to (0, 0, 1), facing the camera 2.7 units away.
    const double b = 42.48 * DegToRad, l = -71.13 * DegToRad;
    const QVector3D station(static_cast<float>(-std::cos(l) * std::cos(b)), static_cast<float>(std::sin(b)),
                            static_cast<float>(std::sin(l) * std::cos(b)));
    const QVector3D seen = globe->Model().map(station);
    QCOMPARE_NEAR(seen.x(), 0.0, 1e-5);
    QCOMPARE_NEAR(seen.y(), 0.0, 1e-5);
    QCOMPARE_NEAR(seen.z(), 1.0, 1e-5);
    QCOMPARE_NEAR(globe->View().map(QVector3D(0, 0, 0)).z(), -2.7, 1e-6);
}

void TestGlobeRenderer::NullInputsLeaveTheTargetAlone()
{
    QPixmap none;
    QImage target = Blank(50, 40, qRgb(1, 2, 3));
    const QImage before = target;
    globe->DrawGlobe(&none, &target, 0, 0);
    QCOMPARE(target, before);
    globe->DrawGlobe(nullptr, &target, 0, 0);
    QCOMPARE(target, before);
    QPixmap map = CellMap(160, 80);
    QImage empty;
    globe->DrawGlobe(&map, &empty, 0, 0);
    QVERIFY(empty.isNull());
    globe->DrawGlobe(&map, nullptr, 0, 0);
}

// Once the texture holds a picture the caller may let it go: a draw from the
// held texture is the same as one from the picture, and a fresh renderer
// (no texture) leaves the target alone.
void TestGlobeRenderer::HeldPictureDrawsWithoutTheCaller()
{
    GlobeRenderer fresh;
    QImage untouched = Blank(50, 40, qRgb(1, 2, 3));
    const QImage before = untouched;
    QVERIFY(!fresh.DrawHeldGlobe(&untouched, 0, 0));
    QCOMPARE(untouched, before);

    QPixmap map = CellMap(MapWidthPx, MapHeightPx);
    QImage fromPicture = Blank(400, 400, 0);
    QVERIFY(globe->DrawGlobe(&map, &fromPicture, 42.48f, -71.13f));
    QVERIFY(globe->Holds(map));
    QVERIFY(!globe->Holds(CellMap(MapWidthPx, MapHeightPx)));
    map = QPixmap();
    QImage fromTexture = Blank(400, 400, 0);
    QVERIFY(globe->DrawHeldGlobe(&fromTexture, 42.48f, -71.13f));
    QCOMPARE(fromTexture, fromPicture);
    QVERIFY(!globe->DrawHeldGlobe(nullptr, 0, 0));
}

// The picture goes to the texture in bands of rows; a height that is no
// multiple of a band's still arrives whole. Its top ten rows (north of
// 87.8 degrees in 810) are red: seen from above 88.5 N they fill the middle.
void TestGlobeRenderer::EveryRowOfAnOddHeightReachesTheTexture()
{
    QImage picture(MapWidthPx, 810, QImage::Format_RGB32);
    picture.fill(qRgb(0, 160, 0));
    for (int y = 0; y < 10; ++y)
        std::fill_n(reinterpret_cast<QRgb*>(picture.scanLine(y)), MapWidthPx, qRgb(255, 0, 0));
    QPixmap map = QPixmap::fromImage(picture);
    QImage target = Blank(200, 200, 0);
    QVERIFY(globe->DrawGlobe(&map, &target, 88.5f, 0));
    const QRgb middle = target.pixel(100, 100);
    QVERIFY2(qRed(middle) >= 255 - ColourFuzz && qGreen(middle) <= ColourFuzz && qBlue(middle) <= ColourFuzz,
             qPrintable(QString("expected opaque red, got %1").arg(middle, 8, 16, QLatin1Char('0'))));
}

// A leaked texture (1600 x 800 with mipmaps, about 6.8 MB) or framebuffer
// (800 x 800, 2.6 MB) per draw would add over a gigabyte in 200 draws; a
// bound of 48 MB leaves room for the allocator's own slack.
void TestGlobeRenderer::ManyDrawsDoNotGrowMemory()
{
    QPixmap map = CellMap(MapWidthPx, MapHeightPx);
    QImage target = Blank(800, 800, 0);
    for (int k = 0; k < 20; ++k)
        globe->DrawGlobe(&map, &target, 10.0f * k - 90.0f, 17.0f * k);
    const long before = ResidentBytes();
    QVERIFY(before > 0);
    for (int k = 0; k < 200; ++k) {
        target = Blank(800, 800, 0);
        globe->DrawGlobe(&map, &target, static_cast<float>(k % 180 - 90), static_cast<float>(k * 7 % 360 - 180));
    }
    const long growth = ResidentBytes() - before;
    qInfo("resident set grew by %.1f MB over 200 draws", growth / 1048576.0);
    QVERIFY2(growth < 48L * 1024 * 1024, qPrintable(QString("grew by %1 bytes").arg(growth)));
}

// Back in the map view the texture (1600 x 800, 4.9 MB) and the target
// (800 x 800, 2.4 MB) go, also from the driver, which otherwise keeps the
// last ones it drew with; the next draw makes them anew, the same globe.
void TestGlobeRenderer::LettingGoGivesTheMemoryBack()
{
    QPixmap map = CellMap(MapWidthPx, MapHeightPx);
    QImage first = Blank(800, 800, 0);
    QVERIFY(globe->DrawGlobe(&map, &first, 30.0f, 40.0f));
    const long before = ResidentBytes();
    globe->LetGoOfPictures();
    const double givenMb = (before - ResidentBytes()) / 1048576.0;
#ifndef __SANITIZE_ADDRESS__
    // AddressSanitizer holds freed blocks back in its quarantine.
    QVERIFY2(givenMb > 6.0, qPrintable(QString("expected over 6 MB back, got %1 MB").arg(givenMb, 0, 'f', 1)));
#else
    Q_UNUSED(givenMb);
#endif
    QVERIFY(!globe->Holds(map));
    QImage held = Blank(800, 800, 0);
    QVERIFY(!globe->DrawHeldGlobe(&held, 30.0f, 40.0f));
    globe->LetGoOfPictures();  // nothing held: nothing happens
    QImage again = Blank(800, 800, 0);
    QVERIFY(globe->DrawGlobe(&map, &again, 30.0f, 40.0f));
    QCOMPARE(again, first);
}

HALVORIN_TEST_MAIN(TestGlobeRenderer)
#include "test_globe_renderer.moc"
