// Every dialog driven from the keyboard: the first field has the focus when
// the dialog opens, Tab walks the fields in reading order (top to bottom, left
// to right, the OK and Cancel buttons last, as they stand on screen) and comes
// back to the first, Shift+Tab walks the same way back, and no field that
// takes the focus is left out of the walk. In the tables, the arrow keys and
// Return pick a row as a click does.

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QTest>

#include "app/records.h"
#include "dialogs/aboutdialog.h"
#include "dialogs/dxselectdialog.h"
#include "dialogs/dxstationdialog.h"
#include "dialogs/favoritesdialog.h"
#include "dialogs/frequencydialog.h"
#include "dialogs/homestationdialog.h"
#include "dialogs/overlaysdialog.h"
#include "dialogs/sourcesdialog.h"
#include "dialogs/stationcontroldialog.h"
#include "dialogs/timeconfigdialog.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"

using DialogMaker = std::function<QDialog*()>;
Q_DECLARE_METATYPE(DialogMaker)

namespace {

template <class D>
DialogMaker Make()
{
    return [] { return new D(nullptr); };
}

// Stands in the expected chains for the button box's buttons, in the order
// they are laid out on screen from left to right (the platform decides
// whether OK or Cancel comes first).
const char* const Buttons = "<buttons>";

QString Name(QWidget* w)
{
    if (!w)
        return "(no focus)";
    // A spin box's text field stands for the spin box.
    while (w->parentWidget() && w->parentWidget()->focusProxy() == w
           && !qobject_cast<QDialogButtonBox*>(w->parentWidget()))
        w = w->parentWidget();
    if (auto* box = qobject_cast<QDialogButtonBox*>(w->parentWidget())) {
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return box->buttonRole(b) == QDialogButtonBox::AcceptRole ? "OK" : "Cancel";
    }
    return w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
}

QStringList ButtonsOnScreen(QDialog* dialog)
{
    QList<QAbstractButton*> buttons;
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
        buttons += box->buttons();
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint(0, 0)).x() < b->mapToGlobal(QPoint(0, 0)).x();
    });
    QStringList names;
    for (QAbstractButton* b : buttons)
        names << Name(b);
    return names;
}

QStringList Expand(const QStringList& chain, QDialog* dialog)
{
    QStringList out;
    for (const QString& n : chain) {
        if (n == Buttons)
            out += ButtonsOnScreen(dialog);
        else
            out << n;
    }
    return out;
}

// Every widget Tab may stop at: shown, enabled, taking tab focus, and not a
// part (such as a table's viewport) that hands its focus to another widget.
QStringList TabStops(QDialog* dialog)
{
    QStringList names;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w->isVisibleTo(dialog) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus
            && !w->focusProxy())
            names << Name(w);
    }
    names.sort();
    return names;
}

QStringList Walk(QDialog* dialog, int steps, Qt::Key key)
{
    QStringList seen{Name(QApplication::focusWidget())};
    for (int i = 0; i < steps; ++i) {
        QWidget* at = QApplication::focusWidget();
        QTest::keyClick(at ? at : dialog, key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        seen << Name(QApplication::focusWidget());
    }
    return seen;
}

QString Diff(const QStringList& expected, const QStringList& got)
{
    return QString("\n   expected: %1\n   got:      %2").arg(expected.join(" > "), got.join(" > "));
}

}  // namespace

class DialogKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        std::memset(&HomeData, 0, sizeof HomeData);
        std::memset(&DxData, 0, sizeof DxData);
        HomeData.Frequency = 1296.0;
        std::strcpy(HomeData.Grid, "JO62qm");
        HomeData.Latitude = 52.52;
        HomeData.Longitude = 13.40;
    }

    void initTestCase()
    {
        QDir().mkpath(AppDataDir());
        QFile list(AppDataDir() + "Eme144M.txt");
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Q0ABC,JO65,,,,,Example Island\nQ0JKL,FN42kl,,,,,Example Harbour\n");
        list.close();
        QFile dx(AppDataDir() + "DxStations.txt");
        QVERIFY(dx.open(QIODevice::WriteOnly));
        dx.write(",,,,,,Europe\nQ0A,JO65,,,,,Example Island\n,,,,,,America\nQ0D,FN42,,,,,Example Harbour\n");
    }

    void focusAndTabOrder_data();
    void focusAndTabOrder();
    void returnPicksTheCurrentRow_data();
    void returnPicksTheCurrentRow();
};

void DialogKeyboardTest::focusAndTabOrder_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QStringList>("chain");  // the first entry has the focus at opening

    const QStringList latitude{"LatitudeDegEdit", "LatitudeMinEdit", "LatitudeSecEdit", "LatitudeNS"};
    const QStringList longitude{"LongitudeDegEdit", "LongitudeMinEdit", "LongitudeSecEdit", "LongitudeEW"};

    QTest::newRow("home station") << Make<HomeStationDialog>()
                                  << (QStringList{"CallsignEdit", "LocationEdit", "GridEdit"} + latitude + longitude
                                      + QStringList{"FrequencyEdit", "gridConvertButton", Buttons});
    QTest::newRow("DX entry") << Make<DxSelectDialog>()
                              << (QStringList{"CallsignEdit", "GridEdit", "gridConvertButton"} + latitude + longitude
                                  + QStringList{Buttons});
    QTest::newRow("DX list") << Make<DxStationDialog>() << QStringList{"tableWidget", Buttons};
    QTest::newRow("sources") << Make<SourcesDialog>() << QStringList{"tableWidget", Buttons};
    QTest::newRow("frequency") << Make<FrequencyDialog>() << QStringList{"FrequencyEdit", Buttons};
    QTest::newRow("about") << Make<AboutDialog>() << QStringList{"textEdit", Buttons};
    // Two columns, each read top to bottom: the bodies, then the map options
    // with the magnitude box beside Stars and the map offset at the foot.
    QTest::newRow("overlays") << Make<OverlaysDialog>()
                              << QStringList{"SunCheckbox",
                                             "MoonCheckbox",
                                             "MercuryCheckbox",
                                             "VenusCheckbox",
                                             "MarsCheckbox",
                                             "JupiterCheckbox",
                                             "SaturnCheckbox",
                                             "NeptuneCheckbox",
                                             "UranusCheckbox",
                                             "PlutoCheckbox",
                                             "SunShadingCheckbox",
                                             "MoonShadingCheckbox",
                                             "SkyNoiseCheckbox",
                                             "StarsCheckbox",
                                             "StarsMagnitudeComboBox",
                                             "ConstellationsCheckbox",
                                             "LatitudeGridlinesCheckbox",
                                             "LongitudeGridlinesCheckbox",
                                             "StarChartCheckbox",
                                             "FavoriteStationsCheckbox",
                                             "MapOffsetComboBox",
                                             Buttons};
    // Filter field and buttons stand in one row below the table.
    QTest::newRow("band list") << DialogMaker([] { return new FavoritesDialog("Eme144M.txt", true); })
                               << QStringList{"tableWidget", "FilterEdit", Buttons};
    QTest::newRow("band list, no file")
        << DialogMaker([] { return new FavoritesDialog("Eme47G.txt", true); })
        << QStringList{"tableWidget", "FilterEdit", Buttons};
    // With both daemons switched on, so that every field takes the focus.
    QTest::newRow("station control") << DialogMaker([] {
        static ControlSettings settings;
        settings.RotatorEnabled = settings.RadioEnabled = true;
        return new StationControlDialog(&settings);
    }) << QStringList{"RotatorEnabledCheck", "RotatorHostEdit", "RotatorPortSpin", "RotatorStepSpin",
                      "RotatorMinElevationSpin", "ParkAzimuthSpin", "ParkElevationSpin", "TrackingCheck",
                      "RadioEnabledCheck", "RadioHostEdit", "RadioPortSpin", "DopplerModeCombo",
                      "DopplerStepSpin", Buttons};
    QTest::newRow("time") << Make<TimeConfigDialog>()
                          << QStringList{"MonthComboBox", "DayComboBox",     "YearComboBox",   "HoursComboBox",
                                         "MinutesComboBox", "SecondsComboBox", Buttons};
}

void DialogKeyboardTest::focusAndTabOrder()
{
    QFETCH(DialogMaker, make);
    QFETCH(QStringList, chain);

    std::unique_ptr<QDialog> dialog(make());
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

    const QStringList expected = Expand(chain, dialog.get());
    QStringList stops = expected;
    stops.sort();
    QVERIFY2(TabStops(dialog.get()) == stops, qPrintable("fields that take the focus" + Diff(stops, TabStops(dialog.get()))));

    QCOMPARE(Name(QApplication::focusWidget()), expected.first());

    const QStringList forward = Walk(dialog.get(), expected.size(), Qt::Key_Tab);
    QVERIFY2(forward == expected + QStringList{expected.first()}, qPrintable("Tab" + Diff(expected + QStringList{expected.first()}, forward)));

    QStringList backward = expected;
    std::reverse(backward.begin(), backward.end());
    backward.prepend(expected.first());
    const QStringList back = Walk(dialog.get(), expected.size(), Qt::Key_Backtab);
    QVERIFY2(back == backward, qPrintable("Shift+Tab" + Diff(backward, back)));

    QVERIFY2(dialog->isVisible(), "a key of the walk closed the dialog");
}

void DialogKeyboardTest::returnPicksTheCurrentRow_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("picked");  // the DX call sign, or the tracked source's number

    QTest::newRow("band list") << DialogMaker([] { return new FavoritesDialog("Eme144M.txt", true); }) << 1
                               << "Q0JKL";
    QTest::newRow("DX list") << Make<DxStationDialog>() << 3 << "Q0D";
    QTest::newRow("sources") << Make<SourcesDialog>() << 4 << "4";  // Mars
}

// Down to the row, Return: the row is picked as a click picks it and the
// dialog closes with OK.
void DialogKeyboardTest::returnPicksTheCurrentRow()
{
    QFETCH(DialogMaker, make);
    QFETCH(int, row);
    QFETCH(QString, picked);

    HomeData.TrackingSource = 0;
    std::unique_ptr<QDialog> dialog(make());
    auto* table = dialog->findChild<QAbstractItemView*>("tableWidget");
    QVERIFY(table);
    int reached = -1;
    testsupport::WhenModal([table, row, &reached](QDialog* d) {
        if (!QTest::qWaitForWindowActive(d) || QApplication::focusWidget() != table)
            return;
        for (int i = 0; i < 40 && table->currentIndex().row() != row; ++i)
            QTest::keyClick(table, Qt::Key_Down);
        reached = table->currentIndex().row();
        QTest::keyClick(table, Qt::Key_Return);
    });
    const int result = dialog->exec();
    QCOMPARE(reached, row);
    QCOMPARE(result, int(QDialog::Accepted));
    const QString got = qobject_cast<SourcesDialog*>(dialog.get()) ? QString::number(HomeData.TrackingSource)
                                                                    : QString::fromLatin1(DxData.Callsign);
    QCOMPARE(got, picked);
}

HALVORIN_TEST_MAIN(DialogKeyboardTest)
#include "test_dialog_keyboard.moc"
