// SPDX-License-Identifier: GPL-3.0-or-later
// Resizing, the hover label, clicks on the map and the view switch.

#include <QApplication>
#include <QLayout>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>
#include <cstdio>
#include <cstring>
#include <memory>

#include "astro/locator.h"
#include "tests/app/window_fixture.h"
#include "tests/test_support.h"
#include "tests/window_probe.h"

namespace {

QString Format(const char* format, double value)
{
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

void ResizeTo(MainWindow& w, const QSize& size)
{
    const QSize old = w.size();
    w.resize(size);
    QResizeEvent event(w.size(), old);
    QApplication::sendEvent(&w, &event);
}

void SendMouse(MainWindow& w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w.mapToGlobal(pos)), button,
                      type == QEvent::MouseMove ? Qt::MouseButtons() : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

}  // namespace

class WindowGeometryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> w;
    Ui::MainWindow* ui = nullptr;

    // The window position of a point of the map picture (the form's central
    // widget stands in a scroll area, which is the window's central widget).
    QPoint OnMap(int x, int y) const { return ui->WorldMap->mapTo(w.get(), QPoint(x, y)); }

private slots:
    void init()
    {
        w = fixture::StartWindow();
        ui = Inside(w).ui;
        w->TimerEvent();
        w->layout()->activate();
    }
    void cleanup() { w.reset(); }

    void layoutAfterResize_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("mapWidth");
        QTest::addColumn<int>("skyCalX");
        QTest::addColumn<QList<int>>("frames");
        QTest::newRow("minimum, after a change")
            << QList<QSize>{{1700, 960}, {1640, 960}} << 1600 << 376 << QList<int>{9, 449, 949, 1349};
        QTest::newRow("1700") << QList<QSize>{{1700, 960}} << 1660 << 390 << QList<int>{21, 473, 985, 1397};
        QTest::newRow("1700 and taller") << QList<QSize>{{1700, 1200}} << 1660 << 390 << QList<int>{21, 473, 985, 1397};
        QTest::newRow("1920") << QList<QSize>{{1920, 1100}} << 1880 << 441 << QList<int>{65, 561, 1117, 1573};
        QTest::newRow("1641, odd gap") << QList<QSize>{{1641, 960}} << 1601 << 376 << QList<int>{9, 449, 949, 1349};
    }
    void layoutAfterResize()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(int, mapWidth);
        QFETCH(int, skyCalX);
        QFETCH(QList<int>, frames);
        for (const QSize& s : sizes)
            ResizeTo(*w, s);
        const QSize last = sizes.last();
        QCOMPARE(w->size(), last);
        QCOMPARE(Inside(w).LastWindowSize, last);
        QCOMPARE(ui->WorldMap->geometry(), QRect(20, 0, mapWidth, 800));
        QCOMPARE(Inside(w).MapRect, QRect(20, 0, mapWidth, 800));
        QCOMPARE(ui->LatitudeFrameR->geometry(), QRect(20 + mapWidth - 1, 0, 20, 800));
        QCOMPARE(ui->LatitudeFrameL->geometry(), QRect(0, 0, 20, 800));
        QCOMPARE(ui->LongitudeFrame->geometry().top(), 799);
        QCOMPARE(ui->LongitudeFrame->geometry().left(), 0);
        QCOMPARE(ui->LongitudeFrame->geometry().height(), 20);
        QCOMPARE(ui->LongitudeFrame->geometry().right(), w->geometry().right());
        QCOMPARE(Inside(w).SkyCalX, skyCalX);
        QFrame* f[4] = {ui->Rect1Frame, ui->Rect2Frame, ui->Rect3Frame, ui->Rect4Frame};
        const int widths[4] = {431, 491, 391, 281};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f[i]->geometry(), QRect(frames[i], 824, widths[i], 111));
        for (const QPixmap* p : {&Inside(w).BaseMap, &Inside(w).SunShadeOverlay, &Inside(w).MoonShadeOverlay,
                                 &Inside(w).SkyNoiseMap, &Inside(w).SkyOverlay, &Inside(w).ScreenOverlay})
            QCOMPARE(p->size(), QSize(mapWidth, 800));
        QVERIFY(Inside(w).OverlaysDirty);
        QVERIFY(Inside(w).RedrawPending);
    }

    void resizeLogs()
    {
        ResizeTo(*w, QSize(1700, 960));
        QTest::ignoreMessage(QtDebugMsg, "Screen changed to (1701 x 960)");
        QTest::ignoreMessage(QtDebugMsg, "Screen size is (1701 x 960)");
        QTest::ignoreMessage(QtDebugMsg, "WorldMap size is: (1661 x 800)");
        QTest::ignoreMessage(QtDebugMsg, "WorldMap Geometry (20,0 to 1680,799)");
        QTest::ignoreMessage(QtDebugMsg, "Lat labels size is: (20 x 800)");
        QTest::ignoreMessage(QtDebugMsg, "Lat labels Geometry (1680,0 to 1699,799)");
        QTest::ignoreMessage(QtDebugMsg, "Rect1 x:10 width:431");
        QTest::ignoreMessage(QtDebugMsg, "Rect2 x:473 width:491");
        QTest::ignoreMessage(QtDebugMsg, "Rect3 x:985 width:391");
        QTest::ignoreMessage(QtDebugMsg, "Rect4 x:1397 width:281");
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Screen Geometry \\(-?\\d+,-?\\d+ to -?\\d+,-?\\d+\\)$"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Lng labels size is: \\(\\d+ x 20\\)$"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Lng labels Geometry \\(0,799 to \\d+,818\\)$"));
        ResizeTo(*w, QSize(1701, 960));
    }

    void sameSizeOnlyRefreshes()
    {
        ResizeTo(*w, QSize(1700, 960));
        w->TimerEvent();
        QVERIFY(!Inside(w).OverlaysDirty);
        QVERIFY(!Inside(w).RedrawPending);
        CopyField(HomeData.Callsign, CallsignBytes, "G4XYZ");
        const qint64 base = Inside(w).BaseMap.cacheKey();
        ResizeTo(*w, QSize(1700, 960));
        QVERIFY(Inside(w).RedrawPending);
        QVERIFY(!Inside(w).OverlaysDirty);
        QCOMPARE(Inside(w).BaseMap.cacheKey(), base);
        QCOMPARE(ui->HomeCallsign->text(), QString("G4XYZ"));
        HomeData.Callsign[0] = '\0';
    }

    // Without a home station the sky overlay is never built; after a resize
    // it must still let the map through, not darken it with a black picture.
    void resizeKeepsTheSkyOverlayTransparent_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1700 x 960") << QSize(1700, 960);
        QTest::newRow("1920 x 1100") << QSize(1920, 1100);
    }
    void resizeKeepsTheSkyOverlayTransparent()
    {
        QFETCH(QSize, size);
        fixture::WriteSettingsFile("[HOME_DATA]\nGrid=\n");
        w.reset();
        fixture::ResetLoopState();
        w = std::make_unique<MainWindow>();
        Inside(w).TimeClock.Stop();
        ui = Inside(w).ui;
        fixture::RemoveSettingsFile();
        QVERIFY(!HomeValid);
        std::memset(&OverlaySettings, 0, sizeof OverlaySettings);
        OverlaySettings.SkyNoise = true;
        ResizeTo(*w, size);
        w->TimerEvent();  // the overlay rebuild the resize asked for
        QVERIFY(!HomeSources[SagittariusA].Computed);

        const QImage sky = Inside(w).SkyOverlay.toImage();
        QCOMPARE(sky.size(), QSize(size.width() - 40, 800));
        const QImage screen = Inside(w).ScreenOverlay.toImage().convertToFormat(QImage::Format_RGB32);
        const QImage base = Inside(w).BaseMap.toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.size(), base.size());
        for (int y = 0; y < screen.height(); y += 7)
            for (int x = 0; x < screen.width(); x += 7) {
                if (qAlpha(sky.pixel(x, y)) != 0)
                    QFAIL(qPrintable(QString("sky overlay at (%1, %2) has alpha %3, expected 0")
                                         .arg(x)
                                         .arg(y)
                                         .arg(qAlpha(sky.pixel(x, y)))));
                if (screen.pixel(x, y) != base.pixel(x, y))
                    QFAIL(qPrintable(QString("map at (%1, %2) is %3, expected the base map's %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(screen.pixel(x, y), 8, 16, QChar('0'))
                                         .arg(base.pixel(x, y), 8, 16, QChar('0'))));
            }
    }

    // A resize rebuilds the base map at the new width: its grid lines stand
    // at the new hour columns, trunc(i x 1660 / 24), not at the old ones.
    void resizeRebuildsTheBaseMap()
    {
        OverlaySettings.LongitudeGridlines = true;
        OverlaySettings.LatitudeGridlines = false;
        OverlaySettings.MapOffset = 0;
        ResizeTo(*w, QSize(1700, 960));
        const QImage base = Inside(w).BaseMap.toImage();
        QCOMPARE(base.width(), 1660);
        const QImage topo =
            Inside(w).Map.TopoSource().scaled(1660, 800, Qt::IgnoreAspectRatio, Qt::FastTransformation).toImage();
        for (int i : {1, 5, 12, 23}) {
            const int x = static_cast<int>(i * 1660 / 24.0);
            const QRgb want = i == 12 ? QColor(Qt::lightGray).rgb() : QColor(Qt::darkGray).rgb();
            QCOMPARE(QColor(base.pixel(x, 400)).name(), QColor(want).name());
            QCOMPARE(QColor(base.pixel(x + 1, 400)).name(), QColor(topo.pixel(x + 1, 400)).name());
        }
    }

    // The view button shows the other view at once, not at the next redraw.
    void viewButtonSwitchesAtOnce()
    {
        QVERIFY(!OverlaySettings.StarChart);
        w->ViewModeButtonPressed();
        QVERIFY(OverlaySettings.StarChart);
        QVERIFY(ui->WorldMap->isHidden());
        QVERIFY(!ui->StarChart1->isHidden());
        QVERIFY(!ui->StarChart2->isHidden());
        QVERIFY(!ui->StarChart1->pixmap().isNull());
        w->ViewModeButtonPressed();
        QVERIFY(!OverlaySettings.StarChart);
        QVERIFY(!ui->WorldMap->isHidden());
        QVERIFY(ui->StarChart1->isHidden());
        QVERIFY(ui->StarChart2->isHidden());
    }

    // Missing images: every picture stays empty, the calibration column keeps
    // its start value, and the layout is still right.
    void resizeWithoutImages()
    {
        Inside(w).TopoMap = QPixmap();
        Inside(w).SkyNoiseSource = QPixmap();
        Inside(w).Map.Pictures().TopoFile.clear();
        Inside(w).Map.Pictures().SkyNoiseFile.clear();
        Inside(w).MapRect = QRect();
        Inside(w).LatLabelRect = QRect();
        Inside(w).LngLabelRect = QRect();
        Inside(w).LastWindowSize = QSize();
        ResizeTo(*w, QSize(1700, 960));
        QVERIFY(Inside(w).BaseMap.isNull());
        QVERIFY(Inside(w).SkyNoiseMap.isNull());
        QCOMPARE(Inside(w).SkyCalX, 376);
        QCOMPARE(ui->WorldMap->geometry(), QRect(20, 0, 1660, 800));
        QCOMPARE(ui->LatitudeFrameR->geometry(), QRect(1679, 0, 20, 800));
        QCOMPARE(ui->LongitudeFrame->geometry().height(), 20);
        w->TimerEvent();
    }

    void hoverBox_data()
    {
        QTest::addColumn<int>("x");  // window coordinates
        QTest::addColumn<int>("mapY");  // row of the map picture
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("topFromY");  // top = window y + this
        QTest::newRow("room to the right") << 100 << 300 << 100 << -35;
        QTest::newRow("box just fits") << 1494 << 300 << 1494 << -35;
        QTest::newRow("one pixel too far") << 1495 << 300 << 1479 << -35;
        QTest::newRow("x 1590") << 1590 << 300 << 1479 << -35;
        QTest::newRow("near the top") << 400 << 0 << 400 << -35;
    }
    void hoverBox()
    {
        QFETCH(int, x);
        QFETCH(int, mapY);
        QFETCH(int, left);
        QFETCH(int, topFromY);
        const QPoint pos(x, OnMap(0, mapY).y());
        QVERIFY(pos.y() > mapY);  // the menu bar sits above the map
        SendMouse(*w, QEvent::MouseMove, pos, Qt::NoButton);
        QVERIFY(Inside(w).HoverShown);
        QVERIFY(Inside(w).RedrawPending);
        QCOMPARE(Inside(w).HoverRect, QRect(left, std::min(pos.y(), 799) + topFromY, 125, 35));
        QCOMPARE(Inside(w).HoverX, x);
        double latitude = 0, longitude = 0;
        QVERIFY(w->WindowToLatLong(pos, &latitude, &longitude));
        QCOMPARE(Inside(w).HoverLatitude, latitude);
        QCOMPARE(Inside(w).HoverLongitude, longitude);
        char grid[7];
        QCOMPARE(LatLongToGrid(grid, latitude, longitude), 0);
        QCOMPARE(QString(Inside(w).HoverGrid), QString(grid));
    }

    // The box top follows the pointer but never the rows below the map.
    void hoverBoxAtTheMapBottom()
    {
        const QPoint pos = OnMap(700, 799);
        SendMouse(*w, QEvent::MouseMove, pos, Qt::NoButton);
        QVERIFY(Inside(w).HoverShown);
        QCOMPARE(Inside(w).HoverRect.top(), std::min(pos.y(), ui->WorldMap->geometry().bottom()) - 35);
    }

    void leavingTheMapHidesTheLabel()
    {
        SendMouse(*w, QEvent::MouseMove, OnMap(800, 400), Qt::NoButton);
        w->TimerEvent();
        QVERIFY(Inside(w).HoverShown);
        QVERIFY(!Inside(w).RedrawPending);
        SendMouse(*w, QEvent::MouseMove, QPoint(800, 900), Qt::NoButton);
        QVERIFY(!Inside(w).HoverShown);
        QVERIFY(Inside(w).RedrawPending);
        w->TimerEvent();
        SendMouse(*w, QEvent::MouseMove, QPoint(800, 900), Qt::NoButton);
        QVERIFY(!Inside(w).RedrawPending);
    }

    void rightClickOnlyRefreshes()
    {
        CopyField(DxData.Callsign, CallsignBytes, "VK2ZAB");
        SendMouse(*w, QEvent::MouseButtonPress, OnMap(300, 200), Qt::RightButton);
        QCOMPARE(DxData.Grid, "");
        QVERIFY(!DxValid);
        QCOMPARE(ui->DxGrid->text(), QString());
        QCOMPARE(ui->DxCallsign->text(), QString("VK2ZAB"));
    }

    void leftClickSetsTheDxStation()
    {
        CopyField(DxData.Callsign, CallsignBytes, "VK2ZAB");
        CopyField(DxData.Location, LocationBytes, "Example Town");
        w->UpdateDisplay();
        w->TimerEvent();
        const QPoint pos = OnMap(1401, 555);
        double latitude = 0, longitude = 0;
        QVERIFY(w->WindowToLatLong(pos, &latitude, &longitude));
        char grid[7];
        QCOMPARE(LatLongToGrid(grid, latitude, longitude), 0);
        SendMouse(*w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
        QCOMPARE(DxData.Grid, grid);
        QCOMPARE(DxData.Latitude, latitude);
        QCOMPARE(DxData.Longitude, longitude);
        QVERIFY(DxValid);
        QVERIFY(Inside(w).RedrawPending);
        QCOMPARE(ui->DxGrid->text(), QString(grid));
        QCOMPARE(ui->DxLatitude->text(), Format("%0.2f", latitude));
        QCOMPARE(ui->DxLongitude->text(), Format("%0.2f", longitude));
        // A point is a station of its own: the call and the place of the
        // station before are not left beside its grid.
        QCOMPARE(ui->DxCallsign->text(), QString());
        QCOMPARE(DxData.Callsign, "");
        QCOMPARE(DxData.Location, "");
        // The next panel step computes for the new station.
        fixture::PanelStepAt(*w, 1740819930);
        QVERIFY(DxSources[Moon].Computed);
        QVERIFY(ui->DxDoppler->text().endsWith(" Hz"));
    }

    void clickOffTheMapDoesNothing()
    {
        CopyField(DxData.Callsign, CallsignBytes, "K1JT");
        SendMouse(*w, QEvent::MouseButtonPress, QPoint(700, 900), Qt::LeftButton);
        QCOMPARE(DxData.Grid, "");
        QCOMPARE(ui->DxCallsign->text(), QString());
    }

    void chartViewHasNoHoverAndNoClick()
    {
        OverlaySettings.StarChart = true;
        SendMouse(*w, QEvent::MouseMove, OnMap(800, 400), Qt::NoButton);
        QVERIFY(!Inside(w).HoverShown);
        SendMouse(*w, QEvent::MouseButtonPress, OnMap(800, 400), Qt::LeftButton);
        QVERIFY(!DxValid);
        QCOMPARE(DxData.Grid, "");
        OverlaySettings.StarChart = false;
    }

    void viewModeTwiceReturnsAndSavesNothing()
    {
        fixture::WriteSettingsFile("[OVERLAYS]\nStarChartOverlay=false\n");
        QFile f(AppDataDir() + SettingsFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        QTest::mousePress(ui->ViewModeButton, Qt::LeftButton);
        QVERIFY(OverlaySettings.StarChart);
        QTest::mouseRelease(ui->ViewModeButton, Qt::LeftButton);
        QTest::mousePress(ui->ViewModeButton, Qt::LeftButton);
        QVERIFY(!OverlaySettings.StarChart);
        QTest::mouseRelease(ui->ViewModeButton, Qt::LeftButton);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        fixture::RemoveSettingsFile();
    }
};

HALVORIN_TEST_MAIN(WindowGeometryTest)
#include "test_window_geometry.moc"
