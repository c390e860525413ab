// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program under bad inputs: a main window built in a chosen working
// folder over a chosen data folder, driven the way the event loop drives it,
// and the checks that it is still running and showing its defaults.

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "tests/modal_dialog.h"

#include "app/mainwindow.h"
#include "map/map_view.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/window_with_state.h"

namespace program {

// The folder the test was started in: it holds the real pixmaps/.
inline QString SourceFolder()
{
    static const QString folder = QDir::currentPath();
    return folder;
}

// A fresh home folder for one case, so no case sees another's settings file
// (Qt keeps parsed settings files per path for the whole process). HOME is
// put back when it goes.
class ScratchHome {
public:
    ScratchHome()
        : Previous(qgetenv("HOME"))
    {
        qputenv("HOME", Dir.path().toLocal8Bit());
        QDir().mkpath(AppDataDir());
    }
    ~ScratchHome() { qputenv("HOME", Previous); }
    QString Path() const { return Dir.path(); }
    QString DataFolder() const { return AppDataDir(); }
    QString SettingsPath() const { return SettingsFilePath(); }

private:
    QTemporaryDir Dir;
    QByteArray Previous;
};

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

inline QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The program as main() starts it, with `folder` as its working directory
// during construction (where the images are looked up). The 10 ms timer is
// stopped: the test delivers the ticks itself.
inline testsupport::WindowWithState Start(const QString& folder)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder);
    testsupport::WindowWithState window = testsupport::MakeWindowWithState();
    window.State->TimeClock.Stop();
    window->show();
    QCoreApplication::processEvents();
    QDir::setCurrent(previous);
    return window;
}

// A few seconds of the program's life: ticks (the first rebuilds the overlays
// and draws, later ones run the once-a-second panel step), an immediate
// recompute as the time buttons ask for, and a redraw of the map.
inline void Exercise(MainWindow& w)
{
    for (int i = 0; i < 250; ++i)
        w.TimerEvent();
    w.TimeAdjusted();
    w.Map().DrawMap();
    for (int i = 0; i < 110; ++i)
        w.TimerEvent();
    QCoreApplication::processEvents();
}

inline QString Text(MainWindow& w, const char* name)
{
    QAbstractButton* b = w.findChild<QAbstractButton*>(QLatin1String(name));
    return b ? b->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Figures a user reads; none may show a number that is not one.
inline const char* const FigurePanels[] = {"HomeAzimuth", "HomeElevation",     "HomeLatitude",      "HomeLongitude",
                                           "HomeDoppler", "HomeSpatialOffset", "HomeSkyTemp",       "HomeDegradation",
                                           "PathLoss",    "Distance",          "SetFrequencyButton"};

inline bool ShowsANumberThatIsNot(const QString& text)
{
    const QString t = text.toLower();
    return t.contains(QLatin1String("nan")) || t.contains(QLatin1String("inf"));
}

// What a first run with no settings file shows in the home panels.
inline void ExpectDefaultPanels(MainWindow& w)
{
    QCOMPARE(w.windowTitle(), QStringLiteral("Orsel Halvorin v1.05 Feb 28, 2025"));
    QVERIFY(w.isVisible());
    QCOMPARE(Text(w, "HomeGrid"), QStringLiteral("JJ00aa"));
    QCOMPARE(Text(w, "HomeLatitude"), QStringLiteral("0.00"));
    QCOMPARE(Text(w, "HomeLongitude"), QStringLiteral("0.00"));
    QCOMPARE(Text(w, "SetFrequencyButton"), QStringLiteral("1296.00 Mhz"));
    QCOMPARE(Text(w, "SourceButton"), QStringLiteral("MOON"));
    QVERIFY(!Text(w, "DateTimeButton").trimmed().isEmpty());
    QVERIFY(!Text(w, "HomeAzimuth").trimmed().isEmpty());
    QVERIFY(w.State.HomeValid);
    QVERIFY(!w.State.DxValid);
}

// The map label shows a picture of the map's size (the images were there).
inline void ExpectMapShown(MainWindow& w)
{
    QLabel* map = w.findChild<QLabel*>(QStringLiteral("WorldMap"));
    QVERIFY(map);
    QVERIFY(!w.Map().Pictures().ScreenOverlay.isNull());
    QVERIFY(!map->pixmap().isNull());
    QCOMPARE(map->pixmap().size(), w.Map().Layout().MapRect.size());
}

using testsupport::WhenModal;

// Presses the dialog's OK button as a user would.
inline void PressOk(QDialog* dialog)
{
    QDialogButtonBox* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* ok = box ? box->button(QDialogButtonBox::Ok) : nullptr;
    if (!ok) {
        qWarning("dialog %s has no OK button", qPrintable(dialog->objectName()));
        return;
    }
    QTest::mouseClick(ok, Qt::LeftButton);
}

// The three commands that save: the frequency dialog (with a new frequency
// typed), the home station dialog and the overlays dialog, each accepted.
inline void AcceptSavingDialogs(MainWindow& w, const char* typedFrequency = "432.5")
{
    WhenModal([typedFrequency](QDialog* d) {
        if (QLineEdit* edit = d->findChild<QLineEdit*>(QStringLiteral("FrequencyEdit"))) {
            edit->setFocus();
            edit->setText(QLatin1String(typedFrequency));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        // Return may already have pressed the default button.
        if (d->isVisible())
            PressOk(d);
    });
    w.SetFrequency();
    WhenModal(PressOk);
    w.HomeStation();
    WhenModal(PressOk);
    w.SetOverlays();
}

}  // namespace program
