// SPDX-License-Identifier: GPL-3.0-or-later
// The globe renderer where no OpenGL context can be made (the offscreen
// platform with no X server): it stays unusable, draws change nothing and
// the charts show the dial alone. The model's turns need no context.
#include <QLabel>

#include "app/mainwindow.h"
#include "map/globe_renderer.h"
#include "map/map_view.h"
#include "map/sphere_mesh.h"
#include "model/model.h"
#include "tests/test_support.h"

class TestGlobeUnusable : public QObject {
    Q_OBJECT

private slots:
    void RendererStaysUnusable();
    void ChartsShowTheDialAlone();
    void RotateGlobeTurnsByTheSignsOnly();
    void GlobeLongitudeUndoesTheMapTurn_data();
    void GlobeLongitudeUndoesTheMapTurn();
};

void TestGlobeUnusable::RendererStaysUnusable()
{
    GlobeRenderer globe;
    QVERIFY(!globe.IsUsable());
    QPixmap map(160, 80);
    map.fill(Qt::blue);
    QImage target(64, 64, QImage::Format_ARGB32_Premultiplied);
    target.fill(qRgb(1, 2, 3));
    const QImage before = target;
    globe.DrawGlobe(&map, &target, 10, 20);
    globe.RenderGlobe();
    QCOMPARE(target, before);
    QCOMPARE(globe.Mesh().triangleCount, 20200);
}

void TestGlobeUnusable::ChartsShowTheDialAlone()
{
    Model state;
    MainWindow window(state);
    window.TimeClock().Stop();
    MapView& map = window.Map();
    QVERIFY(map.Globe() == nullptr);

    QPixmap dial(800, 800);
    dial.fill(Qt::magenta);
    map.Pictures().ScaledDial = dial;
    map.Pictures().ScreenOverlay = QPixmap(1600, 800);
    map.Pictures().ScreenOverlay.fill(Qt::blue);
    state.OverlaySettings.StarChart = true;
    state.HomeValid = true;
    state.DxValid = true;
    map.DrawStarChart1();
    map.DrawStarChart2();
    QVERIFY(map.Globe() != nullptr);
    QVERIFY(!map.Globe()->IsUsable());
    for (const char* name : {"StarChart1", "StarChart2"}) {
        QLabel* label = window.findChild<QLabel*>(QLatin1String(name));
        QVERIFY(label != nullptr);
        QCOMPARE(label->pixmap().toImage(), dial.toImage());
    }
    state.OverlaySettings.StarChart = false;
    state.HomeValid = false;
    state.DxValid = false;
}

void TestGlobeUnusable::RotateGlobeTurnsByTheSignsOnly()
{
    GlobeRenderer globe;
    globe.RotateGlobe(30.0f, 0.0f, -0.1f);  // about +X
    globe.RotateGlobe(50.0f, 0.1f, 0.0f);  // about +Y, after it
    QMatrix4x4 expected;
    expected.rotate(30.0f, 1, 0, 0);
    expected.rotate(50.0f, 0, 1, 0);
    for (int k = 0; k < 16; ++k)
        QCOMPARE_NEAR(globe.Model().constData()[k], expected.constData()[k], 1e-6);

    GlobeRenderer other;
    other.RotateGlobe(30.0f, 0.0f, -7.0f);
    other.RotateGlobe(50.0f, 3.0f, 0.0f);
    QCOMPARE(other.Model(), globe.Model());

    // aboutX pre-multiplies: turning about X last still acts first on a point.
    GlobeRenderer pre;
    pre.RotateGlobe(50.0f, 0.1f, 0.0f);
    pre.RotateGlobe(30.0f, 0.0f, -0.1f);
    for (int k = 0; k < 16; ++k)
        QCOMPARE_NEAR(pre.Model().constData()[k], expected.constData()[k], 1e-6);
}

void TestGlobeUnusable::GlobeLongitudeUndoesTheMapTurn_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("turnPx");
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("expected");
    QTest::newRow("no turn") << -71.13 << 0 << 1600 << -71.13;
    // 3 h of 66 px on 1600 px: 198 px = 44.55 degrees.
    QTest::newRow("3 h") << -71.13 << 198 << 1600 << -26.58;
    // 12 h: 792 px = 178.2 degrees, not 180.
    QTest::newRow("12 h") << 0.0 << 792 << 1600 << 178.2;
    QTest::newRow("12 h, wraps past the date line") << 10.0 << 792 << 1600 << -171.8;
    // 23 h of 70 px on 1700 px: 1610 px = 340.94 degrees.
    QTest::newRow("23 h on 1700 px") << 170.0 << 1610 << 1700 << 150.9411764705882;
}

void TestGlobeUnusable::GlobeLongitudeUndoesTheMapTurn()
{
    QFETCH(double, longitude);
    QFETCH(int, turnPx);
    QFETCH(int, width);
    QFETCH(double, expected);
    QCOMPARE_NEAR(GlobeLongitude(longitude, turnPx, width), expected, 1e-9);  // degrees
}

HALVORIN_TEST_MAIN(TestGlobeUnusable)
#include "test_globe_unusable.moc"
