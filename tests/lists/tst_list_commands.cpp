// The list commands of the main window: the DX station is the point of its
// grid after OK, and a cancelled list keeps what was clicked.

#include <QApplication>
#include <QAbstractItemView>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <functional>

#include "app/mainwindow.h"
#include "app/records.h"
#include "dialogs/dxstationdialog.h"
#include "dialogs/favoritesdialog.h"
#include "list_files.h"
#include "tests/test_support.h"

using listtest::WriteList;

namespace {

// Runs act on the dialog of class T once its exec() has shown it.
template <typename T>
void WhenShown(std::function<void(T*)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, act]() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) {
                poll->stop();
                poll->deleteLater();
                act(dialog);
                return;
            }
        }
    });
    poll->start(20);
}

void ClickRow(QDialog* dialog, int row)
{
    auto* table = dialog->findChild<QAbstractItemView*>("tableWidget");
    QVERIFY(table && table->model()->index(row, 0).data().isValid());
    emit table->clicked(table->model()->index(row, 0));
}

}  // namespace

class ListCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void gridDecidesTheDxPositionAfterOk();
    void cancelKeepsTheClickedStation();
    void dxStationListAfterOk();
};

void ListCommandsTest::init()
{
    DxData = StationRecord {};
}

void ListCommandsTest::gridDecidesTheDxPositionAfterOk()
{
    WriteList("Eme144M.txt", "Q0XYZ,FN31pr,,,,,Elsewhere\nQ0ABC,JO65,4x17el,1kW,H,JT65,Example Island\n");
    MainWindow window;
    WhenShown<FavoritesDialog>([](FavoritesDialog* dialog) {
        ClickRow(dialog, 1);
        // Whatever coordinates the list left, OK takes the grid's point.
        DxData.Latitude = -33;
        DxData.Longitude = 151;
        dialog->accept();
    });
    QVERIFY(window.Eme144M());
    QCOMPARE(QByteArray(DxData.Callsign), QByteArray("Q0ABC"));
    QCOMPARE(QByteArray(DxData.Grid), QByteArray("JO65"));
    QCOMPARE_NEAR(DxData.Latitude, 55.52, 0.005);   // degrees
    QCOMPARE_NEAR(DxData.Longitude, 13.04, 0.005);  // degrees
}

void ListCommandsTest::cancelKeepsTheClickedStation()
{
    WriteList("Favorites.txt", "Q0ABC,JO65,,,,,Example Island\n");
    MainWindow window;
    WhenShown<FavoritesDialog>([](FavoritesDialog* dialog) {
        ClickRow(dialog, 0);
        DxData.Latitude = 1;
        dialog->reject();
    });
    QVERIFY(window.EmeFavorites());
    QCOMPARE(QByteArray(DxData.Callsign), QByteArray("Q0ABC"));
    QCOMPARE(DxData.Latitude, 1.0);  // no conversion on Cancel
}

void ListCommandsTest::dxStationListAfterOk()
{
    WriteList("DxStations.txt", ",,,,,,North America\nQ0D,FN20,,,,,Example City\n");
    MainWindow window;
    WhenShown<DxStationDialog>([](DxStationDialog* dialog) {
        ClickRow(dialog, 1);
        DxData.Latitude = 0;
        dialog->accept();
    });
    QVERIFY(window.DxStation());
    QCOMPARE(QByteArray(DxData.Callsign), QByteArray("Q0D"));
    QCOMPARE_NEAR(DxData.Latitude, 40.5208333, 1e-6);   // degrees
    QCOMPARE_NEAR(DxData.Longitude, -74.9583333, 1e-6);  // degrees
}

HALVORIN_TEST_MAIN(ListCommandsTest)
#include "tst_list_commands.moc"
