// SPDX-License-Identifier: GPL-3.0-or-later
// The map on plain labels with no main window around them: it loads its
// pictures at the labels' size, draws the stations and lays itself out for a
// window width, all through the labels it was handed.
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include "map/map_view.h"
#include "model/model.h"
#include "tests/map/map_fixture.h"
#include "tests/test_support.h"

namespace {

// The form's places for the map, its strips and the two globes.
const QRect MapPlace(20, 0, 1600, 800);
const QRect LatitudeLeftPlace(0, 0, 20, 800);
const QRect LatitudeRightPlace(1620, 0, 20, 800);
const QRect LongitudePlace(0, 800, 1640, 20);
const QRect HomeChartPlace(20, 0, 800, 800);
const QRect DxChartPlace(820, 0, 800, 800);

constexpr QRgb DishColour = 0xffff00ff;  // mapfixture's dish icon

}  // namespace

class TestMapView : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    Model state;
    QWidget window;
    MapWidgets labels;
    std::unique_ptr<MapView> view;

    QLabel* Place(const QRect& where)
    {
        auto* label = new QLabel(&window);
        label->setGeometry(where);
        return label;
    }

private slots:
    void initTestCase()
    {
        mapfixture::WritePixmaps(folder.path());
        mapfixture::EverythingOff(state);
        labels = MapWidgets{Place(MapPlace),       Place(LatitudeLeftPlace), Place(LatitudeRightPlace),
                            Place(LongitudePlace), Place(HomeChartPlace),    Place(DxChartPlace)};
        view = std::make_unique<MapView>(state, labels);
        const QString previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
        const bool loaded = view->LoadPixmaps(window.size(), window.geometry());
        QDir::setCurrent(previous);
        QVERIFY(loaded);
    }

    // Every picture at the map label's size, the strips drawn on their labels.
    void LoadsAtTheLabelsSize()
    {
        const MapPictures& p = view->Pictures();
        for (const QPixmap* picture :
             {&p.BaseMap, &p.SunShadeOverlay, &p.MoonShadeOverlay, &p.SkyNoiseMap, &p.SkyOverlay, &p.ScreenOverlay})
            QCOMPARE(picture->size(), MapPlace.size());
        QCOMPARE(labels.Map->pixmap().size(), MapPlace.size());
        QCOMPARE(labels.LatitudeLeft->pixmap().size(), LatitudeLeftPlace.size());
        QCOMPARE(labels.LatitudeRight->pixmap().size(), LatitudeRightPlace.size());
        QCOMPARE(labels.Longitude->pixmap().size(), LongitudePlace.size());
        QCOMPARE(view->Layout().MapRect, MapPlace);
    }

    // Both dishes land on their stations' pixels: (0, 0) is the map's middle,
    // (45 N, 90 W) a quarter in from the left and from the top.
    void DrawsTheStationsOnItsLabel_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QPoint>("pixel");
        QTest::newRow("0, 0") << 0.0 << 0.0 << QPoint(800, 400);
        QTest::newRow("45 N, 90 W") << 45.0 << -90.0 << QPoint(400, 200);
    }
    void DrawsTheStationsOnItsLabel()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(QPoint, pixel);
        state.HomeValid = true;
        state.HomeData.Latitude = latitude;
        state.HomeData.Longitude = longitude;
        state.DxValid = true;
        state.DxData.Latitude = -latitude;
        state.DxData.Longitude = -longitude;
        view->CreateScreenOverlay();
        view->DrawMap();
        const QImage shown = labels.Map->pixmap().toImage();
        QCOMPARE(shown.pixel(pixel), DishColour);
        QCOMPARE(shown.pixel(QPoint(1600 - pixel.x(), 800 - pixel.y())), DishColour);
        QVERIFY(labels.Map->isVisibleTo(&window));
        state.HomeValid = state.DxValid = false;
    }

    // A point of the window maps through the labels' parent: the map label
    // stands 20 pixels right of the window's left edge.
    void MapsAPointOfTheWindow()
    {
        double latitude = 99, longitude = 999;
        QVERIFY(view->WindowToLatLong(&window, QPoint(820, 400), &latitude, &longitude));
        QCOMPARE_NEAR(latitude, 0.0, 1e-9);
        QCOMPARE_NEAR(longitude, 0.0, 1e-9);
        QVERIFY(!view->WindowToLatLong(&window, QPoint(10, 400), &latitude, &longitude));
    }

    // A 2000-pixel window: the map takes all but the two strips, the strips
    // follow it, and Sagittarius A's column scales with it (376 of 1600).
    void LaysItselfOutForAWindow()
    {
        view->Resize(QRect(0, 0, 2000, 1000));
        QCOMPARE(labels.Map->geometry(), QRect(20, 0, 1960, 800));
        QCOMPARE(labels.LatitudeRight->geometry().left(), 20 + 1960 - 1);
        QCOMPARE(labels.Longitude->geometry().width(), 2000);
        QCOMPARE(view->Pictures().BaseMap.size(), QSize(1960, 800));
        QCOMPARE(view->Layout().SkyCalX, 460);  // 1960 * 376 / 1600 = 460.6
        view->Resize(QRect(0, 0, 1640, 1000));
        QCOMPARE(labels.Map->geometry(), MapPlace);
    }

    // A shading picture owns pixels only while its shading is shown; until
    // then it is BaseMap itself (the same cache key), also after a resize,
    // so no old map stays alive in it.
    void ShadingPicturesShareTheMapUntilShown()
    {
        const MapPictures& p = view->Pictures();
        view->Resize(QRect(0, 0, 1800, 1000));
        QCOMPARE(p.SunShadeOverlay.cacheKey(), p.BaseMap.cacheKey());
        QCOMPARE(p.MoonShadeOverlay.cacheKey(), p.BaseMap.cacheKey());

        SourceEntry& moon = state.HomeSources[SourceId::Moon];
        moon.Computed = true;
        moon.SubLatitude = 10;
        moon.SubLongitude = 20;
        state.OverlaySettings.SunShading = false;
        state.OverlaySettings.MoonShading = true;
        view->RebuildOverlays();
        QVERIFY(p.MoonShadeOverlay.cacheKey() != p.BaseMap.cacheKey());
        QCOMPARE(p.MoonShadeOverlay.size(), p.BaseMap.size());
        QCOMPARE(p.SunShadeOverlay.cacheKey(), p.BaseMap.cacheKey());

        state.OverlaySettings.MoonShading = false;
        view->RebuildOverlays();
        QCOMPARE(p.MoonShadeOverlay.cacheKey(), p.BaseMap.cacheKey());
        moon.Computed = false;
        view->Resize(QRect(0, 0, 1640, 1000));
    }
};

HALVORIN_TEST_MAIN(TestMapView)
#include "test_map_view.moc"
