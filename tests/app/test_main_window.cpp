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
#include "tests/form_child.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"

using testsupport::FormChild;

// Checks one live main window through Qt Test, comparing its widgets, menus and State with fixed
// expectations. Qt runs the private slots in the order they are declared, and calls a slot ending
// in _data first to build the rows for its partner. Tests typically write into State, trigger a
// refresh, timer tick or key press, and read the result from child widgets found by object name.
// The window in w is shared, so changes to State carry over: a slot must set the values it depends
// on and restore what later slots need. Three slots near the end replace the window to begin from
// a new start.
class MainWindowTest : public QObject {
    Q_OBJECT

    testsupport::WindowWithState w;

    // Searches as plain QWidget, so labels, frames and buttons can share one table of samples.
    // Gives null when no child has the name, which the caller has to check.
    QWidget* Find(const QString& name) { return w->findChild<QWidget*>(name); }

private slots:
    void initTestCase() { w = fixture::StartWindow(); }
    // Destroys the window at the end of the run instead of with the test object, because widgets
    // must not outlive the application object.
    void cleanupTestCase() { w.reset(); }

    void titleAndMinimumSize()
    {
        QCOMPARE(w->windowTitle(), QString("Orsel Halvorin v1.05 Feb 28, 2025"));
        QCOMPARE(w->minimumSize(), QSize(1640, 960));
        QCOMPARE(w->size(), QSize(1640, 960));
        // Qt holds a resize within the minimum size, so asking for 800 x 600 has to leave the
        // window at 1640 x 960.
        w->resize(800, 600);
        QCOMPARE(w->size(), QSize(1640, 960));
    }

    // Has to stay ahead of the slots that write to the shared window: later ones change the time
    // offset, the DX record and the overlay settings that make up the start state.
    void startsWithDefaultsAndNoDxStation()
    {
        QVERIFY(w->State.HomeValid);
        QVERIFY(!w->State.DxValid);
        QCOMPARE(w->State.TimeOffset, 0);
        QCOMPARE(w->TimeClock().PlayStep(), 0);
        QVERIFY(!w->TimeClock().Playing());
        QCOMPARE(w->Map().Layout().SkyCalX, 376);
        QVERIFY(w->OverlaysStale());
        QVERIFY(w->RedrawRequested());
        QVERIFY(!w->Map().Hover().Shown);
        QCOMPARE(w->Map().Hover().Rect, QRect(0, 0, 125, 35));
        // Declared before the window that is built on it, so it is destroyed after that window.
        Model startedState;
        MainWindow started(startedState);  // the fixture's window has its clock stopped
        QVERIFY(started.TimeClock().Running());
    }

    void formSamples_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("pointSize");  // -1: the default font
        // A null string means "do not compare", while "" is a real expectation of an empty text.
        // Rect1Frame passes none and skips the text check; HomeAzimuth passes "" and must be
        // blank.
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
        // geometry() is relative to the parent widget, not to the window. That is why HomeSetTime
        // (x from 220) and HomeLatitude (x 180 to 250) can both sit at y 40 without overlapping.
        QCOMPARE(widget->geometry(), geometry);
        if (!text.isNull()) {
            // Reading the text as a property serves labels and buttons alike. A widget that has no
            // such property yields an invalid value, which fails here instead of passing as an
            // empty text.
            const QVariant t = widget->property("text");
            QVERIFY(t.isValid());
            QCOMPARE(t.toString(), text);
        }
        if (!style.isNull())
            QCOMPARE(widget->styleSheet(), style);
        // Rows with -1 skip this check, since the default font differs from one system to another.
        if (pointSize > 0)
            QCOMPARE(widget->font().pointSize(), pointSize);
    }

    void toolButtonsAndIcon()
    {
        QCOMPARE(FormChild<QToolButton>(*w, "ViewModeButton")->arrowType(), Qt::UpArrow);
        QCOMPARE(FormChild<QToolButton>(*w, "TimeAdjustPlayButton")->arrowType(), Qt::RightArrow);
        QCOMPARE(FormChild<QToolButton>(*w, "TimeAdjustPlayButton")->font().family(), QString("Arial"));
        QCOMPARE(FormChild<QToolButton>(*w, "ViewModeButton")->iconSize(), QSize(14, 14));
        QCOMPARE(FormChild<QPushButton>(*w, "SetDateTimeButton")->iconSize(), QSize(24, 24));
        QCOMPARE(FormChild<QWidget>(*w, "centralWidget")->styleSheet(), QString(GradientLightGray));
        // Without tracking, Qt sends mouse moves only while a button is held. The setting belongs
        // to a single widget, so the window and the map label are checked separately.
        QVERIFY(w->hasMouseTracking());
        QVERIFY(FormChild<QLabel>(*w, "WorldMap")->hasMouseTracking());
    }

    // Every time control answers its key, as a click of its button does; the
    // tooltip names the key.
    void keyboard_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The expected offset from real time in seconds: 10 minutes are 600, an hour 3600, a day
        // 86400 and a week 604800.
        QTest::addColumn<int>("offsetS");
        QTest::addColumn<bool>("play");
        // Ctrl with Left or Right steps 10 minutes and with Down or Up a day; adding Shift turns
        // these into an hour and a week.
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
        // Qt matches shortcuts only in the active window, so a key sent before activation could go
        // unanswered.
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // The real-time row starts from an offset other than 0, since its expected result is 0 and
        // would otherwise hold even if the key did nothing.
        w->State.TimeOffset = button == "DateTimeButton" ? 12345 : 0;
        // Stops playback left by an earlier row, so that Playing() below tells what this key did.
        // A failed check returns before the clean-up at the end, which makes this reset necessary.
        w->TimeClock().SetPlaying(false);
        w->TimeClock().SetPlayStep(0);
        // The key goes to the window and not to the button; the button is looked up afterwards
        // only for its tooltip.
        QTest::keyClick(w.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w->State.TimeOffset, offsetS);
        QCOMPARE(w->TimeClock().Playing(), play);
        auto* b = w->findChild<QAbstractButton*>(button);
        QVERIFY(b);
        // Builds the key's portable name from the same numbers that were pressed: Key_Left with
        // Ctrl and Shift gives "Ctrl+Shift+Left", so the tooltip must contain "(Ctrl+Shift+Left)".
        const QString keyText = QKeySequence(key | modifiers).toString();
        QVERIFY2(b->toolTip().contains("(" + keyText + ")"), qPrintable(b->toolTip() + " lacks " + keyText));
        w->TimeClock().SetPlaying(false);
        w->State.TimeOffset = 0;
    }

    // Step keys in quick succession (a held key's repeats) step once each,
    // at once.
    void quickStepKeysStepEach()
    {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->State.TimeOffset = 0;
        // There is deliberately no wait between the presses. Four steps must give 2400 s; one
        // press dropped or merged with its neighbour would give 1800.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(w.get(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(w->State.TimeOffset, 4 * 600);
    }

    // Shown, with every menu and the station control's status in the menu
    // bar, the window keeps its size.
    void shownWindowKeepsItsSize()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->size(), QSize(1640, 960));
        // QMenuBar moves entries that do not fit behind an extension button, so the width it asks
        // for must stay within the window's 1640.
        QVERIFY2(w->menuBar()->sizeHint().width() <= 1640,
                 qPrintable(QString::number(w->menuBar()->sizeHint().width())));
    }

    void viewSwitchKey()
    {
        w->show();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        // Works from the value found instead of assuming a view: the first press must flip it and
        // the second must flip it back, which also leaves the setting as it was.
        const bool before = w->State.OverlaySettings.StarChart;
        QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(bool(w->State.OverlaySettings.StarChart), !before);
        QTest::qWait(120);
        QTest::keyClick(w.get(), Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(bool(w->State.OverlaySettings.StarChart), before);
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
        // Separators count as actions too and would add an empty text to the list, so the
        // comparison below also fixes that there are none among these entries.
        for (QAction* a : top[0]->menu()->actions())
            configure << a->text();
        // The program's own entries in their order, then the station control's.
        QCOMPARE(configure,
                 QStringList({"Home Station", "DX Station", "Favorites", "Sources", "Overlays", "Station Control"}));
        QStringList titles;
        // The ampersands are removed so that the search for "Control" does not depend on which
        // letter carries the Alt key.
        for (QAction* a : top)
            titles << QString(a->text()).remove(QLatin1Char('&'));
        // indexOf gives -1 for a missing title, so "> 0" demands both that the menu exists and
        // that it is not the first; the second half keeps it from being the last.
        QVERIFY2(titles.indexOf("Control") > 0 && titles.indexOf("Control") < titles.size() - 1,
                 qPrintable(titles.join(", ")));
        QVERIFY(FormChild<QAction>(*w, "actionTrack")->isCheckable());
        QStringList favorites;
        // Compared by object name, in menu order, so that a changed caption does not disturb this
        // check; one caption is checked on its own below.
        for (QAction* a : FormChild<QMenu>(*w, "menuFavorites")->actions())
            favorites << a->objectName();
        QCOMPARE(favorites,
                 QStringList({"actionEme50M", "actionEme144M", "actionEme432M", "actionEme900M", "actionEme1296M",
                              "actionEme2304M", "actionEme3400M", "actionEme5760M", "actionEme10G", "actionEme47G",
                              "actionFavorites"}));
        QCOMPARE(FormChild<QAction>(*w, "actionEme10G")->text(), QString("10Ghz EME"));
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
        // 23 is the highest source with a name of its own, so 24 is the first number past the end.
        // Both it and a negative number must show the Moon.
        QTest::newRow("out of range high") << 24 << "MOON";
        QTest::newRow("out of range low") << -3 << "MOON";
    }
    void updateDisplaySourceNames()
    {
        QFETCH(int, source);
        QFETCH(QString, shown);
        const int saved = w->State.HomeData.TrackingSource;
        w->State.HomeData.TrackingSource = source;
        w->UpdateDisplay();
        // Restored before the comparison, because a failing QCOMPARE leaves the slot at once. The
        // button keeps its text, as nothing refreshes it in between.
        w->State.HomeData.TrackingSource = saved;
        QCOMPARE(FormChild<QPushButton>(*w, "SourceButton")->text(), shown);
    }

    void updateDisplayNumbers_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<QString>("frequencyText");
        QTest::addColumn<QString>("latitudeText");
        QTest::addColumn<QString>("longitudeText");
        // The frequency has two decimals and is padded on the left to seven characters: 144.1
        // becomes " 144.10" and 50.2 becomes "  50.20". A longer number such as 47088.00 is shown
        // in full.
        QTest::newRow("1296") << 1296.0 << 0.0 << 0.0 << "1296.00 Mhz"
                              << "0.00"
                              << "0.00";
        QTest::newRow("144 south west") << 144.1 << -33.8688 << -151.2093 << " 144.10 Mhz"
                                        << "-33.87"
                                        << "-151.21";
        QTest::newRow("47 GHz") << 47088.0 << 89.999 << 179.994 << "47088.00 Mhz"
                                << "90.00"
                                << "179.99";
        // -0.004 rounds to zero and must lose its sign, while -0.006 rounds to -0.01 and must keep
        // it.
        QTest::newRow("small negative") << 50.2 << -0.004 << -0.006 << "  50.20 Mhz"
                                        << "0.00"
                                        << "-0.01";  // never "-0.00"
    }
    void updateDisplayNumbers()
    {
        QFETCH(double, frequency);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        const HomeRecord saved = w->State.HomeData;
        w->State.HomeData.Frequency = frequency;
        w->State.HomeData.Latitude = latitude;
        w->State.HomeData.Longitude = longitude;
        // The DX texts are refreshed only while the DX station has a grid. The grid need not agree
        // with the position: the rows expect the latitude and longitude fields themselves, not
        // values worked out from the grid.
        CopyField(w->State.DxData.Grid, GridBytes, "QF56od");
        w->State.DxData.Latitude = latitude;
        w->State.DxData.Longitude = longitude;
        w->UpdateDisplay();
        // Put back before the checks, so that a failing row does not pass its numbers on to the
        // next. The buttons still hold the texts of the refresh above.
        w->State.HomeData = saved;
        QTEST(FormChild<QPushButton>(*w, "SetFrequencyButton")->text(), "frequencyText");
        QTEST(FormChild<QPushButton>(*w, "HomeLatitude")->text(), "latitudeText");
        QTEST(FormChild<QPushButton>(*w, "HomeLongitude")->text(), "longitudeText");
        QTEST(FormChild<QPushButton>(*w, "DxLatitude")->text(), "latitudeText");
        QTEST(FormChild<QPushButton>(*w, "DxLongitude")->text(), "longitudeText");
        QVERIFY(w->State.DxValid);
        // Empties the DX record, and the refresh after it lets the window see that there is no DX
        // station any more, so that later slots do not inherit this one.
        std::memset(&w->State.DxData, 0, sizeof w->State.DxData);
        w->UpdateDisplay();
    }

    void emptyCallsignsLeaveTheButtons()
    {
        // Marker texts written straight to the buttons: if the refresh touched them for an empty
        // callsign, OLD1 and OLD2 would be gone.
        FormChild<QPushButton>(*w, "HomeCallsign")->setText("OLD1");
        FormChild<QPushButton>(*w, "DxCallsign")->setText("OLD2");
        w->State.HomeData.Callsign[0] = '\0';
        w->State.DxData.Callsign[0] = '\0';
        w->UpdateDisplay();
        QCOMPARE(FormChild<QPushButton>(*w, "HomeCallsign")->text(), QString("OLD1"));
        QCOMPARE(FormChild<QPushButton>(*w, "DxCallsign")->text(), QString("OLD2"));
        CopyField(w->State.HomeData.Callsign, CallsignBytes, "W1AW");
        CopyField(w->State.DxData.Callsign, CallsignBytes, "VK2ZAB");
        w->UpdateDisplay();
        QCOMPARE(FormChild<QPushButton>(*w, "HomeCallsign")->text(), QString("W1AW"));
        QCOMPARE(FormChild<QPushButton>(*w, "DxCallsign")->text(), QString("VK2ZAB"));
        // Clears the records again for the slots that follow. The buttons go on showing W1AW and
        // VK2ZAB, since an empty callsign leaves them alone.
        w->State.HomeData.Callsign[0] = '\0';
        w->State.DxData.Callsign[0] = '\0';
    }

    void clearingTheDxGridKeepsTheOldTexts()
    {
        CopyField(w->State.DxData.Grid, GridBytes, "FN42kl");
        w->State.DxData.Latitude = 42.479;
        w->State.DxData.Longitude = -71.126;
        w->UpdateDisplay();
        QVERIFY(w->State.DxValid);
        QCOMPARE(FormChild<QPushButton>(*w, "DxGrid")->text(), QString("FN42kl"));
        w->State.DxData.Grid[0] = '\0';
        // Changed along with the grid to make a rewrite visible: a refresh that still wrote the
        // position would show 10.00 instead of the earlier 42.48.
        w->State.DxData.Latitude = 10;
        w->UpdateDisplay();
        QVERIFY(!w->State.DxValid);
        QCOMPARE(FormChild<QPushButton>(*w, "DxGrid")->text(), QString("FN42kl"));
        QCOMPARE(FormChild<QPushButton>(*w, "DxLatitude")->text(), QString("42.48"));
        QCOMPARE(FormChild<QPushButton>(*w, "DxLongitude")->text(), QString("-71.13"));
    }

    // An empty home grid never clears HomeValid in the refresh.
    void emptyHomeGridDoesNotClearHomeValid()
    {
        const HomeRecord saved = w->State.HomeData;
        // Set by hand because only the refresh is tested here. At start an empty grid does mean no
        // home station, as emptyGridInTheFile checks.
        w->State.HomeValid = true;
        w->State.HomeData.Grid[0] = '\0';
        w->UpdateDisplay();
        QVERIFY(w->State.HomeValid);
        w->State.HomeData = saved;
    }

    void nothingIsSavedByRunning()
    {
        // The fixture's clock is stopped, so the ticks are made by calling the handler directly,
        // which also avoids waiting for them.
        for (int i = 0; i < 300; ++i)
            w->TimerEvent();
        // The window is destroyed before the file is looked for, so that a write made on closing
        // would be noticed as well.
        w.reset();
        QVERIFY(!QFile::exists(SettingsFilePath()));
        w = testsupport::MakeWindowWithState();
        // This window does not come from fixture::StartWindow, so its clock has to be stopped here
        // to keep ticks from interfering with the next tests.
        w->TimeClock().Stop();
    }

    // A file with an empty grid: no home station, panels empty, home Doppler
    // blank, while the tracked source is still computed for the stored place.
    void emptyGridInTheFile()
    {
        // Destroys the old window first. The assignment alone would build the new window while the
        // old one still existed.
        w.reset();
        w = fixture::StartWindow("[HOME_DATA]\nGrid=\nLatitude=45.5\nLongitude=-73.5\n");
        // Once the window has started the file has served its purpose; left in place, it could
        // affect a later start.
        fixture::RemoveSettingsFile();
        QVERIFY(!w->State.HomeValid);
        QCOMPARE(w->State.HomeData.Latitude, 45.5);
        w->TimerEvent();
        QCOMPARE(FormChild<QPushButton>(*w, "HomeGrid")->text(), QString());
        QCOMPARE(FormChild<QPushButton>(*w, "HomeLatitude")->text(), QString());
        // The blank Doppler is a single space, unlike the grid and latitude above, which are truly
        // empty.
        QCOMPARE(FormChild<QPushButton>(*w, "HomeDoppler")->text(), QString(" "));
        QVERIFY(!FormChild<QPushButton>(*w, "HomeAzimuth")->text().isEmpty());
        QVERIFY(w->State.HomeSources[SourceId::Moon].Computed);
    }

    // The planets are computed only while their icon is wanted; the Moon,
    // the Sun and the radio sources always are.
    void planetsFollowTheirOptions_data()
    {
        QTest::addColumn<SourceId>("planet");
        QTest::newRow("Mercury") << SourceId::Mercury;
        QTest::newRow("Venus") << SourceId::Venus;
        QTest::newRow("Mars") << SourceId::Mars;
        QTest::newRow("Jupiter") << SourceId::Jupiter;
        QTest::newRow("Saturn") << SourceId::Saturn;
        QTest::newRow("Uranus") << SourceId::Uranus;
        QTest::newRow("Neptune") << SourceId::Neptune;
        QTest::newRow("Pluto") << SourceId::Pluto;
    }
    void planetsFollowTheirOptions()
    {
        QFETCH(SourceId, planet);
        const OverlayRecord saved = w->State.OverlaySettings;
        // Indexed by SourceId, so the order of the entries matters. The first two are null for the
        // Moon and the Sun, and the places after Pluto are left null for the radio sources; null
        // means that no option controls the source. The pointers lead into the live settings,
        // hence the saved copy above.
        const BySource<bool*> options = {
            {nullptr, nullptr, &w->State.OverlaySettings.Mercury, &w->State.OverlaySettings.Venus,
             &w->State.OverlaySettings.Mars, &w->State.OverlaySettings.Jupiter, &w->State.OverlaySettings.Saturn,
             &w->State.OverlaySettings.Uranus, &w->State.OverlaySettings.Neptune, &w->State.OverlaySettings.Pluto}};
        for (bool on : {false, true}) {
            // The other planets get the opposite setting, so an option wired to the wrong planet
            // shows up. In the Mars row the first pass has Mars off and the rest on, the second
            // Mars on and the rest off.
            for (SourceId p : SourceIds(SourceId::Mercury, SourceId::Pluto))
                *options[p] = p == planet ? on : !on;
            // Clears the Computed marks of the previous pass, which would otherwise make a skipped
            // planet look computed.
            std::memset(&w->State.HomeSources, 0, sizeof w->State.HomeSources);
            // Set explicitly, since emptyGridInTheFile runs earlier and leaves the shared window
            // without a valid home station.
            w->State.HomeValid = true;
            w->RecalculateSources();
            for (SourceId id : SourceIds(SourceId::Moon, SourceId::Pictor)) {
                const bool isPlanet = options[id] != nullptr;
                const bool expected = !isPlanet || *options[id];
                // The message is printed only on failure, so it names the opposite of what was
                // expected: "not computed" when the source should have been computed.
                QVERIFY2(w->State.HomeSources[id].Computed == expected,
                         qPrintable(QString("%1 %2 with %3 %4")
                                        .arg(SourceTableNames[id])
                                        .arg(expected ? "not computed" : "computed")
                                        .arg(SourceTableNames[planet])
                                        .arg(on ? "on, the other planets off" : "off, the other planets on")));
            }
        }
        w->State.OverlaySettings = saved;
    }

    // OK in the overlays dialog rebuilds the base map and the view from it:
    // grid lines switched on show at once.
    void overlaysOkRebuildsTheBaseMap()
    {
        const OverlayRecord saved = w->State.OverlaySettings;
        std::memset(&w->State.OverlaySettings, 0,
                    sizeof w->State.OverlaySettings);  // the base map alone on the screen overlay
        // Redraws with every option cleared, so that lines from earlier settings are not left in
        // the pictures when the pixel is sampled.
        w->Map().DrawMapOverlay();
        w->TimeAdjusted();
        // Eighteen bands of 10 degrees cover the map from pole to pole, and nine of them down from
        // the top is latitude 0. On a picture 800 pixels high that is row 400.
        const int y = static_cast<int>(9 * w->Map().Pictures().BaseMap.height() / 18.0);  // the equator
        // Makes sure the pixel is not light gray beforehand; otherwise the match after the dialog
        // would prove nothing.
        QVERIFY(QColor(w->Map().Pictures().BaseMap.toImage().pixel(300, y)) != QColor(Qt::lightGray));
        // Set up before SetOverlays is called, because that call does not return until the dialog
        // closes; this callback ticks the box and accepts while it is open.
        testsupport::WhenModal([](QDialog* d) {
            auto* box = d->findChild<QAbstractButton*>("LatitudeGridlinesCheckbox");
            QVERIFY(box);
            QVERIFY(!box->isChecked());
            box->click();
            d->accept();
        });
        QVERIFY(w->SetOverlays());
        fixture::RemoveSettingsFile();
        QVERIFY(w->State.OverlaySettings.LatitudeGridlines);
        // name() gives the colour as #rrggbb, which keeps transparency out of the comparison and
        // makes a failure readable.
        QCOMPARE(QColor(w->Map().Pictures().BaseMap.toImage().pixel(300, y)).name(), QColor(Qt::lightGray).name());
        QCOMPARE(QColor(w->Map().Pictures().ScreenOverlay.toImage().pixel(300, y)).name(),
                 QColor(Qt::lightGray).name());
        // Only the settings return; the pictures still hold the grid line. The next slot starts a
        // new window, so they are not redrawn here.
        w->State.OverlaySettings = saved;
    }

    // A hand-edited tracking source outside the table runs as the Moon.
    void outOfRangeTrackingSourceRunsAsMoon()
    {
        w.reset();
        w = fixture::StartWindow("[HOME_DATA]\nTrackingSource=4000\n");
        fixture::RemoveSettingsFile();
        // The record keeps 4000 as read. The Moon is substituted where the number is used, so the
        // user's entry is not altered by loading it.
        QCOMPARE(w->State.HomeData.TrackingSource, 4000);
        w->TimerEvent();
        QCOMPARE(FormChild<QPushButton>(*w, "SourceButton")->text(), QString("MOON"));
        // A distance in kilometres shows that the calculation, and not just the name on the
        // button, has fallen back to the Moon.
        QVERIFY(FormChild<QPushButton>(*w, "Distance")->text().endsWith(" km"));
    }
};

// The test class has Q_OBJECT inside a .cpp file, so the moc output must be included after it;
// without that the class's meta-object code would be missing at link time.
HALVORIN_TEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
