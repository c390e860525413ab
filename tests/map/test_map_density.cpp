// SPDX-License-Identifier: GPL-3.0-or-later
// The map on a high-density screen: CTest runs this at device pixel ratios
// 1, 1.5 and 2 (QT_SCALE_FACTOR on the offscreen platform). Every map
// picture holds the map's own W x H pixels times the ratio, so a grid line
// of one map pixel is r device pixels wide and text is drawn at the device
// resolution, not scaled up; positions, the hover readout and clicks are
// those of the map's own pixels whatever the ratio. Pixels are chosen at
// device resolution and compared within one device pixel of where the
// map's geometry puts them.
#include <QLabel>
#include <QTest>
#include <cmath>
#include <cstring>

#include "map/map_view.h"
#include "tests/form_child.h"
#include "tests/map/map_window_fixture.h"
#include "tests/test_support.h"

namespace {

bool IsDarkGray(QRgb p)
{
    return QColor(p) == QColor(Qt::darkGray);
}

// True when some row has two neighbouring device columns 2k, 2k + 1 that
// differ: a picture drawn at 1x and doubled has none.
bool HasOddDetail(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); x += 2)
            if (image.pixel(x, y) != image.pixel(x + 1, y))
                return true;
    return false;
}

int Device(double logical, qreal r)
{
    return static_cast<int>(std::floor(logical * r));
}

}  // namespace

class TestMapDensity : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    testsupport::WindowWithState window;
    qreal r = 1;

    QLabel* Label(const char* name) const { return testsupport::FormChild<QLabel>(*window, name); }

private slots:
    void initTestCase()
    {
        mapfixture::WritePixmaps(folder.path());
        window = mapfixture::MakeWindow(folder.path());
        r = Label("WorldMap")->devicePixelRatioF();
        const double asked = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        qInfo("device pixel ratio %g", r);
        QCOMPARE(r, asked);
    }
    void cleanupTestCase() { window.reset(); }
    void init()
    {
        mapfixture::EverythingOff(window->State);
        window->Map().Hover().Shown = false;
        mapfixture::SetTopography(window.get(),
                                  mapfixture::Solid(1600, 800, Qt::black).convertToFormat(QImage::Format_RGB32));
    }

    // Every map picture: 1600 x 800 of the map's pixels, r times that in
    // device pixels; the strips likewise.
    void picturesAtTheScreensDensity()
    {
        const QSize device(qRound(1600 * r), qRound(800 * r));
        MapPictures& pictures = window->Map().Pictures();
        window->Map().CreateShadeOverlay(&pictures.SunShadeOverlay, 0, 0, 10);
        struct Named {
            const char* name;
            const QPixmap& picture;
        };
        for (const Named& n :
             {Named{"BaseMap", pictures.BaseMap}, Named{"SkyOverlay", pictures.SkyOverlay},
              Named{"SkyNoiseMap", pictures.SkyNoiseMap}, Named{"SunShadeOverlay", pictures.SunShadeOverlay}}) {
            QVERIFY2(n.picture.size() == device && n.picture.devicePixelRatio() == r, n.name);
            QCOMPARE(LogicalSize(n.picture), QSize(1600, 800));
        }
        const QPixmap lat = Label("LatitudeFrameL")->pixmap();
        QCOMPARE(lat.size(), QSize(qRound(20 * r), qRound(800 * r)));
        QCOMPARE(lat.devicePixelRatio(), r);
        const QPixmap lng = Label("LongitudeFrame")->pixmap();
        QCOMPARE(lng.devicePixelRatio(), r);
        QCOMPARE(LogicalSize(lng), Label("LongitudeFrame")->size());
    }

    // A vertical grid line at map column trunc(i * 1600 / 24) is r device
    // columns wide (1 or 2 at r = 1.5), starting within one device pixel of
    // that column times r.
    void gridLineIsOneMapPixelWide_data()
    {
        QTest::addColumn<int>("line");
        QTest::newRow("first") << 1;
        QTest::newRow("middle") << 12;
        QTest::newRow("last") << 23;
    }
    void gridLineIsOneMapPixelWide()
    {
        QFETCH(int, line);
        window->State.OverlaySettings.LongitudeGridlines = true;
        window->Map().DrawMapOverlay();
        const QImage base = window->Map().Pictures().BaseMap.toImage();
        const int x = static_cast<int>(line * 1600 / 24.0);
        const QColor want(line == 12 ? Qt::lightGray : Qt::darkGray);
        const int row = Device(421.5, r);
        int first = -1, width = 0;
        for (int c = Device(x, r) - 3; c <= Device(x, r) + 3; ++c)
            if (QColor(base.pixel(c, row)) == want) {
                if (first < 0)
                    first = c;
                ++width;
            }
        QVERIFY2(first >= 0, "no grid line near its column");
        QVERIFY2(std::abs(first - x * r) <= 1.0,
                 qPrintable(QString("line starts at %1, expected %2").arg(first).arg(x * r)));
        if (r == std::floor(r))
            QCOMPARE(width, int(r));
        else
            QVERIFY2(width == int(std::floor(r)) || width == int(std::ceil(r)), qPrintable(QString::number(width)));
        QVERIFY(!IsDarkGray(base.pixel(Device(x, r) + qRound(2 * r) + 1, row)) || line == 12);
    }

    // Text is drawn at the device resolution: at r = 2 the hour strip and
    // the hover label have detail a doubled 1x picture cannot have.
    void textIsSharp()
    {
        if (r < 2)
            QSKIP("a doubled picture is told apart at whole ratios of 2 and more");
        QVERIFY(HasOddDetail(Label("LongitudeFrame")->pixmap().toImage()));
        window->Map().Pictures().ScreenOverlay = window->Map().Pictures().BaseMap;
        window->Map().Hover().Shown = true;
        window->Map().Hover().Rect = QRect(700, 300, 125, 35);
        std::strcpy(window->Map().Hover().Grid, "JN58td");
        window->Map().DrawMap();
        const QImage shown = Label("WorldMap")->pixmap().toImage();
        QCOMPARE(shown.size(), QSize(qRound(1600 * r), qRound(800 * r)));
        QVERIFY(HasOddDetail(shown.copy(Device(700, r), Device(300, r), Device(125, r), Device(35, r))));
    }

    // The DX marker and the hover box stand where the map's geometry puts
    // them, at r times its pixels.
    void markerAndHoverBoxInPlace()
    {
        window->Map().Pictures().ScreenOverlay = window->Map().Pictures().BaseMap;
        mapfixture::PlaceSource(window->State, SourceId::Moon, 0, 0);  // nothing drawn: only the dish is
        window->State.DxValid = 1;
        window->State.DxData.Latitude = 90.0 - 300.5 * 0.225;
        window->State.DxData.Longitude = -180.0 + 500.5 * 0.225;
        window->Map().Hover().Shown = true;
        window->Map().Hover().Rect = QRect(1000, 500, 125, 35);
        std::strcpy(window->Map().Hover().Grid, "JN58td");
        window->Map().DrawMap();
        const QImage shown = Label("WorldMap")->pixmap().toImage();
        // The dish (11 x 9, magenta) centred on map pixel (500, 300).
        QCOMPARE(QColor(shown.pixel(Device(500.5, r), Device(300.5, r))), QColor(255, 0, 255));
        QCOMPARE(QColor(shown.pixel(Device(500 - 5, r) + 1, Device(300 - 4, r) + 1)), QColor(255, 0, 255));
        QCOMPARE(QColor(shown.pixel(Device(500 + 8, r), Device(300, r))), QColor(Qt::black));
        // The box: black inside its corners, the map (black too) outside, the
        // cyan text between.
        for (const QPointF& corner : {QPointF(1000.5, 500.5), QPointF(1124.5, 534.5)})
            QCOMPARE(QColor(shown.pixel(Device(corner.x(), r), Device(corner.y(), r))), QColor(Qt::black));
        int cyan = 0;
        for (int y = Device(500, r); y < Device(535, r); ++y)
            for (int x = Device(1000, r); x < Device(1125, r); ++x)
                cyan += QColor(shown.pixel(x, y)).blue() > 128 && QColor(shown.pixel(x, y)).red() < 64;
        QVERIFY2(cyan > 0, "no text in the hover box");
    }

    // The hover readout and a click read the map's own pixels: column c is
    // longitude c * 360 / 1600 - 180 at any ratio (one map pixel of fuzz at
    // a fractional ratio, where the pointer is rounded to a device pixel).
    void clickAndHoverAsAt100()
    {
        window->State.OverlaySettings.StarChart = false;
        QWidget* map = Label("WorldMap");
        const QPoint picture(1234, 567);
        const double tolerance = r == std::floor(r) ? 1e-9 : 1.001 * 0.225;
        double latitude = 0, longitude = 0;
        QVERIFY(window->Map().WindowToLatLong(window.get(), map->mapTo(window.get(), picture), &latitude, &longitude));
        QCOMPARE_NEAR(longitude, 1234 * 0.225 - 180.0, 1e-9);
        QCOMPARE_NEAR(latitude, 90.0 - 567 * 0.225, 1e-9);
        Model& state = window->State;
        state.DxData = StationRecord{};
        QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, picture);
        QCOMPARE(state.DxValid, 1);
        QCOMPARE_NEAR(state.DxData.Longitude, 1234 * 0.225 - 180.0, tolerance);
        QCOMPARE_NEAR(state.DxData.Latitude, 90.0 - 567 * 0.225, tolerance);
    }

    // The globes' dial and chart at the device resolution.
    void chartsAtTheScreensDensity()
    {
        window->State.OverlaySettings.StarChart = true;
        window->State.HomeValid = 1;
        window->Map().DrawStarChart1();
        const QPixmap chart = Label("StarChart1")->pixmap();
        QCOMPARE(chart.size(), QSize(qRound(800 * r), qRound(800 * r)));
        QCOMPARE(chart.devicePixelRatio(), r);
        window->State.OverlaySettings.StarChart = false;
    }
};

HALVORIN_TEST_MAIN(TestMapDensity)
#include "test_map_density.moc"
