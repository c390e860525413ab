// SPDX-License-Identifier: GPL-3.0-or-later
// The two star charts of the main window: the dial, the globe inside the
// dial's clip, the DX chart without a DX station, and the map's turn. Needs
// an OpenGL context (runs under Xvfb); without one every test fails.
#include <QBuffer>
#include <QLabel>

#include "app/mainwindow.h"
#include "globe_fixture.h"
#include "map/globe_renderer.h"
#include "model/records.h"
#include "tests/test_support.h"
#include "tests/window_probe.h"

using namespace globetest;

namespace {

const int ColourFuzz = 2;  // 8-bit levels per channel
const QRgb DialColour = qRgb(255, 0, 255);

QPixmap SolidDial(int size)
{
    QPixmap dial(size, size);
    dial.fill(QColor::fromRgb(DialColour));
    return dial;
}

QImage ChartImage(MainWindow& window, const char* name)
{
    QLabel* label = window.findChild<QLabel*>(QLatin1String(name));
    return label ? label->pixmap().toImage() : QImage();
}

bool IsDial(QRgb pixel)
{
    return std::abs(qRed(pixel) - 255) <= ColourFuzz && qGreen(pixel) <= ColourFuzz
        && std::abs(qBlue(pixel) - 255) <= ColourFuzz;
}

}  // namespace

class TestStarCharts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void HomeChartShowsTheGlobeInsideTheDial_data();
    void HomeChartShowsTheGlobeInsideTheDial();
    void DxChartWithoutStationShowsOnlyTheDial();
    void ChartsFollowMapTurn();
    void NothingWhileChartViewIsOff();
    void WithoutPicturesTheChartsStayEmpty();
    void GlobesKeepTheMapInTheirTextureAlone();

private:
    MainWindow* window = nullptr;
};

void TestStarCharts::initTestCase()
{
    window = new MainWindow;
    Inside(window).TimeClock.Stop();  // the test drives every draw itself
    // The renderer comes with the first globe drawn.
    QVERIFY(Inside(window).Globe == nullptr);
    OverlaySettings.StarChart = true;
    window->DrawStarChart1();
    QVERIFY2(Inside(window).Globe != nullptr && Inside(window).Globe->IsUsable(),
             "no OpenGL context: run under xvfb-run -a");
}

void TestStarCharts::cleanupTestCase()
{
    delete window;
    window = nullptr;
}

void TestStarCharts::init()
{
    OverlaySettings.StarChart = true;
    OverlaySettings.MapOffset = 0;
    Inside(window).ScaledDial = SolidDial(800);
    Inside(window).ScreenOverlay = CellMap(1600, 800);
    HomeValid = true;
    DxValid = true;
    HomeData.Latitude = 0;
    HomeData.Longitude = 0;
    DxData.Latitude = 42.48;
    DxData.Longitude = -71.13;
}

void TestStarCharts::cleanup()
{
    OverlaySettings.StarChart = false;
    OverlaySettings.MapOffset = 0;
    HomeValid = false;
    DxValid = false;
}

void TestStarCharts::HomeChartShowsTheGlobeInsideTheDial_data()
{
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("0/0") << 0.0 << 0.0;
    QTest::newRow("42.48/-71.13") << 42.48 << -71.13;
    QTest::newRow("north pole") << 90.0 << 0.0;
}

// 800 x 800: the globe's disc has a radius of 385 px about (400, 400), the
// clip a radius of 382.5 px about (397.5, 397.5); the dial shows outside the
// clip even where the disc reaches further.
void TestStarCharts::HomeChartShowsTheGlobeInsideTheDial()
{
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    HomeData.Latitude = latitude;
    HomeData.Longitude = longitude;
    window->DrawStarChart1();
    const QImage chart = ChartImage(*window, "StarChart1");
    QCOMPARE(chart.size(), QSize(800, 800));

    int lonCell = -1, latCell = -1;
    const bool centred = DecodeCell(chart.pixel(400, 400), ColourFuzz, &lonCell, &latCell)
        && latCell == LatCellOf(latitude) && (std::fabs(latitude) >= 85.0 || lonCell == LonCellOf(longitude));
    const struct {
        int x, y;
        bool dial;
    } samples[] = {
        {5, 400, true},  // the ring
        {400, 5, true},    {0, 0, true},     {799, 799, true}, {400, 782, true},  // inside the disc, outside the clip
        {782, 400, true},  // likewise, to the right
        {400, 775, false},  // inside both
        {22, 397, false},  {397, 22, false},
    };
    bool ringOk = true;
    for (const auto& s : samples)
        ringOk = ringOk && IsDial(chart.pixel(s.x, s.y)) == s.dial;
    if (!centred || !ringOk)
        QFAIL(qPrintable("chart wrong; image " + SaveForInspection(chart, "chart_home")));

    QLabel* map = window->findChild<QLabel*>(QStringLiteral("WorldMap"));
    QVERIFY(map->isHidden());
    QVERIFY(!window->findChild<QLabel*>(QStringLiteral("StarChart1"))->isHidden());
}

void TestStarCharts::DxChartWithoutStationShowsOnlyTheDial()
{
    DxValid = false;
    window->DrawStarChart2();
    const QImage chart = ChartImage(*window, "StarChart2");
    if (chart != Inside(window).ScaledDial.toImage())
        QFAIL(qPrintable("DX chart is not the bare dial; image " + SaveForInspection(chart, "chart_dx")));

    DxValid = true;
    window->DrawStarChart2();
    const QImage withStation = ChartImage(*window, "StarChart2");
    int lonCell = -1, latCell = -1;
    QVERIFY(DecodeCell(withStation.pixel(400, 400), ColourFuzz, &lonCell, &latCell));
    QCOMPARE(lonCell, LonCellOf(-71.13));
    QCOMPARE(latCell, LatCellOf(42.48));
}

// The composed map carries the map's turn of MapOffset hours; the globe is
// still centred on the station.
void TestStarCharts::ChartsFollowMapTurn()
{
    for (int hours : {3, 12, 23}) {
        OverlaySettings.MapOffset = hours;
        const int turnPx = window->MapOffsetHours() * window->HourStep();
        Inside(window).ScreenOverlay = CellMap(1600, 800, turnPx);
        window->DrawStarChart1();
        window->DrawStarChart2();
        int lonCell = -1, latCell = -1;
        const QImage home = ChartImage(*window, "StarChart1");
        if (!DecodeCell(home.pixel(400, 400), ColourFuzz, &lonCell, &latCell) || lonCell != LonCellOf(0)
            || latCell != LatCellOf(0))
            QFAIL(qPrintable(QString("home chart off centre at %1 h; image %2")
                                 .arg(hours)
                                 .arg(SaveForInspection(home, "chart_turned_home"))));
        const QImage dx = ChartImage(*window, "StarChart2");
        if (!DecodeCell(dx.pixel(400, 400), ColourFuzz, &lonCell, &latCell) || lonCell != LonCellOf(-71.13)
            || latCell != LatCellOf(42.48))
            QFAIL(qPrintable(QString("DX chart off centre at %1 h; image %2")
                                 .arg(hours)
                                 .arg(SaveForInspection(dx, "chart_turned_dx"))));
    }
}

void TestStarCharts::NothingWhileChartViewIsOff()
{
    QLabel* label = window->findChild<QLabel*>(QStringLiteral("StarChart1"));
    QPixmap marker(800, 800);
    marker.fill(Qt::green);
    label->setPixmap(marker);
    OverlaySettings.StarChart = false;
    window->DrawStarChart1();
    QCOMPARE(label->pixmap().toImage(), marker.toImage());
}

void TestStarCharts::WithoutPicturesTheChartsStayEmpty()
{
    Inside(window).ScaledDial = QPixmap();
    Inside(window).Map.Pictures().DialFile.clear();
    Inside(window).ScreenOverlay = QPixmap();
    window->DrawStarChart1();
    window->DrawStarChart2();
    QVERIFY(ChartImage(*window, "StarChart1").isNull());
    QVERIFY(ChartImage(*window, "StarChart2").isNull());
}

// Once both globes are drawn the composed map lives on in their texture
// alone: ScreenOverlay and the layers it is made of are let go, the globes
// drawn again from the texture are the same, and the map view composes the
// same map anew and lets the charts go.
void TestStarCharts::GlobesKeepTheMapInTheirTextureAlone()
{
    const OverlayRecord saved = OverlaySettings;
    OverlaySettings.MoonShading = OverlaySettings.SkyNoise = true;
    OverlaySettings.Stars = OverlaySettings.Constellations = false;
    window->RecalculateSources();
    QVERIFY(HomeSources[Moon].Computed && HomeSources[SagittariusA].Computed);
    MapView& map = Inside(window).Map;
    OverlaySettings.StarChart = false;
    map.RebuildOverlays();
    const QImage composed = Inside(window).ScreenOverlay.toImage();

    OverlaySettings.StarChart = true;
    map.DrawView();
    QVERIFY(Inside(window).ScreenOverlay.isNull());
    QVERIFY(Inside(window).SkyOverlay.isNull());
    QCOMPARE(Inside(window).MoonShadeOverlay.cacheKey(), Inside(window).BaseMap.cacheKey());
    const QImage home = ChartImage(*window, "StarChart1");
    const QImage dx = ChartImage(*window, "StarChart2");
    QVERIFY(!home.isNull() && !dx.isNull());
    map.DrawView();
    QCOMPARE(ChartImage(*window, "StarChart1"), home);
    QCOMPARE(ChartImage(*window, "StarChart2"), dx);
    // Composed on its own while lent, the map gets its layers back first.
    map.CreateScreenOverlay();
    QCOMPARE(Inside(window).ScreenOverlay.toImage(), composed);
    map.DrawView();

    OverlaySettings.StarChart = false;
    map.DrawView();
    QCOMPARE(Inside(window).ScreenOverlay.toImage(), composed);
    const QLabel* worldMap = window->findChild<QLabel*>(QLatin1String("WorldMap"));
    QVERIFY(worldMap != nullptr && !worldMap->isHidden());
    QVERIFY(!worldMap->pixmap().isNull());
    // Back in the map view the charts and the dial are let go, and the
    // globes shown again make them anew.
    QVERIFY(ChartImage(*window, "StarChart1").isNull());
    QVERIFY(ChartImage(*window, "StarChart2").isNull());
    QVERIFY(Inside(window).ScaledDial.isNull());
    QBuffer dialFile;
    dialFile.open(QIODevice::WriteOnly);
    QVERIFY(SolidDial(800).save(&dialFile, "PNG"));
    map.Pictures().DialFile = dialFile.data();
    OverlaySettings.StarChart = true;
    map.DrawView();
    QCOMPARE(ChartImage(*window, "StarChart1").size(), home.size());
    QCOMPARE(ChartImage(*window, "StarChart2").size(), dx.size());
    QVERIFY(IsDial(ChartImage(*window, "StarChart1").pixel(2, 2)));
    OverlaySettings = saved;
}

HALVORIN_TEST_MAIN(TestStarCharts)
#include "test_star_charts.moc"
