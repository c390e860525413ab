// SPDX-License-Identifier: GPL-3.0-or-later
// The two star charts of the main window: the dial, the globe inside the
// dial's clip, the DX chart without a DX station, and the map's turn. Needs
// an OpenGL context (runs under Xvfb); without one every test fails.
#include <QBuffer>
#include <QLabel>

#include "app/mainwindow.h"
#include "globe_fixture.h"
#include "map/globe_renderer.h"
#include "map/map_view.h"
#include "model/model.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"

using namespace globetest;

namespace {

const int ColourFuzz = 2;  // 8-bit levels per channel
// Cannot be mistaken for a map cell: its blue of 255 is 55 levels from the cells' 200, so
// DecodeCell rejects it.
const QRgb DialColour = qRgb(255, 0, 255);

QPixmap SolidDial(int size)
{
    QPixmap dial(size, size);
    dial.fill(QColor::fromRgb(DialColour));
    return dial;
}

// The picture a chart label holds now, found by object name. The image is null both when there is
// no such label and when the label has no picture.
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
    testsupport::WindowWithState window;
    MapPictures& Pictures() const { return window->Map().Pictures(); }
};

void TestStarCharts::initTestCase()
{
    window = testsupport::MakeWindowWithState();
    window->TimeClock().Stop();  // the test drives every draw itself
    // The renderer comes with the first globe drawn.
    QVERIFY(window->Map().Globe() == nullptr);
    window->State.OverlaySettings.StarChart = true;
    window->Map().DrawStarChart1();
    QVERIFY2(window->Map().Globe() != nullptr && window->Map().Globe()->IsUsable(),
             "no OpenGL context: run under xvfb-run -a");
}

void TestStarCharts::cleanupTestCase()
{
    window.reset();
}

void TestStarCharts::init()
{
    window->State.OverlaySettings.StarChart = true;
    window->State.OverlaySettings.MapOffset = 0;
    Pictures().ScaledDial = SolidDial(800);
    Pictures().ScreenOverlay = CellMap(1600, 800);
    window->State.HomeValid = true;
    window->State.DxValid = true;
    window->State.HomeData.Latitude = 0;
    window->State.HomeData.Longitude = 0;
    window->State.DxData.Latitude = 42.48;
    window->State.DxData.Longitude = -71.13;
}

void TestStarCharts::cleanup()
{
    window->State.OverlaySettings.StarChart = false;
    window->State.OverlaySettings.MapOffset = 0;
    window->State.HomeValid = false;
    window->State.DxValid = false;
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
    window->State.HomeData.Latitude = latitude;
    window->State.HomeData.Longitude = longitude;
    window->Map().DrawStarChart1();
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
    window->State.DxValid = false;
    window->Map().DrawStarChart2();
    const QImage chart = ChartImage(*window, "StarChart2");
    if (chart != Pictures().ScaledDial.toImage())
        QFAIL(qPrintable("DX chart is not the bare dial; image " + SaveForInspection(chart, "chart_dx")));

    window->State.DxValid = true;
    window->Map().DrawStarChart2();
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
        window->State.OverlaySettings.MapOffset = hours;
        const int turnPx = window->Map().MapOffsetHours() * window->Map().HourStep();
        Pictures().ScreenOverlay = CellMap(1600, 800, turnPx);
        window->Map().DrawStarChart1();
        window->Map().DrawStarChart2();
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
    window->State.OverlaySettings.StarChart = false;
    window->Map().DrawStarChart1();
    QCOMPARE(label->pixmap().toImage(), marker.toImage());
}

void TestStarCharts::WithoutPicturesTheChartsStayEmpty()
{
    Pictures().ScaledDial = QPixmap();
    Pictures().DialFile.clear();
    Pictures().ScreenOverlay = QPixmap();
    window->Map().DrawStarChart1();
    window->Map().DrawStarChart2();
    QVERIFY(ChartImage(*window, "StarChart1").isNull());
    QVERIFY(ChartImage(*window, "StarChart2").isNull());
}

// Once both globes are drawn the composed map lives on in their texture
// alone: ScreenOverlay and the layers it is made of are let go, the globes
// drawn again from the texture are the same, and the map view composes the
// same map anew and lets the charts go.
void TestStarCharts::GlobesKeepTheMapInTheirTextureAlone()
{
    const OverlayRecord saved = window->State.OverlaySettings;
    window->State.OverlaySettings.MoonShading = window->State.OverlaySettings.SkyNoise = true;
    window->State.OverlaySettings.Stars = window->State.OverlaySettings.Constellations = false;
    window->RecalculateSources();
    QVERIFY(window->State.HomeSources[SourceId::Moon].Computed
            && window->State.HomeSources[SourceId::SagittariusA].Computed);
    MapView& map = window->Map();
    window->State.OverlaySettings.StarChart = false;
    map.RebuildOverlays();
    const QImage composed = map.Pictures().ScreenOverlay.toImage();

    window->State.OverlaySettings.StarChart = true;
    map.DrawView();
    QVERIFY(map.Pictures().ScreenOverlay.isNull());
    QVERIFY(map.Pictures().SkyOverlay.isNull());
    QCOMPARE(map.Pictures().MoonShadeOverlay.cacheKey(), map.Pictures().BaseMap.cacheKey());
    const QImage home = ChartImage(*window, "StarChart1");
    const QImage dx = ChartImage(*window, "StarChart2");
    QVERIFY(!home.isNull() && !dx.isNull());
    map.DrawView();
    QCOMPARE(ChartImage(*window, "StarChart1"), home);
    QCOMPARE(ChartImage(*window, "StarChart2"), dx);
    // Composed on its own while lent, the map gets its layers back first.
    map.CreateScreenOverlay();
    QCOMPARE(map.Pictures().ScreenOverlay.toImage(), composed);
    map.DrawView();

    window->State.OverlaySettings.StarChart = false;
    map.DrawView();
    QCOMPARE(map.Pictures().ScreenOverlay.toImage(), composed);
    const QLabel* worldMap = window->findChild<QLabel*>(QLatin1String("WorldMap"));
    QVERIFY(worldMap != nullptr && !worldMap->isHidden());
    QVERIFY(!worldMap->pixmap().isNull());
    // Back in the map view the globe's texture goes, and the layers live
    // only while the map is composed: a rebuild, or a composition on its
    // own, still gives the same map.
    QImage probe = QImage(10, 10, QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!map.Globe()->DrawHeldGlobe(&probe, 0, 0));
    QVERIFY(map.Pictures().SkyOverlay.isNull());
    QCOMPARE(map.Pictures().MoonShadeOverlay.cacheKey(), map.Pictures().BaseMap.cacheKey());
    map.RebuildOverlays();
    QCOMPARE(map.Pictures().ScreenOverlay.toImage(), composed);
    map.CreateScreenOverlay();
    QCOMPARE(map.Pictures().ScreenOverlay.toImage(), composed);
    // Back in the map view the charts and the dial are let go, and the
    // globes shown again make them anew.
    QVERIFY(ChartImage(*window, "StarChart1").isNull());
    QVERIFY(ChartImage(*window, "StarChart2").isNull());
    QVERIFY(map.Pictures().ScaledDial.isNull());
    QBuffer dialFile;
    dialFile.open(QIODevice::WriteOnly);
    QVERIFY(SolidDial(800).save(&dialFile, "PNG"));
    map.Pictures().DialFile = dialFile.data();
    window->State.OverlaySettings.StarChart = true;
    map.DrawView();
    QCOMPARE(ChartImage(*window, "StarChart1").size(), home.size());
    QCOMPARE(ChartImage(*window, "StarChart2").size(), dx.size());
    QVERIFY(IsDial(ChartImage(*window, "StarChart1").pixel(2, 2)));
    window->State.OverlaySettings = saved;
}

HALVORIN_TEST_MAIN(TestStarCharts)
#include "test_star_charts.moc"
