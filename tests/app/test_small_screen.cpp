// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on screens of every size. The fit itself is worked out by
// hand for the usual screens; the window is then opened on the screen this
// test runs on (CTest runs it on a 1920 x 1200, a 1366 x 768 and a
// 1920 x 1080 screen at scale 1.5): on a large one nothing differs from the
// designed window, on a small one the window lies inside the screen and its
// map shrinks at 2:1 so that every panel and the time controls are in view
// without scrolling, the globes take the map's height, and a hover or a click
// on the smaller map lands on the point under the pointer.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <memory>

#include "app/window_fit.h"
#include "dialogs/favoritesdialog.h"
#include "tests/app/window_fixture.h"
#include "tests/form_child.h"
#include "tests/test_support.h"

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

using testsupport::FormChild;

class SmallScreenTest : public QObject {
    Q_OBJECT

    testsupport::WindowWithState w;
    QRect available;
    bool small = false;

    QScrollArea* Scroll() const { return qobject_cast<QScrollArea*>(w->centralWidget()); }

private slots:
    void initTestCase()
    {
        available = QGuiApplication::primaryScreen()->availableGeometry();
        small = available.width() < Designed.width() || available.height() < Designed.height();
        qInfo("screen %s, %s", qPrintable(Text(available)), small ? "small" : "large");
        w = fixture::StartWindow();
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
        QTest::newRow("exactly the window") << QRect(0, 0, 1640, 960) << true << QSize(1640, 960) << QSize(1640, 960);
        QTest::newRow("second screen to the right")
            << QRect(1920, 0, 2560, 1440) << true << QSize(1640, 960) << QSize(1640, 960);
        // A laptop with a 28-pixel panel at the top.
        QTest::newRow("1366 x 768 with a panel")
            << QRect(0, 28, 1366, 740) << false << QSize(1366, 740) << QSize(683, 370);
        // 1920 x 1080 at scale 1.5: 1280 x 720 device-independent pixels.
        QTest::newRow("1920 x 1080 at 1.5") << QRect(0, 0, 1280, 720) << false << QSize(1280, 720) << QSize(640, 360);
        QTest::newRow("wide but low") << QRect(0, 0, 1920, 900) << false << QSize(1640, 900) << QSize(960, 450);
        QTest::newRow("tall but narrow") << QRect(0, 0, 1280, 1024) << false << QSize(1280, 960) << QSize(640, 512);
        QTest::newRow("one pixel too low") << QRect(0, 0, 1640, 959) << false << QSize(1640, 959) << QSize(820, 479);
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

    // Worked by hand: the frames 431, 491, 391 and 281 wide, 111 high.
    void compactLayout_data()
    {
        QTest::addColumn<QSize>("room");
        QTest::addColumn<QSize>("map");
        QTest::addColumn<QList<QPoint>>("frames");
        QTest::addColumn<QSize>("content");
        // Three frames fit in 1366 (1313 + 4 gaps of 13), the fourth goes
        // below, centred; 740 - 20 - 4 - 226 = 490 rows of map.
        QTest::newRow("1366 x 768 laptop")
            << QSize(1366, 740) << QSize(980, 490) << QList<QPoint>{{13, 514}, {457, 514}, {961, 514}, {542, 629}}
            << QSize(1366, 740);
        // Two rows of two: gaps (1280 - 922) / 3 and (1280 - 672) / 3.
        QTest::newRow("1280 x 720") << QSize(1280, 698) << QSize(896, 448)
                                    << QList<QPoint>{{119, 472}, {669, 472}, {202, 587}, {795, 587}}
                                    << QSize(1280, 698);
        // One row; the height decides: 878 - 20 - 4 - 111 = 743.
        QTest::newRow("wide but low") << QSize(1920, 878) << QSize(1486, 743)
                                      << QList<QPoint>{{65, 767}, {561, 767}, {1117, 767}, {1573, 767}}
                                      << QSize(1920, 878);
        // The width decides: (1280 - 40) / 2 = 620; room is left below.
        QTest::newRow("tall but narrow") << QSize(1280, 1002) << QSize(1240, 620)
                                         << QList<QPoint>{{119, 644}, {669, 644}, {202, 759}, {795, 759}}
                                         << QSize(1280, 870);
    }
    void compactLayout()
    {
        QFETCH(QSize, room);
        QFETCH(QList<QPoint>, frames);
        const QSize sizes[4] = {{431, 111}, {491, 111}, {391, 111}, {281, 111}};
        const CompactLayout got = LayOutCompact(room, sizes);
        QTEST(got.Map, "map");
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(got.Frames[i].topLeft(), frames[i]);
            QCOMPARE(got.Frames[i].size(), sizes[i]);
        }
        QTEST(got.Content, "content");
    }

    void windowOnThisScreen()
    {
        QVERIFY(Scroll());
        QCOMPARE(FormChild<QWidget>(*w, "centralWidget")->parentWidget(), Scroll()->viewport());
        if (!small) {
            QCOMPARE(FormChild<QLabel>(*w, "WorldMap")->geometry(), QRect(20, 0, 1600, 800));
            const QRect lastPanel = FormChild<QFrame>(*w, "Rect4Frame")->geometry();
            QVERIFY2(lastPanel.top() == 824 && lastPanel.width() == 281 && lastPanel.right() < 1640,
                     qPrintable(Text(lastPanel)));
            QCOMPARE(w->minimumSize(), Designed);
            QCOMPARE(w->size(), Designed);
            QVERIFY(!Scroll()->horizontalScrollBar()->isVisible());
            QVERIFY(!Scroll()->verticalScrollBar()->isVisible());
            QCOMPARE(FormChild<QWidget>(*w, "centralWidget")->size(), Scroll()->viewport()->size());
            return;
        }
        QVERIFY2(Inside(available, w->frameGeometry()),
                 qPrintable("window " + Text(w->frameGeometry()) + " on screen " + Text(available)));
        QVERIFY(w->minimumWidth() <= available.width() && w->minimumHeight() <= available.height());
        // The scroll bars go once the scroll area has laid the content out.
        QTRY_VERIFY(!Scroll()->horizontalScrollBar()->isVisible());
        QTRY_VERIFY(!Scroll()->verticalScrollBar()->isVisible());
        // The map shrinks at 2:1; its strips and the globes follow it.
        const QRect map = FormChild<QLabel>(*w, "WorldMap")->geometry();
        QVERIFY2(map.width() < 1600 && map.width() == 2 * map.height() && map.topLeft() == QPoint(20, 0),
                 qPrintable(Text(map)));
        QCOMPARE(w->Map().Layout().MapRect, map);
        QCOMPARE(LogicalSize(w->Map().Pictures().BaseMap), map.size());
        QCOMPARE(FormChild<QLabel>(*w, "LatitudeFrameR")->geometry(), QRect(map.right(), 0, 20, map.height()));
        QCOMPARE(FormChild<QLabel>(*w, "LongitudeFrame")->geometry().top(), map.bottom());
        QCOMPARE(FormChild<QLabel>(*w, "StarChart1")->geometry(), QRect(20, 0, map.height(), map.height()));
        QCOMPARE(FormChild<QLabel>(*w, "StarChart2")->geometry(),
                 QRect(20 + map.height(), 0, map.height(), map.height()));
        // The map fills the room the panels leave: the lowest panel ends
        // less than 30 pixels above the window's foot, or the map is as
        // wide as the window allows.
        const QRect view(QPoint(0, 0), Scroll()->viewport()->size());
        int lowest = 0;
        for (QFrame* f : {FormChild<QFrame>(*w, "Rect1Frame"), FormChild<QFrame>(*w, "Rect2Frame"),
                          FormChild<QFrame>(*w, "Rect3Frame"), FormChild<QFrame>(*w, "Rect4Frame")}) {
            const QRect shown(f->mapTo(Scroll()->viewport(), QPoint(0, 0)), f->size());
            QVERIFY2(Inside(view, shown), qPrintable(f->objectName() + " at " + Text(shown) + ", view " + Text(view)));
            QVERIFY2(shown.top() > FormChild<QLabel>(*w, "LongitudeFrame")->geometry().bottom(),
                     qPrintable(Text(shown)));
            lowest = std::max(lowest, shown.bottom());
        }
        QVERIFY2(view.bottom() - lowest < 30 || map.width() + 40 >= view.width() - 2,
                 qPrintable(QString("panels end at %1 in a view %2 high").arg(lowest).arg(view.height())));
    }

    void topLevelFit_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("at");
        // The planner's 1100 x 820 with a 4-pixel frame and a 24-pixel
        // title on a laptop with a 28-pixel panel at the top.
        QTest::newRow("planner on 1366 x 768") << QRect(100, 50, 1108, 848) << QSize(1100, 820) << QSize(600, 400)
                                               << QRect(0, 28, 1366, 740) << QSize(1100, 712) << QPoint(100, 28);
        QTest::newRow("already inside") << QRect(100, 100, 408, 328) << QSize(400, 300) << QSize(100, 100)
                                        << QRect(0, 0, 1366, 768) << QSize(400, 300) << QPoint(100, 100);
        QTest::newRow("past the right edge") << QRect(1200, 100, 408, 328) << QSize(400, 300) << QSize(100, 100)
                                             << QRect(0, 0, 1366, 768) << QSize(400, 300) << QPoint(958, 100);
        // No smaller than its layout allows: the top left stays in view.
        QTest::newRow("layout larger than the screen") << QRect(0, 0, 1108, 848) << QSize(1100, 820) << QSize(900, 800)
                                                       << QRect(0, 0, 1280, 720) << QSize(1100, 800) << QPoint(0, 0);
    }
    void topLevelFit()
    {
        QFETCH(QRect, frame);
        QFETCH(QSize, client);
        QFETCH(QSize, minimum);
        QFETCH(QRect, available);
        const TopLevelPlace got = FitTopLevel(frame, client, minimum, available);
        QTEST(got.Client, "size");
        QTEST(got.FrameTopLeft, "at");
    }

    // The Mutual Windows planner (1100 x 820 as designed) and Moon Data open
    // inside the screen, their buttons and the planner's chart (its axis and
    // legend) in view.
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Mutual Windows") << "PlannerWindow";
        QTest::newRow("Moon Data") << "MoonDataWindow";
    }
    void windowFitsTheScreen()
    {
        QFETCH(QString, window);
        QVERIFY(window == "PlannerWindow" ? w->MutualWindows() : w->ShowMoonData());
        QWidget* planner = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == window && top->isVisible())
                planner = top;
        QVERIFY(planner);
        QVERIFY(QTest::qWaitForWindowExposed(planner));
        QVERIFY2(Inside(available, planner->frameGeometry()),
                 qPrintable("planner " + Text(planner->frameGeometry()) + " on screen " + Text(available)));
        const QRect client(QPoint(0, 0), planner->size());
        QList<QWidget*> shown = planner->findChildren<QWidget*>();
        for (QWidget* c : shown) {
            if (!c->isVisibleTo(planner) || !(qobject_cast<QAbstractButton*>(c) || c->inherits("QChartView")))
                continue;
            const QRect at(c->mapTo(planner, QPoint(0, 0)), c->size());
            QVERIFY2(Inside(client, at), qPrintable(c->objectName() + " at " + Text(at) + " in " + Text(client)));
        }
        planner->close();
    }

    // A window that keeps the size it was fitted to (no window manager
    // changes it) is laid out for the screen by its first resize all the
    // same.
    void firstResizeLaysOut()
    {
        Model otherState;
        MainWindow other(otherState);
        other.TimeClock().Stop();
        QResizeEvent same(other.size(), other.size());
        QApplication::sendEvent(&other, &same);
        const QRect map = FormChild<QLabel>(other, "WorldMap")->geometry();
        if (small)
            QVERIFY2(map.width() < 1600 && map.width() == 2 * map.height(), qPrintable(Text(map)));
        else
            QCOMPARE(map, QRect(20, 0, 1600, 800));
    }

    // A dialog of fixed geometries larger than the screen (the station
    // lists are 981 x 729) opens inside it; its content scrolls there, so
    // its buttons can be brought into view and pressed.
    void fixedDialogScrollsInside()
    {
        auto check = [this](QDialog* dialog, QWidget* button) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY2(Inside(available, dialog->frameGeometry()),
                     qPrintable("dialog " + Text(dialog->frameGeometry()) + " on screen " + Text(available)));
            auto* scroll = dialog->findChild<QScrollArea*>("FittedContent");
            // Only where it does not fit as it is.
            if (available.height() < 729 || available.width() < 981)
                QVERIFY(scroll);
            if (!small)
                QVERIFY(!scroll);
            if (scroll)
                scroll->ensureWidgetVisible(button, 0, 0);
            const QRect at(button->mapTo(dialog, QPoint(0, 0)), button->size());
            QVERIFY2(Inside(QRect(QPoint(0, 0), dialog->size()), at),
                     qPrintable(button->objectName() + " at " + Text(at) + " in " + Text(dialog->rect())));
        };
        QDialog plain;
        plain.resize(981, 729);
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &plain);
        box->setGeometry(10, 690, 961, 32);
        bool accepted = false;
        connect(box, &QDialogButtonBox::accepted, &plain, [&accepted] { accepted = true; });
        check(&plain, box);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        QVERIFY(accepted);
        plain.close();

        FavoritesDialog lists(w->State, "Favorites.txt", true, nullptr);
        auto* buttons = lists.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        check(&lists, buttons);
        lists.close();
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

    // Each panel button is in view as the window opens, and there it is
    // pressed by a click, as the time steps show.
    void everyButtonIsInView()
    {
        const QRect viewport(QPoint(0, 0), Scroll()->viewport()->size());
        for (QAbstractButton* b : FormChild<QWidget>(*w, "centralWidget")->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(FormChild<QWidget>(*w, "centralWidget")))
                continue;
            const QRect shown(b->mapTo(Scroll()->viewport(), QPoint(0, 0)), b->size());
            QVERIFY2(Inside(viewport, shown),
                     qPrintable(b->objectName() + " at " + Text(shown) + ", view " + Text(viewport)));
        }
        struct Step {
            QAbstractButton* button;
            int seconds;
        };
        for (const Step& s : {Step{FormChild<QPushButton>(*w, "TimeAdjustWeekPButton"), 604800},
                              Step{FormChild<QPushButton>(*w, "TimeAdjustMinMButton"), -600}}) {
            w->State.TimeOffset = 0;
            QTest::mouseClick(s.button, Qt::LeftButton);
            QCOMPARE(w->State.TimeOffset, s.seconds);
        }
        w->State.TimeOffset = 0;
    }

    // The hover and the click read the map point under the pointer on the
    // map as large as it is: picture column c is longitude c * 360 / W - 180,
    // row r latitude 90 - r * 180 / H. The points are given as fractions of
    // the map, so the same places are pointed at on every screen.
    void mouseOnTheMap_data()
    {
        QTest::addColumn<QPointF>("fraction");
        QTest::newRow("right half, south") << QPointF(1500 / 1600.0, 600 / 800.0);
        QTest::newRow("near the right edge") << QPointF(1590 / 1600.0, 420 / 800.0);
        QTest::newRow("far left, north") << QPointF(40 / 1600.0, 100 / 800.0);
    }
    void mouseOnTheMap()
    {
        QFETCH(QPointF, fraction);
        w->State.OverlaySettings.StarChart = false;
        w->State.OverlaySettings.MapOffset = 0;
        QWidget* map = FormChild<QLabel>(*w, "WorldMap");
        const int mapW = map->width();
        const int mapH = map->height();
        const QPoint picture(int(fraction.x() * mapW), int(fraction.y() * mapH));
        const QRect view(QPoint(0, 0), Scroll()->viewport()->size());
        QVERIFY2(view.contains(map->mapTo(Scroll()->viewport(), picture)),
                 qPrintable("point " + QString("%1,%2").arg(picture.x()).arg(picture.y()) + " in view " + Text(view)));
        // At a fractional scale the platform rounds the pointer to a device
        // pixel, which may move it by one of ours.
        const qreal dpr = map->devicePixelRatioF();
        const bool wholeScale = dpr == qreal(int(dpr));
        const double pixelDeg = wholeScale ? 1e-9 : 1.001 * 360.0 / mapW;
        const int pixel = wholeScale ? 0 : 1;

        const double longitude = picture.x() * 360.0 / mapW - 180.0;
        const double latitude = 90.0 - picture.y() * 180.0 / mapH;
        QTest::mouseMove(map, picture);
        QTRY_VERIFY(w->Map().Hover().Shown);
        QCOMPARE_NEAR(w->Map().Hover().Longitude, longitude, pixelDeg);
        QCOMPARE_NEAR(w->Map().Hover().Latitude, latitude, pixelDeg);
        // The box stands by the pointer in the picture: x as the pointer's
        // window x (map column + 20).
        QCOMPARE_NEAR(w->Map().Hover().X, picture.x() + 20, pixel);

        std::memset(&w->State.DxData, 0, sizeof w->State.DxData);
        QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, picture);
        QVERIFY(w->State.DxValid);
        QCOMPARE_NEAR(w->State.DxData.Longitude, longitude, pixelDeg);
        QCOMPARE_NEAR(w->State.DxData.Latitude, latitude, pixelDeg);
    }
};

HALVORIN_TEST_MAIN(SmallScreenTest)
#include "test_small_screen.moc"
