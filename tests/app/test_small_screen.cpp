// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on screens of every size. The fit itself is worked out by
// hand for the usual screens; the window is then opened on the screen this
// test runs on (CTest runs it on a 1920 x 1200, a 1366 x 768 and a
// 1920 x 1080 screen at scale 1.5): on a large one nothing differs from the
// designed window, on a small one the window lies inside the screen, its
// content keeps the designed layout and scrolls, every panel button can be
// scrolled into view and pressed, and a click on the map lands on the point
// under the pointer however far the content is scrolled.

#include <QAbstractButton>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

#include "app/window_fit.h"
#include "tests/app/window_fixture.h"
#include "tests/test_support.h"
#include "tests/window_probe.h"

namespace {

const QSize Designed(1640, 960);

bool Inside(const QRect& outer, const QRect& inner)
{
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

QString Text(const QRect& r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class SmallScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> w;
    QRect available;
    bool small = false;

    QScrollArea* Scroll() const { return qobject_cast<QScrollArea*>(w->centralWidget()); }

private slots:
    void initTestCase()
    {
        fixture::RemoveSettingsFile();
        fixture::ResetLoopState();
        available = QGuiApplication::primaryScreen()->availableGeometry();
        small = available.width() < Designed.width() || available.height() < Designed.height();
        qInfo("screen %s, %s", qPrintable(Text(available)), small ? "small" : "large");
        w = std::make_unique<MainWindow>();
        Inside(w).TimeClock.Stop();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->TimerEvent();
    }
    void cleanupTestCase() { w.reset(); }

    void fit_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<bool>("fits");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("1920 x 1200") << QRect(0, 0, 1920, 1200) << true << QSize(1640, 960) << QSize(1640, 960);
        QTest::newRow("exactly the window") << QRect(0, 0, 1640, 960) << true << QSize(1640, 960)
                                            << QSize(1640, 960);
        QTest::newRow("second screen to the right") << QRect(1920, 0, 2560, 1440) << true << QSize(1640, 960)
                                                    << QSize(1640, 960);
        // A laptop with a 28-pixel panel at the top.
        QTest::newRow("1366 x 768 with a panel") << QRect(0, 28, 1366, 740) << false << QSize(1366, 740)
                                                 << QSize(683, 370);
        // 1920 x 1080 at scale 1.5: 1280 x 720 device-independent pixels.
        QTest::newRow("1920 x 1080 at 1.5") << QRect(0, 0, 1280, 720) << false << QSize(1280, 720)
                                            << QSize(640, 360);
        QTest::newRow("wide but low") << QRect(0, 0, 1920, 900) << false << QSize(1640, 900) << QSize(960, 450);
        QTest::newRow("tall but narrow") << QRect(0, 0, 1280, 1024) << false << QSize(1280, 960)
                                         << QSize(640, 512);
        QTest::newRow("one pixel too low") << QRect(0, 0, 1640, 959) << false << QSize(1640, 959)
                                           << QSize(820, 479);
    }
    void fit()
    {
        QFETCH(QRect, available);
        const WindowFit got = FitWindow(Designed, available);
        QTEST(got.Fits, "fits");
        QTEST(got.Size, "size");
        QTEST(got.Minimum, "minimum");
    }

    void layoutWidth_data()
    {
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<int>("width");
        // The content's minimum: the map and its strips, down to the panels'
        // foot; a 16-pixel scroll bar.
        QTest::newRow("designed window") << QSize(1640, 938) << 1640;
        QTest::newRow("wider") << QSize(1700, 938) << 1700;
        QTest::newRow("narrower") << QSize(1366, 938) << 1640;
        QTest::newRow("narrower and lower") << QSize(1366, 700) << 1640;
        QTest::newRow("wider and lower: the scroll bar takes its width") << QSize(1900, 900) << 1884;
        QTest::newRow("a little wider and lower") << QSize(1650, 900) << 1640;
        QTest::newRow("exactly as low as the content") << QSize(1700, 935) << 1700;
    }
    void layoutWidth()
    {
        QFETCH(QSize, viewport);
        QTEST(ContentLayoutWidth(viewport, QSize(1640, 935), 16), "width");
    }

    void windowOnThisScreen()
    {
        QVERIFY(Scroll());
        QCOMPARE(Inside(w).ui->centralWidget->parentWidget(), Scroll()->viewport());
        // The content keeps the designed layout whatever the screen.
        QCOMPARE(Inside(w).ui->WorldMap->geometry(), QRect(20, 0, 1600, 800));
        const QRect lastPanel = Inside(w).ui->Rect4Frame->geometry();
        QVERIFY2(lastPanel.top() == 824 && lastPanel.width() == 281 && lastPanel.right() < 1640,
                 qPrintable(Text(lastPanel)));
        QVERIFY2(Inside(w).ui->centralWidget->width() >= 1640, qPrintable(QString::number(Inside(w).ui->centralWidget->width())));
        if (!small) {
            QCOMPARE(w->minimumSize(), Designed);
            QCOMPARE(w->size(), Designed);
            QVERIFY(!Scroll()->horizontalScrollBar()->isVisible());
            QVERIFY(!Scroll()->verticalScrollBar()->isVisible());
            QCOMPARE(Inside(w).ui->centralWidget->size(), Scroll()->viewport()->size());
            return;
        }
        QVERIFY2(Inside(available, w->frameGeometry()),
                 qPrintable("window " + Text(w->frameGeometry()) + " on screen " + Text(available)));
        QVERIFY(w->minimumWidth() <= available.width() && w->minimumHeight() <= available.height());
        QVERIFY(Scroll()->horizontalScrollBar()->isVisible());
        QVERIFY(Scroll()->verticalScrollBar()->isVisible());
        QCOMPARE(Inside(w).ui->centralWidget->size(), QSize(1640, 935));
    }

    // Every menu stands in the menu bar, none in its overflow or under the
    // status in the bar's corner.
    void everyMenuShows()
    {
        QRect bar(QPoint(0, 0), w->menuBar()->size());
        if (QWidget* corner = w->menuBar()->cornerWidget(Qt::TopRightCorner))
            bar.setRight(corner->geometry().left() - 1);
        for (QAction* top : w->menuBar()->actions()) {
            const QRect at = w->menuBar()->actionGeometry(top);
            QVERIFY2(!at.isEmpty() && Inside(bar, at),
                     qPrintable(top->text() + " at " + Text(at) + ", room for the menus " + Text(bar)));
        }
    }

    // Each panel button can be brought into view, and there it is pressed
    // by a click, as the time steps show.
    void everyButtonCanBeReached()
    {
        const QRect viewport(QPoint(0, 0), Scroll()->viewport()->size());
        for (QAbstractButton* b : Inside(w).ui->centralWidget->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(Inside(w).ui->centralWidget))
                continue;
            Scroll()->ensureWidgetVisible(b, 0, 0);
            const QRect shown(b->mapTo(Scroll()->viewport(), QPoint(0, 0)), b->size());
            QVERIFY2(Inside(viewport, shown),
                     qPrintable(b->objectName() + " at " + Text(shown) + ", view " + Text(viewport)));
        }
        struct Step {
            QAbstractButton* button;
            int seconds;
        };
        for (const Step& s : {Step{Inside(w).ui->TimeAdjustWeekPButton, 604800}, Step{Inside(w).ui->TimeAdjustMinMButton, -600}}) {
            Scroll()->ensureWidgetVisible(s.button, 0, 0);
            TimeOffset = 0;
            QTest::mouseClick(s.button, Qt::LeftButton);
            QCOMPARE(TimeOffset, s.seconds);
        }
        TimeOffset = 0;
    }

    // With the content scrolled to its right and bottom ends (on a small
    // screen; not at all on a large one), the hover and the click read the
    // map point under the pointer: picture column c is longitude
    // c * 360 / 1600 - 180, row r latitude 90 - r * 180 / 800.
    void mouseThroughTheScroll_data()
    {
        QTest::addColumn<QPoint>("picture");
        QTest::newRow("right half, south") << QPoint(1500, 600);
        QTest::newRow("near the right edge") << QPoint(1590, 420);
        QTest::newRow("far left, north") << QPoint(40, 100);
    }
    void mouseThroughTheScroll()
    {
        QFETCH(QPoint, picture);
        OverlaySettings.StarChart = false;
        OverlaySettings.MapOffset = 0;
        Scroll()->horizontalScrollBar()->setValue(Scroll()->horizontalScrollBar()->maximum());
        Scroll()->verticalScrollBar()->setValue(Scroll()->verticalScrollBar()->maximum());
        QWidget* map = Inside(w).ui->WorldMap;
        const QPoint inContent = map->mapTo(Inside(w).ui->centralWidget, picture);
        Scroll()->ensureVisible(inContent.x(), inContent.y(), 50, 50);
        const QRect mapInView(map->mapTo(Scroll()->viewport(), QPoint(0, 0)), map->size());
        const QRect view(QPoint(0, 0), Scroll()->viewport()->size());
        QVERIFY2(view.contains(map->mapTo(Scroll()->viewport(), picture)),
                 qPrintable("map at " + Text(mapInView) + " in view " + Text(view)));
        if (small)
            QVERIFY(Scroll()->horizontalScrollBar()->value() > 0 || Scroll()->verticalScrollBar()->value() > 0);
        // At a fractional scale the platform rounds the pointer to a device
        // pixel, which may move it by one of ours.
        const qreal dpr = map->devicePixelRatioF();
        const bool wholeScale = dpr == qreal(int(dpr));
        const double pixelDeg = wholeScale ? 1e-9 : 360.0 / 1600.0;
        const int pixel = wholeScale ? 0 : 1;

        const double longitude = picture.x() * 360.0 / 1600.0 - 180.0;
        const double latitude = 90.0 - picture.y() * 180.0 / 800.0;
        QTest::mouseMove(map, picture);
        QTRY_VERIFY(Inside(w).HoverShown);
        QCOMPARE_NEAR(Inside(w).HoverLongitude, longitude, pixelDeg);
        QCOMPARE_NEAR(Inside(w).HoverLatitude, latitude, pixelDeg);
        // The box stands by the pointer in the picture, as in the unscrolled
        // window: x as the pointer's window x there (map column + 20).
        QCOMPARE_NEAR(Inside(w).HoverX, picture.x() + 20, pixel);

        std::memset(&DxData, 0, sizeof DxData);
        QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, picture);
        QVERIFY(DxValid);
        QCOMPARE_NEAR(DxData.Longitude, longitude, pixelDeg);
        QCOMPARE_NEAR(DxData.Latitude, latitude, pixelDeg);
    }
};

HALVORIN_TEST_MAIN(SmallScreenTest)
#include "test_small_screen.moc"
