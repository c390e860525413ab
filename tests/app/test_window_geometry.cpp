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
#include "tests/form_child.h"
#include "tests/test_support.h"

namespace {

// Sends resize and mouse events straight to the main window and checks what follows in the widget
// geometry, the map pictures, the hover box and the DX station. A fresh window is made before each
// test, and the tests plant values in the model behind it and read the effect on the form, or the
// other way round. Events raise the redraw and stale-overlay flags and TimerEvent clears them, so
// where a test places its TimerEvent calls decides what a later flag check proves.
QString Format(const char* format, double value)
{
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}

// Sends the resize event by hand after resize(), so the handler has run by the time this returns,
// whether or not the window is on screen. It also makes a resize to the present size reach the
// handler, which resize() alone would not do; sameSizeOnlyRefreshes depends on that.
void ResizeTo(MainWindow& w, const QSize& size)
{
    const QSize old = w.size();
    w.resize(size);
    // Takes the size the window really got, not the one asked for, so a minimum size that limits
    // the resize is carried into the event.
    QResizeEvent event(w.size(), old);
    QApplication::sendEvent(&w, &event);
}

// Delivers the event to the window itself, not to the child under the pointer, so pos is in window
// coordinates and map points go through OnMap first. A move carries no held buttons, while a press
// lists its own button as held, as Qt does for real events.
void SendMouse(MainWindow& w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button)
{
    QMouseEvent event(type, QPointF(pos), QPointF(w.mapToGlobal(pos)), button,
                      type == QEvent::MouseMove ? Qt::MouseButtons() : Qt::MouseButtons(button), Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

}  // namespace

using testsupport::FormChild;

class WindowGeometryTest : public QObject {
    Q_OBJECT

    testsupport::WindowWithState w;
    // Looks into the model that w owns. It must be taken again whenever w is replaced and is not
    // valid after w.reset().
    Model* state = nullptr;

    // The window position of a point of the map picture (the form's central
    // widget stands in a scroll area, which is the window's central widget).
    QPoint OnMap(int x, int y) const { return FormChild<QLabel>(*w, "WorldMap")->mapTo(w.get(), QPoint(x, y)); }

private slots:
    void init()
    {
        w = fixture::StartWindow();
        state = w.State.get();
        // The first step leaves the window as a running one would be. Activating the layout then
        // places the widgets at once instead of on a later event, because OnMap gives wrong points
        // until the map label has its position.
        w->TimerEvent();
        w->layout()->activate();
    }
    void cleanup()
    {
        w.reset();
        state = nullptr;
    }

    // The map is the window width less 40. The four frames are 431, 491, 391 and 281 wide, 1594
    // together, and the rest is shared over five gaps, cut to whole pixels: at 1700, 106 / 5 gives
    // 21, so the frames start at 21, 21 + 431 + 21 = 473, 985 and 1397. The calibration column
    // scales from 376 at map width 1600: 376 x 1660 / 1600 = 390.1, cut to 390.
    void layoutAfterResize_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("mapWidth");
        QTest::addColumn<int>("skyCalX");
        QTest::addColumn<QList<int>>("frames");
        // Goes to 1700 first, so that 1640 is a real change of size even for a window that already
        // started there.
        QTest::newRow("minimum, after a change")
            << QList<QSize>{{1700, 960}, {1640, 960}} << 1600 << 376 << QList<int>{9, 449, 949, 1349};
        QTest::newRow("1700") << QList<QSize>{{1700, 960}} << 1660 << 390 << QList<int>{21, 473, 985, 1397};
        // Extra height moves nothing: the map keeps its 800 rows and the frames keep their top at
        // 824.
        QTest::newRow("1700 and taller") << QList<QSize>{{1700, 1200}} << 1660 << 390 << QList<int>{21, 473, 985, 1397};
        QTest::newRow("1920") << QList<QSize>{{1920, 1100}} << 1880 << 441 << QList<int>{65, 561, 1117, 1573};
        // One pixel more goes to the map alone. The gap is 47 / 5, still 9 when cut, and the
        // column 376 x 1601 / 1600 is still 376.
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
        QCOMPARE(w->LaidOutSize(), last);
        QCOMPARE(FormChild<QLabel>(*w, "WorldMap")->geometry(), QRect(20, 0, mapWidth, 800));
        QCOMPARE(w->Map().Layout().MapRect, QRect(20, 0, mapWidth, 800));
        // The right frame shares its first pixel column with the last one of the map, hence the -
        // 1: with a 1660 wide map it starts at 1679. The longitude frame overlaps the map's last
        // row, 799, in the same way.
        QCOMPARE(FormChild<QLabel>(*w, "LatitudeFrameR")->geometry(), QRect(20 + mapWidth - 1, 0, 20, 800));
        QCOMPARE(FormChild<QLabel>(*w, "LatitudeFrameL")->geometry(), QRect(0, 0, 20, 800));
        QCOMPARE(FormChild<QLabel>(*w, "LongitudeFrame")->geometry().top(), 799);
        QCOMPARE(FormChild<QLabel>(*w, "LongitudeFrame")->geometry().left(), 0);
        QCOMPARE(FormChild<QLabel>(*w, "LongitudeFrame")->geometry().height(), 20);
        QCOMPARE(FormChild<QLabel>(*w, "LongitudeFrame")->geometry().right(), w->geometry().right());
        QCOMPARE(w->Map().Layout().SkyCalX, skyCalX);
        QFrame* f[4] = {FormChild<QFrame>(*w, "Rect1Frame"), FormChild<QFrame>(*w, "Rect2Frame"),
                        FormChild<QFrame>(*w, "Rect3Frame"), FormChild<QFrame>(*w, "Rect4Frame")};
        const int widths[4] = {431, 491, 391, 281};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f[i]->geometry(), QRect(frames[i], 824, widths[i], 111));
        // The pictures are laid over each other pixel for pixel, so one left at the old width
        // would be out of step with the rest.
        for (const QPixmap* p :
             {&w->Map().Pictures().BaseMap, &w->Map().Pictures().SunShadeOverlay, &w->Map().Pictures().MoonShadeOverlay,
              &w->Map().Pictures().SkyNoiseMap, &w->Map().Pictures().SkyOverlay, &w->Map().Pictures().ScreenOverlay})
            QCOMPARE(p->size(), QSize(mapWidth, 800));
        // No TimerEvent has run since the resize, so both requests must still be waiting for the
        // next step.
        QVERIFY(w->OverlaysStale());
        QVERIFY(w->RedrawRequested());
    }

    // ignoreMessage also fails the test when its message never comes, so these lines are the
    // expected output. They are set up after the first resize, which could otherwise use them up,
    // and the step to 1701 is a real change. Patterns stand in where a number is not fixed by the
    // test.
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
        // Clears both flags, so that the redraw request seen below can come only from the second
        // resize.
        w->TimerEvent();
        QVERIFY(!w->OverlaysStale());
        QVERIFY(!w->RedrawRequested());
        CopyField(state->HomeData.Callsign, CallsignBytes, "G4XYZ");
        const qint64 base = w->Map().Pictures().BaseMap.cacheKey();
        ResizeTo(*w, QSize(1700, 960));
        QVERIFY(w->RedrawRequested());
        QVERIFY(!w->OverlaysStale());
        // An unchanged cache key means the pixmap was neither rebuilt nor painted on. The call
        // sign on the button shows that the form was refreshed all the same.
        QCOMPARE(w->Map().Pictures().BaseMap.cacheKey(), base);
        QCOMPARE(FormChild<QPushButton>(*w, "HomeCallsign")->text(), QString("G4XYZ"));
        state->HomeData.Callsign[0] = '\0';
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
        // init's window has a home station, or may have one, so it is replaced by one started with
        // an empty home grid, and state is pointed at the new model.
        w.reset();
        w = fixture::StartWindow("[HOME_DATA]\nGrid=\n");
        state = w.State.get();
        fixture::RemoveSettingsFile();
        QVERIFY(!state->HomeValid);
        // With the other overlays off, nothing else is drawn over the base map, and the screen
        // picture can be compared with it directly.
        std::memset(&state->OverlaySettings, 0, sizeof state->OverlaySettings);
        state->OverlaySettings.SkyNoise = true;
        ResizeTo(*w, size);
        w->TimerEvent();  // the overlay rebuild the resize asked for
        QVERIFY(!state->HomeSources[SourceId::SagittariusA].Computed);

        const QImage sky = w->Map().Pictures().SkyOverlay.toImage();
        QCOMPARE(sky.size(), QSize(size.width() - 40, 800));
        // Both pictures are brought to one format without alpha, so that the comparison below sees
        // colours only.
        const QImage screen = w->Map().Pictures().ScreenOverlay.toImage().convertToFormat(QImage::Format_RGB32);
        const QImage base = w->Map().Pictures().BaseMap.toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.size(), base.size());
        // Every seventh row and column is enough to find a darkened map and keeps the loop short:
        // 115 x 238 points at 1700 wide. The first bad point ends the test.
        for (int y = 0; y < screen.height(); y += 7)
            for (int x = 0; x < screen.width(); x += 7) {
                // A picture without an alpha channel reads as 255 here, so an opaque black overlay
                // fails at the first point.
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
        state->OverlaySettings.LongitudeGridlines = true;
        // The row tested below, 400, is the middle of the map, where a latitude line could cover
        // the colours being compared.
        state->OverlaySettings.LatitudeGridlines = false;
        state->OverlaySettings.MapOffset = 0;
        ResizeTo(*w, QSize(1700, 960));
        const QImage base = w->Map().Pictures().BaseMap.toImage();
        QCOMPARE(base.width(), 1660);
        // The expected background is scaled here with the fast method, since smooth scaling would
        // blend neighbouring pixels and give other colours.
        const QImage topo =
            w->Map().TopoSource().scaled(1660, 800, Qt::IgnoreAspectRatio, Qt::FastTransformation).toImage();
        for (int i : {1, 5, 12, 23}) {
            // For i = 5 this is 345.8, cut to 345; at map width 1600 it would be 333. The middle
            // line, i = 12 at 830, is the light one. The pixel to its right must be plain map
            // again, so a line is not smeared to the right.
            const int x = static_cast<int>(i * 1660 / 24.0);
            const QRgb want = i == 12 ? QColor(Qt::lightGray).rgb() : QColor(Qt::darkGray).rgb();
            QCOMPARE(QColor(base.pixel(x, 400)).name(), QColor(want).name());
            QCOMPARE(QColor(base.pixel(x + 1, 400)).name(), QColor(topo.pixel(x + 1, 400)).name());
        }
    }

    // The view button shows the other view at once, not at the next redraw.
    void viewButtonSwitchesAtOnce()
    {
        QVERIFY(!state->OverlaySettings.StarChart);
        w->ViewModeButtonPressed();
        QVERIFY(state->OverlaySettings.StarChart);
        // isHidden asks only about the label's own state. isVisible would also be false for a
        // label whose window is not on screen.
        QVERIFY(FormChild<QLabel>(*w, "WorldMap")->isHidden());
        QVERIFY(!FormChild<QLabel>(*w, "StarChart1")->isHidden());
        QVERIFY(!FormChild<QLabel>(*w, "StarChart2")->isHidden());
        QVERIFY(!FormChild<QLabel>(*w, "StarChart1")->pixmap().isNull());
        w->ViewModeButtonPressed();
        QVERIFY(!state->OverlaySettings.StarChart);
        QVERIFY(!FormChild<QLabel>(*w, "WorldMap")->isHidden());
        QVERIFY(FormChild<QLabel>(*w, "StarChart1")->isHidden());
        QVERIFY(FormChild<QLabel>(*w, "StarChart2")->isHidden());
    }

    // Missing images: every picture stays empty, the calibration column keeps
    // its start value, and the layout is still right.
    void resizeWithoutImages()
    {
        w->Map().Pictures().TopoMap = QPixmap();
        w->Map().Pictures().SkyNoiseSource = QPixmap();
        w->Map().Pictures().TopoFile.clear();
        w->Map().Pictures().SkyNoiseFile.clear();
        // Emptied so that the geometry checked below has to come from the resize that follows, not
        // from an earlier layout.
        w->Map().Layout().MapRect = QRect();
        w->Map().Layout().LatLabelRect = QRect();
        w->Map().Layout().LngLabelRect = QRect();
        w->ForgetLayout();
        ResizeTo(*w, QSize(1700, 960));
        QVERIFY(w->Map().Pictures().BaseMap.isNull());
        QVERIFY(w->Map().Pictures().SkyNoiseMap.isNull());
        // With its pictures present, a 1660 wide map would move this column to 390, as in
        // layoutAfterResize.
        QCOMPARE(w->Map().Layout().SkyCalX, 376);
        QCOMPARE(FormChild<QLabel>(*w, "WorldMap")->geometry(), QRect(20, 0, 1660, 800));
        QCOMPARE(FormChild<QLabel>(*w, "LatitudeFrameR")->geometry(), QRect(1679, 0, 20, 800));
        QCOMPARE(FormChild<QLabel>(*w, "LongitudeFrame")->geometry().height(), 20);
        // A step with empty pictures has to get through; there is nothing to compare afterwards.
        w->TimerEvent();
    }

    // The box is 125 wide and 35 high and stands above the pointer. At x 1494 it still starts at
    // the pointer and ends at 1494 + 125 = 1619. At 1495 and at 1590 the left is 1479 both times,
    // so a box that does not fit goes to one fixed place and is not shifted by its overflow.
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
        // Only y is converted from the map picture; the x of the rows is already a window
        // coordinate.
        const QPoint pos(x, OnMap(0, mapY).y());
        QVERIFY(pos.y() > mapY);  // the menu bar sits above the map
        SendMouse(*w, QEvent::MouseMove, pos, Qt::NoButton);
        QVERIFY(w->Map().Hover().Shown);
        QVERIFY(w->RedrawRequested());
        QCOMPARE(w->Map().Hover().Rect, QRect(left, std::min(pos.y(), 799) + topFromY, 125, 35));
        QCOMPARE(w->Map().Hover().X, x);
        double latitude = 0, longitude = 0;
        QVERIFY(w->WindowToLatLong(pos, &latitude, &longitude));
        QCOMPARE(w->Map().Hover().Latitude, latitude);
        QCOMPARE(w->Map().Hover().Longitude, longitude);
        // Six locator characters and the closing zero.
        char grid[7];
        QCOMPARE(LatLongToGrid(grid, latitude, longitude), 0);
        QCOMPARE(QString(w->Map().Hover().Grid), QString(grid));
    }

    // The box top follows the pointer but never the rows below the map.
    void hoverBoxAtTheMapBottom()
    {
        // The last picture row lies below 799 in window coordinates because of the menu bar, so
        // the limit applies: the top is 799 - 35 = 764, not the pointer's y less 35.
        const QPoint pos = OnMap(700, 799);
        SendMouse(*w, QEvent::MouseMove, pos, Qt::NoButton);
        QVERIFY(w->Map().Hover().Shown);
        QCOMPARE(w->Map().Hover().Rect.top(),
                 std::min(pos.y(), FormChild<QLabel>(*w, "WorldMap")->geometry().bottom()) - 35);
    }

    // The steps between the moves clear the redraw flag. Leaving the map must ask for one redraw
    // to remove the label, while a further move outside finds it already hidden and must ask for
    // none.
    void leavingTheMapHidesTheLabel()
    {
        SendMouse(*w, QEvent::MouseMove, OnMap(800, 400), Qt::NoButton);
        w->TimerEvent();
        QVERIFY(w->Map().Hover().Shown);
        QVERIFY(!w->RedrawRequested());
        SendMouse(*w, QEvent::MouseMove, QPoint(800, 900), Qt::NoButton);
        QVERIFY(!w->Map().Hover().Shown);
        QVERIFY(w->RedrawRequested());
        w->TimerEvent();
        SendMouse(*w, QEvent::MouseMove, QPoint(800, 900), Qt::NoButton);
        QVERIFY(!w->RedrawRequested());
    }

    // The call sign is put in the model only, so its appearance on the button proves that the
    // click refreshed the form, while the DX grid stays empty and the station invalid.
    void rightClickOnlyRefreshes()
    {
        CopyField(state->DxData.Callsign, CallsignBytes, "VK2ZAB");
        SendMouse(*w, QEvent::MouseButtonPress, OnMap(300, 200), Qt::RightButton);
        QCOMPARE(state->DxData.Grid, "");
        QVERIFY(!state->DxValid);
        QCOMPARE(FormChild<QPushButton>(*w, "DxGrid")->text(), QString());
        QCOMPARE(FormChild<QPushButton>(*w, "DxCallsign")->text(), QString("VK2ZAB"));
    }

    void leftClickSetsTheDxStation()
    {
        CopyField(state->DxData.Callsign, CallsignBytes, "VK2ZAB");
        CopyField(state->DxData.Location, LocationBytes, "Example Town");
        // Puts the old station on the form, and the step after it clears the redraw flag, so the
        // checks below show the work of the click.
        w->UpdateDisplay();
        w->TimerEvent();
        const QPoint pos = OnMap(1401, 555);
        double latitude = 0, longitude = 0;
        QVERIFY(w->WindowToLatLong(pos, &latitude, &longitude));
        char grid[7];
        QCOMPARE(LatLongToGrid(grid, latitude, longitude), 0);
        SendMouse(*w, QEvent::MouseButtonPress, pos, Qt::LeftButton);
        QCOMPARE(state->DxData.Grid, grid);
        // The station keeps the clicked point itself, not the position its six-character grid
        // would give back.
        QCOMPARE(state->DxData.Latitude, latitude);
        QCOMPARE(state->DxData.Longitude, longitude);
        QVERIFY(state->DxValid);
        QVERIFY(w->RedrawRequested());
        QCOMPARE(FormChild<QPushButton>(*w, "DxGrid")->text(), QString(grid));
        QCOMPARE(FormChild<QPushButton>(*w, "DxLatitude")->text(), Format("%0.2f", latitude));
        QCOMPARE(FormChild<QPushButton>(*w, "DxLongitude")->text(), Format("%0.2f", longitude));
        // A point is a station of its own: the call and the place of the
        // station before are not left beside its grid.
        QCOMPARE(FormChild<QPushButton>(*w, "DxCallsign")->text(), QString());
        QCOMPARE(state->DxData.Callsign, "");
        QCOMPARE(state->DxData.Location, "");
        // The next panel step computes for the new station.
        fixture::PanelStepAt(*w, 1740819930);
        QVERIFY(state->DxSources[SourceId::Moon].Computed);
        // The unit appears only with a figure, so the panel is no longer blank.
        QVERIFY(FormChild<QPushButton>(*w, "DxDoppler")->text().endsWith(" Hz"));
    }

    // Unlike a right click on the map, this does not even refresh the form: the planted call sign
    // stays off its button.
    void clickOffTheMapDoesNothing()
    {
        CopyField(state->DxData.Callsign, CallsignBytes, "K1JT");
        SendMouse(*w, QEvent::MouseButtonPress, QPoint(700, 900), Qt::LeftButton);
        QCOMPARE(state->DxData.Grid, "");
        QCOMPARE(FormChild<QPushButton>(*w, "DxCallsign")->text(), QString());
    }

    void chartViewHasNoHoverAndNoClick()
    {
        // Set in the model without pressing the view button, so the map label is still in place
        // and the points are good. The flag alone must turn the events away.
        state->OverlaySettings.StarChart = true;
        SendMouse(*w, QEvent::MouseMove, OnMap(800, 400), Qt::NoButton);
        QVERIFY(!w->Map().Hover().Shown);
        SendMouse(*w, QEvent::MouseButtonPress, OnMap(800, 400), Qt::LeftButton);
        QVERIFY(!state->DxValid);
        QCOMPARE(state->DxData.Grid, "");
        state->OverlaySettings.StarChart = false;
    }

    void viewModeTwiceReturnsAndSavesNothing()
    {
        // Written after init, because StartWindow removes the settings file when it is given no
        // text.
        fixture::WriteSettingsFile("[OVERLAYS]\nStarChartOverlay=false\n");
        QFile f(SettingsFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        // Closed before the clicks, so that the second open reads the file again from its start.
        f.close();
        // Clicks the real button, so its connection to the window is tested too;
        // viewButtonSwitchesAtOnce calls the handler directly.
        QTest::mouseClick(FormChild<QToolButton>(*w, "ViewModeButton"), Qt::LeftButton);
        QVERIFY(state->OverlaySettings.StarChart);
        QTest::mouseClick(FormChild<QToolButton>(*w, "ViewModeButton"), Qt::LeftButton);
        QVERIFY(!state->OverlaySettings.StarChart);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
        fixture::RemoveSettingsFile();
    }
};

HALVORIN_TEST_MAIN(WindowGeometryTest)
#include "test_window_geometry.moc"
