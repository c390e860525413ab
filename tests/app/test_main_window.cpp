// SPDX-License-Identifier: GPL-3.0-or-later
// The main window at start: title, size, the form, the start-up styles, the
// panels that UpdateDisplay writes, and that starting writes no settings.

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <cstring>
#include <memory>

#include "app/styles.h"
#include "tests/app/window_fixture.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"
#include "tests/window_probe.h"

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> w;

    QWidget* Find(const QString& name) { return w->findChild<QWidget*>(name); }

private slots:
    void initTestCase() { w = fixture::StartWindow(); }
    void cleanupTestCase() { w.reset(); }

    void titleAndMinimumSize()
    {
        QCOMPARE(w->windowTitle(), QString("Orsel Halvorin v1.05 Feb 28, 2025"));
        QCOMPARE(w->minimumSize(), QSize(1640, 960));
        QCOMPARE(w->size(), QSize(1640, 960));
        w->resize(800, 600);
        QCOMPARE(w->size(), QSize(1640, 960));
    }

    void startsWithDefaultsAndNoDxStation()
    {
        QVERIFY(HomeValid);
        QVERIFY(!DxValid);
        QCOMPARE(TimeOffset, 0);
        QCOMPARE(Inside(w).TimeClock.PlayStep(), 0);
        QVERIFY(!Inside(w).TimeClock.Playing());
        QCOMPARE(Inside(w).SkyCalX, 376);
        QVERIFY(Inside(w).OverlaysDirty);
        QVERIFY(Inside(w).RedrawPending);
        QVERIFY(!Inside(w).HoverShown);
        QCOMPARE(Inside(w).HoverRect, QRect(0, 0, 125, 35));
        MainWindow started;  // the fixture's window has its clock stopped
        QVERIFY(Inside(started).TimeClock.Running());
    }

    void formSamples_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("pointSize");  // -1: the default font
        const QString none;
        QTest::newRow("WorldMap") << "WorldMap" << QRect(20, 0, 1600, 800) << "" << none << 14;
        QTest::newRow("LongitudeFrame") << "LongitudeFrame" << QRect(0, 800, 1650, 20) << "" << PlainBlack << -1;
        QTest::newRow("LatitudeFrameR") << "LatitudeFrameR" << QRect(1620, 0, 20, 800) << "" << PlainBlack << -1;
        QTest::newRow("Rect1Frame") << "Rect1Frame" << QRect(10, 824, 431, 111) << none << GradientLightGray << -1;
        QTest::newRow("Rect4Frame") << "Rect4Frame" << QRect(1350, 824, 281, 111) << none << GradientLightGray << -1;
        QTest::newRow("SourceButton") << "SourceButton" << QRect(90, 0, 251, 31) << "MOON" << GradientBlue << 12;
        QTest::newRow("AzimuthLabel") << "AzimuthLabel" << QRect(0, 0, 81, 31) << "Azimuth" << GradientGreen << 8;
        QTest::newRow("HomeAzimuth") << "HomeAzimuth" << QRect(0, 40, 81, 31) << "" << GradientGreen << 10;
        QTest::newRow("HomeSetTime") << "HomeSetTime" << QRect(220, 40, 121, 31) << "Set" << GradientGreen << 8;
        QTest::newRow("DxRiseTime") << "DxRiseTime" << QRect(90, 80, 121, 31) << "Rise" << GradientRed << 8;
        QTest::newRow("HomeGrid") << "HomeGrid" << QRect(90, 40, 81, 31) << "JJ00aa" << GradientGreen << 8;
        QTest::newRow("HomeLatitude") << "HomeLatitude" << QRect(180, 40, 71, 31) << "0.00" << GradientGreen << 8;
        QTest::newRow("MutualDopplerLabel")
            << "MutualDopplerLabel" << QRect(420, 0, 71, 31) << "Mutual" << GradientGreen << 8;
        QTest::newRow("DxGrid") << "DxGrid" << QRect(90, 80, 81, 31) << "" << GradientBlue << 8;
        QTest::newRow("DxLongitude") << "DxLongitude" << QRect(260, 80, 71, 31) << "" << GradientRed << 8;
        QTest::newRow("DegradationLabel")
            << "DegradationLabel" << QRect(160, 0, 71, 31) << "Degrad" << GradientGreen << 8;
        QTest::newRow("DxSkyTemp") << "DxSkyTemp" << QRect(80, 80, 71, 31) << "" << GradientRed << 8;
        QTest::newRow("SetFrequencyButton")
            << "SetFrequencyButton" << QRect(240, 80, 151, 31) << "1296.00 Mhz" << GradientBlue << -1;
        QTest::newRow("SetDateTimeButton") << "SetDateTimeButton" << QRect(0, 0, 31, 31) << "" << GradientGray << 7;
        QTest::newRow("ViewModeButton") << "ViewModeButton" << QRect(40, 0, 31, 31) << "..." << GradientGray << 8;
        QTest::newRow("DateTimeButton") << "DateTimeButton" << QRect(80, 0, 161, 31) << "" << GradientGray << 8;
        QTest::newRow("TimeAdjustDayMButton")
            << "TimeAdjustDayMButton" << QRect(146, 40, 61, 31) << "-Day" << GradientGray << 8;
        QTest::newRow("TimeAdjustMinPButton")
            << "TimeAdjustMinPButton" << QRect(0, 80, 61, 31) << "+10 min" << GradientGray << 8;
    }
    void formSamples()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, text);
        QFETCH(QString, style);
        QFETCH(int, pointSize);
        QWidget* widget = Find(name);
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->geometry(), geometry);
        if (!text.isNull()) {
            const QVariant t = widget->property("text");
            QVERIFY(t.isValid());
            QCOMPARE(t.toString(), text);
        }
        if (!style.isNull())
            QCOMPARE(widget->styleSheet(), style);
        if (pointSize > 0)
            QCOMPARE(widget->font().pointSize(), pointSize);
    }

    void toolButtonsAndIcon()
    {
        QCOMPARE(Inside(w).ui->ViewModeButton->arrowType(), Qt::UpArrow);
        QCOMPARE(Inside(w).ui->TimeAdjustPlayButton->arrowType(), Qt::RightArrow);
        QCOMPARE(Inside(w).ui->TimeAdjustPlayButton->font().family(), QString("Arial"));
        QCOMPARE(Inside(w).ui->ViewModeButton->iconSize(), QSize(14, 14));
        QCOMPARE(Inside(w).ui->SetDateTimeButton->iconSize(), QSize(24, 24));
        QCOMPARE(Inside(w).ui->centralWidget->styleSheet(), QString(GradientLightGray));
        QVERIFY(w->hasMouseTracking());
        QVERIFY(Inside(w).ui->WorldMap->hasMouseTracking());
    }

    // Every time control answers its key, as a press of its button does; the
    // tooltip names the key.
    void keyboard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("offsetS");
        QTest::addColumn<bool>("play");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("-10 min") << "TimeAdjustMinMButton" << int(Qt::Key_Left) << ctrl << -600 << false;
        QTest::newRow("+10 min") << "TimeAdjustMinPButton" << int(Qt::Key_Right) << ctrl << 600 << false;
        QTest::newRow("-Hour") << "TimeAdjustHourMButton" << int(Qt::Key_Left) << ctrlShift << -3600 << false;
        QTest::newRow("+Hour") << "TimeAdjustHourPButton" << int(Qt::Key_Right) << ctrlShift << 3600 << false;
        QTest::newRow("-Day") << "TimeAdjustDayMButton" << int(Qt::Key_Down) << ctrl << -86400 << false;
        QTest::newRow("+Day") << "TimeAdjustDayPButton" << int(Qt::Key_Up) << ctrl << 86400 << false;
        QTest::newRow("-Week") << "TimeAdjustWeekMButton" << int(Qt::Key_Down) << ctrlShift << -604800 << false;
        QTest::newRow("+Week") << "TimeAdjustWeekPButton" << int(Qt::Key_Up) << ctrlShift << 604800 << false;
        QTest::newRow("play") << "TimeAdjustPlayButton" << int(Qt::Key_P) << ctrl << 0 << true;
        QTest::newRow("real time") << "DateTimeButton" << int(Qt::Key_Home) << ctrl << 0 << false;
    }
    void keyboard()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, offsetS);
        QFETCH(bool, play);
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        TimeOffset = button == "DateTimeButton" ? 12345 : 0;
        Inside(w).TimeClock.SetPlaying(false);
        Inside(w).TimeClock.SetPlayStep(0);
        QTest::keyClick(w.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(TimeOffset, offsetS);
        QCOMPARE(Inside(w).TimeClock.Playing(), play);
        auto* b = w->findChild<QAbstractButton*>(button);
        QVERIFY(b);
        const QString keyText = QKeySequence(key | modifiers).toString();
        QVERIFY2(b->toolTip().contains("(" + keyText + ")"), qPrintable(b->toolTip() + " lacks " + keyText));
        Inside(w).TimeClock.SetPlaying(false);
        TimeOffset = 0;
        QTest::qWait(120);  // the button's animated click lets go
    }

    // Shown, with every menu and the station control's status in the menu
    // bar, the window keeps its size.
    void shownWindowKeepsItsSize()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->size(), QSize(1640, 960));
        QVERIFY2(w->menuBar()->sizeHint().width() <= 1640,
                 qPrintable(QString::number(w->menuBar()->sizeHint().width())));
    }

    void viewSwitchKey()
    {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        const bool before = OverlaySettings.StarChart;
        QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(bool(OverlaySettings.StarChart), !before);
        QTest::qWait(120);
        QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(bool(OverlaySettings.StarChart), before);
    }

    void menus()
    {
        const QList<QAction*> top = w->menuBar()->actions();
        // Configure first and Help last; menus added later sit between them.
        // Shown as "Configure" and "Help"; the ampersands give Alt+C and Alt+H.
        QVERIFY(top.size() >= 2);
        QCOMPARE(top.first()->text(), QString("&Configure"));
        QCOMPARE(top.last()->text(), QString("&Help"));
        QStringList configure;
        for (QAction* a : top[0]->menu()->actions())
            configure << a->text();
        // The program's own entries in their order, then the station control's.
        QCOMPARE(configure,
                 QStringList({"Home Station", "DX Station", "Favorites", "Sources", "Overlays", "Station Control"}));
        QStringList titles;
        for (QAction* a : top)
            titles << QString(a->text()).remove(QLatin1Char('&'));
        QVERIFY2(titles.indexOf("Control") > 0 && titles.indexOf("Control") < titles.size() - 1,
                 qPrintable(titles.join(", ")));
        QVERIFY(Inside(w).ui->actionTrack->isCheckable());
        QStringList favorites;
        for (QAction* a : Inside(w).ui->menuFavorites->actions())
            favorites << a->objectName();
        QCOMPARE(favorites,
                 QStringList({"actionEme50M", "actionEme144M", "actionEme432M", "actionEme900M", "actionEme1296M",
                              "actionEme2304M", "actionEme3400M", "actionEme5760M", "actionEme10G", "actionEme47G",
                              "actionFavorites"}));
        QCOMPARE(Inside(w).ui->actionEme10G->text(), QString("10Ghz EME"));
        QCOMPARE(top.last()->menu()->actions().value(0)->text(), QString("About"));
    }

    void updateDisplaySourceNames_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Moon") << 0 << "MOON";
        QTest::newRow("Sagittarius") << 10 << "SAGITTARIUS";
        QTest::newRow("M17") << 17 << "M17";
        QTest::newRow("Perseus A") << 18 << "PERSEUS A";
        QTest::newRow("User Az/El") << 22 << "USER AZ/EL";
        QTest::newRow("User RA/Dec") << 23 << "USER RA/DEC";
        QTest::newRow("out of range high") << 24 << "MOON";
        QTest::newRow("out of range low") << -3 << "MOON";
    }
    void updateDisplaySourceNames()
    {
        QFETCH(int, source);
        QFETCH(QString, shown);
        const int saved = HomeData.TrackingSource;
        HomeData.TrackingSource = source;
        w->UpdateDisplay();
        HomeData.TrackingSource = saved;
        QCOMPARE(Inside(w).ui->SourceButton->text(), shown);
    }

    void updateDisplayNumbers_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("frequencyText");
        QTest::addColumn<QString>("latitudeText");
        QTest::addColumn<QString>("longitudeText");
        QTest::newRow("1296") << 1296.0 << 0.0 << 0.0 << "1296.00 Mhz"
                              << "0.00"
                              << "0.00";
        QTest::newRow("144 south west") << 144.1 << -33.8688 << -151.2093 << " 144.10 Mhz"
                                        << "-33.87"
                                        << "-151.21";
        QTest::newRow("47 GHz") << 47088.0 << 89.999 << 179.994 << "47088.00 Mhz"
                                << "90.00"
                                << "179.99";
        QTest::newRow("small negative") << 50.2 << -0.004 << -0.006 << "  50.20 Mhz"
                                        << "0.00"
                                        << "-0.01";  // never "-0.00"
    }
    void updateDisplayNumbers()
    {
        QFETCH(double, frequency);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const HomeRecord saved = HomeData;
        HomeData.Frequency = frequency;
        HomeData.Latitude = latitude;
        HomeData.Longitude = longitude;
        CopyField(DxData.Grid, GridBytes, "QF56od");
        DxData.Latitude = latitude;
        DxData.Longitude = longitude;
        w->UpdateDisplay();
        HomeData = saved;
        QTEST(Inside(w).ui->SetFrequencyButton->text(), "frequencyText");
        QTEST(Inside(w).ui->HomeLatitude->text(), "latitudeText");
        QTEST(Inside(w).ui->HomeLongitude->text(), "longitudeText");
        QTEST(Inside(w).ui->DxLatitude->text(), "latitudeText");
        QTEST(Inside(w).ui->DxLongitude->text(), "longitudeText");
        QVERIFY(DxValid);
        std::memset(&DxData, 0, sizeof DxData);
        w->UpdateDisplay();
    }

    void emptyCallsignsLeaveTheButtons()
    {
        Inside(w).ui->HomeCallsign->setText("OLD1");
        Inside(w).ui->DxCallsign->setText("OLD2");
        HomeData.Callsign[0] = '\0';
        DxData.Callsign[0] = '\0';
        w->UpdateDisplay();
        QCOMPARE(Inside(w).ui->HomeCallsign->text(), QString("OLD1"));
        QCOMPARE(Inside(w).ui->DxCallsign->text(), QString("OLD2"));
        CopyField(HomeData.Callsign, CallsignBytes, "W1AW");
        CopyField(DxData.Callsign, CallsignBytes, "VK2ZAB");
        w->UpdateDisplay();
        QCOMPARE(Inside(w).ui->HomeCallsign->text(), QString("W1AW"));
        QCOMPARE(Inside(w).ui->DxCallsign->text(), QString("VK2ZAB"));
        HomeData.Callsign[0] = '\0';
        DxData.Callsign[0] = '\0';
    }

    void clearingTheDxGridKeepsTheOldTexts()
    {
        CopyField(DxData.Grid, GridBytes, "FN42kl");
        DxData.Latitude = 42.479;
        DxData.Longitude = -71.126;
        w->UpdateDisplay();
        QVERIFY(DxValid);
        QCOMPARE(Inside(w).ui->DxGrid->text(), QString("FN42kl"));
        DxData.Grid[0] = '\0';
        DxData.Latitude = 10;
        w->UpdateDisplay();
        QVERIFY(!DxValid);
        QCOMPARE(Inside(w).ui->DxGrid->text(), QString("FN42kl"));
        QCOMPARE(Inside(w).ui->DxLatitude->text(), QString("42.48"));
        QCOMPARE(Inside(w).ui->DxLongitude->text(), QString("-71.13"));
    }

    // An empty home grid never clears HomeValid in the refresh.
    void emptyHomeGridDoesNotClearHomeValid()
    {
        const HomeRecord saved = HomeData;
        HomeValid = true;
        HomeData.Grid[0] = '\0';
        w->UpdateDisplay();
        QVERIFY(HomeValid);
        HomeData = saved;
    }

    void nothingIsSavedByRunning()
    {
        for (int i = 0; i < 300; ++i)
            w->TimerEvent();
        w.reset();
        QVERIFY(!QFile::exists(AppDataDir() + SettingsFile));
        w = std::make_unique<MainWindow>();
        Inside(w).TimeClock.Stop();
    }

    // A file with an empty grid: no home station, panels empty, home Doppler
    // blank, while the tracked source is still computed for the stored place.
    void emptyGridInTheFile()
    {
        w.reset();
        w = fixture::StartWindow("[HOME_DATA]\nGrid=\nLatitude=45.5\nLongitude=-73.5\n");
        fixture::RemoveSettingsFile();
        QVERIFY(!HomeValid);
        QCOMPARE(HomeData.Latitude, 45.5);
        w->TimerEvent();
        QCOMPARE(Inside(w).ui->HomeGrid->text(), QString());
        QCOMPARE(Inside(w).ui->HomeLatitude->text(), QString());
        QCOMPARE(Inside(w).ui->HomeDoppler->text(), QString(" "));
        QVERIFY(!Inside(w).ui->HomeAzimuth->text().isEmpty());
        QVERIFY(HomeSources[Moon].Computed);
    }

    // The planets are computed only while their icon is wanted; the Moon,
    // the Sun and the radio sources always are.
    void planetsFollowTheirOptions_data()
    {
        QTest::addColumn<int>("planet");
        QTest::newRow("Mercury") << int(Mercury);
        QTest::newRow("Venus") << int(Venus);
        QTest::newRow("Mars") << int(Mars);
        QTest::newRow("Jupiter") << int(Jupiter);
        QTest::newRow("Saturn") << int(Saturn);
        QTest::newRow("Uranus") << int(Uranus);
        QTest::newRow("Neptune") << int(Neptune);
        QTest::newRow("Pluto") << int(Pluto);
    }
    void planetsFollowTheirOptions()
    {
        QFETCH(int, planet);
        const OverlayRecord saved = OverlaySettings;
        bool* const options[SourceCount] = {nullptr,
                                            nullptr,
                                            &OverlaySettings.Mercury,
                                            &OverlaySettings.Venus,
                                            &OverlaySettings.Mars,
                                            &OverlaySettings.Jupiter,
                                            &OverlaySettings.Saturn,
                                            &OverlaySettings.Uranus,
                                            &OverlaySettings.Neptune,
                                            &OverlaySettings.Pluto};
        for (bool on : {false, true}) {
            for (int p = Mercury; p <= Pluto; ++p)
                *options[p] = p == planet ? on : !on;
            std::memset(HomeSources, 0, sizeof HomeSources);
            HomeValid = true;
            w->RecalculateSources();
            for (int id = Moon; id < UserAzEl; ++id) {
                const bool isPlanet = id >= Mercury && id <= Pluto;
                const bool expected = !isPlanet || *options[id];
                QVERIFY2(HomeSources[id].Computed == expected,
                         qPrintable(QString("%1 %2 with %3 %4")
                                        .arg(SourceTableNames[id])
                                        .arg(expected ? "not computed" : "computed")
                                        .arg(SourceTableNames[planet])
                                        .arg(on ? "on, the other planets off" : "off, the other planets on")));
            }
        }
        OverlaySettings = saved;
    }

    // OK in the overlays dialog rebuilds the base map and the view from it:
    // grid lines switched on show at once.
    void overlaysOkRebuildsTheBaseMap()
    {
        const OverlayRecord saved = OverlaySettings;
        std::memset(&OverlaySettings, 0, sizeof OverlaySettings);  // the base map alone on the screen overlay
        w->DrawMapOverlay();
        w->TimeAdjusted();
        const int y = static_cast<int>(9 * Inside(w).BaseMap.height() / 18.0);  // the equator
        QVERIFY(QColor(Inside(w).BaseMap.toImage().pixel(300, y)) != QColor(Qt::lightGray));
        testsupport::WhenModal([](QDialog* d) {
            auto* box = d->findChild<QAbstractButton*>("LatitudeGridlinesCheckbox");
            QVERIFY(box);
            QVERIFY(!box->isChecked());
            box->click();
            d->accept();
        });
        QVERIFY(w->SetOverlays());
        fixture::RemoveSettingsFile();
        QVERIFY(OverlaySettings.LatitudeGridlines);
        QCOMPARE(QColor(Inside(w).BaseMap.toImage().pixel(300, y)).name(), QColor(Qt::lightGray).name());
        QCOMPARE(QColor(Inside(w).ScreenOverlay.toImage().pixel(300, y)).name(), QColor(Qt::lightGray).name());
        OverlaySettings = saved;
    }

    // A hand-edited tracking source outside the table runs as the Moon.
    void outOfRangeTrackingSourceRunsAsMoon()
    {
        w.reset();
        w = fixture::StartWindow("[HOME_DATA]\nTrackingSource=4000\n");
        fixture::RemoveSettingsFile();
        QCOMPARE(HomeData.TrackingSource, 4000);
        w->TimerEvent();
        QCOMPARE(Inside(w).ui->SourceButton->text(), QString("MOON"));
        QVERIFY(Inside(w).ui->Distance->text().endsWith(" km"));
    }
};

HALVORIN_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
