// SPDX-License-Identifier: GPL-3.0-or-later
// The two station dialogs: the position block they share (shown and
// re-derived on whichever record the dialog edits), the text fields and the
// frequency of the home station, the grid conversion of the DX entry.

#include <cmath>
#include <cstring>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include "astro/locator.h"
#include "dialogs/dxselectdialog.h"
#include "dialogs/homestationdialog.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/dialogs/widget_driving.h"
#include "tests/test_support.h"

using drive::Child;

namespace {

// One second of arc is 1/3600 degree; the seconds show five decimals, so a
// re-derived coordinate may move by half a unit of the fifth decimal.
constexpr double FifthDecimalOfSecondDeg = 0.5e-5 / 3600.0 * 1.0001;

// The data rows carry the station as an int and the tests cast it back, so Home must stay 0 and Dx
// 1: the row loops name s == 0 "home".
enum class Station { Home, Dx };

// Owns the dialog, while the two pointers reach into the Model record it edits. A test reads them
// after each action to see what the dialog has written, so an Opened must not outlive the Model
// behind it.
struct Opened {
    std::unique_ptr<QDialog> dialog;
    double* latitude;
    double* longitude;
};

// Builds the dialog on the given state and points at that record's own coordinates. Both branches
// have to set all three members, since the pointers have no default value.
Opened Open(Model& state, Station station)
{
    Opened o;
    if (station == Station::Home) {
        o.dialog.reset(new HomeStationDialog(state));
        o.latitude = &state.HomeData.Latitude;
        o.longitude = &state.HomeData.Longitude;
    } else {
        o.dialog.reset(new DxSelectDialog(state));
        o.latitude = &state.DxData.Latitude;
        o.longitude = &state.DxData.Longitude;
    }
    // Shown with show() and not exec(): the call returns at once, so the test itself can drive the
    // widgets. The dialog's result stays at its initial 0, which is QDialog::Rejected, until
    // something closes it.
    o.dialog->show();
    return o;
}

// Writes the record and no widget. The tests call it before Open, so that the dialog fills its
// position block from these values.
void SetPosition(Model& state, Station station, double latitude, double longitude)
{
    if (station == Station::Home) {
        state.HomeData.Latitude = latitude;
        state.HomeData.Longitude = longitude;
    } else {
        state.DxData.Latitude = latitude;
        state.DxData.Longitude = longitude;
    }
}

// The degree, minute and second fields are push buttons in spite of the "Edit" in their names, so
// their text is read from a QPushButton. A QLineEdit needs Child directly.
QString Text(QDialog* d, const char* name)
{
    return Child<QPushButton>(d, name)->text();
}

// For the two hemisphere selectors 0 means N or E and 1 means S or W.
int Index(QDialog* d, const char* name)
{
    return Child<QComboBox>(d, name)->currentIndex();
}

// GridToLatLong returns 0 on success. Tests that rely on a grid conversion check this first, so a
// locator that does not work is reported as such and not as a wrong coordinate.
bool LocatorAvailable()
{
    double la = 0, lo = 0;
    return GridToLatLong("JJ00aa", &la, &lo) == 0;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them one by one. A slot whose
// name ends in _data fills the table for the test of the same name, which then runs once for each
// row.
class StationDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh state for every test.
    void init() { Fresh = std::make_unique<Model>(); }
    // Runs after each row, once the test function has returned. The dialogs are locals of the
    // test, so they are destroyed before the Model they edit, also when a failed check returns
    // early.
    void cleanup() { Fresh.reset(); }

    // The tests in this first group run on both stations through the "station" column, except
    // CoordinatesOutsideTheirRange, which opens the home dialog alone.
    void ShowsPositionOfItsOwnRecord_data();
    void ShowsPositionOfItsOwnRecord();
    void PressingAValueButtonKeepsTheCoordinate_data();
    void PressingAValueButtonKeepsTheCoordinate();
    void PressingAValueButtonTakesItsText_data();
    void PressingAValueButtonTakesItsText();
    void HemisphereSelectorNegatesAndRestores_data();
    void HemisphereSelectorNegatesAndRestores();
    void OpeningChangesNothing_data();
    void OpeningChangesNothing();
    void CoordinatesOutsideTheirRange_data();
    void CoordinatesOutsideTheirRange();
    void GridConvert_data();
    void GridConvert();
    void RejectedGridKeepsPosition_data();
    void RejectedGridKeepsPosition();

    // The home dialog stores a typed grid when the edit ends, but leaves the position until Grid
    // Convert or an accepted dialog.
    void HomeGridTypedWithoutConvertLeavesPosition();
    void HomeTypedGridTakesItsPlaceOnOk_data();
    void HomeTypedGridTakesItsPlaceOnOk();
    void HomeTextFieldsStoredAsTyped_data();
    void HomeTextFieldsStoredAsTyped();
    void HomeFrequency_data();
    void HomeFrequency();
    void HomeShowsStoredBytesAsUtf8();

    // The DX dialog converts a typed grid as soon as the edit ends, and refuses one that gives no
    // place, keeping the old record.
    void DxFreshStartShowsZeros();
    void DxTypedGridConvertsAtOnce();
    void DxGridLettersAnyCase();
    void DxGridWithoutAPlaceIsRefused_data();
    void DxGridWithoutAPlaceIsRefused();
    void DxEmptyGridClearsTheStation();
    void DxEntryOpensWithTheCallSelected();
    void DxTextFieldsCutToTheirFields_data();
    void DxTextFieldsCutToTheirFields();

private:
    std::unique_ptr<Model> Fresh;
};

// Must be called before the other columns are added: row values are matched to columns in the
// order they are streamed, and the rows that use it stream the station first.
static void StationColumn()
{
    QTest::addColumn<int>("station");
}

// The expected texts follow from splitting the absolute value. For -73.9856 the fraction 0.9856 *
// 60 gives 59.136, so 59 minutes, and 0.136 * 60 gives 8.16000 seconds; the sign appears only in
// the hemisphere, index 1.
void StationDialogsTest::ShowsPositionOfItsOwnRecord_data()
{
    StationColumn();
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("deg");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("sec");
    // The index expected of the N/S selector. The one for E/W is worked out in the test, because
    // the longitude has the opposite sign.
    QTest::addColumn<int>("hemisphere");
    struct Row {
        const char* name;
        double value;
        const char *deg, *min, *sec;
        int hemisphere;
    };
    // The last row sits just below a round value: 0.2083333333 * 60 is 12 minutes and 29.99999988
    // seconds, which five decimals show as 30.00000. The half degree row has 0 in its degrees, so
    // its sign can be seen in the selector alone.
    const Row rows[] = {
        {"zero", 0.0, "0", "0", "0.00000", 0},
        {"minus half a degree", -0.5, "0", "30", "0.00000", 1},
        {"40.51", 40.51, "40", "30", "36.00000", 0},
        {"-73.9856", -73.9856, "73", "59", "8.16000", 1},
        {"-151.208333", -151.2083333333, "151", "12", "30.00000", 1},
    };
    for (int s = 0; s < 2; ++s)
        for (const Row& r : rows)
            QTest::addRow("%s %s", s == 0 ? "home" : "dx", r.name)
                << s << r.value << QString(r.deg) << QString(r.min) << QString(r.sec) << r.hemisphere;
}

void StationDialogsTest::ShowsPositionOfItsOwnRecord()
{
    Model& state = *Fresh;
    QFETCH(int, station);
    QFETCH(double, value);
    QFETCH(QString, deg);
    QFETCH(QString, min);
    QFETCH(QString, sec);
    QFETCH(int, hemisphere);
    const Station st = static_cast<Station>(station);

    // The latitude from the row, the longitude its negation: each block shows
    // only its own coordinate.
    SetPosition(state, st, value, -value);
    Opened o = Open(state, st);
    QDialog* d = o.dialog.get();
    QCOMPARE(Text(d, "LatitudeDegEdit"), deg);
    QCOMPARE(Text(d, "LatitudeMinEdit"), min);
    QCOMPARE(Text(d, "LatitudeSecEdit"), sec);
    QCOMPARE(Index(d, "LatitudeNS"), hemisphere);
    QCOMPARE(Text(d, "LongitudeDegEdit"), deg);
    QCOMPARE(Text(d, "LongitudeMinEdit"), min);
    QCOMPARE(Text(d, "LongitudeSecEdit"), sec);
    // The longitude is -value, so a positive row value is a western one. In the zero row the
    // longitude is negative zero, which has to show as E.
    QCOMPARE(Index(d, "LongitudeEW"), value > 0 ? 1 : 0);
    // The other station's record is left alone.
    const double* other = st == Station::Home ? &state.DxData.Latitude : &state.HomeData.Latitude;
    // A new Model starts with zero coordinates, so any other value here would mean that the dialog
    // wrote to the wrong record.
    QCOMPARE(*other, 0.0);
}

// Two stations, six buttons and two positions make 24 rows. At -0.5 the degrees button shows "0",
// so the sign has to come from the hemisphere selector; taken from the degrees text it would be
// lost and the press would give +0.5.
void StationDialogsTest::PressingAValueButtonKeepsTheCoordinate_data()
{
    StationColumn();
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("button");
    const char* const buttons[] = {"LatitudeDegEdit",  "LatitudeMinEdit",  "LatitudeSecEdit",
                                   "LongitudeDegEdit", "LongitudeMinEdit", "LongitudeSecEdit"};
    for (int s = 0; s < 2; ++s)
        for (const char* b : buttons) {
            QTest::addRow("%s -0.5 %s", s == 0 ? "home" : "dx", b) << s << -0.5 << -0.5 << QString(b);
            QTest::addRow("%s 40.51 %s", s == 0 ? "home" : "dx", b) << s << 40.51 << -73.9856 << QString(b);
        }
}

void StationDialogsTest::PressingAValueButtonKeepsTheCoordinate()
{
    Model& state = *Fresh;
    QFETCH(int, station);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, button);
    const Station st = static_cast<Station>(station);
    SetPosition(state, st, latitude, longitude);
    Opened o = Open(state, st);
    QPushButton* b = Child<QPushButton>(o.dialog.get(), button.toLatin1().constData());
    // The text is compared as well as the number: writing the coordinate back and showing it again
    // must not make the seconds drift.
    const QString before = b->text();
    drive::Click(b);
    QCOMPARE(b->text(), before);
    // The coordinate comes back from texts with five decimals of a second, so it can differ by
    // half a unit of the last one, about 1.39e-9 degree. A plain comparison would be too strict
    // for positions that do not fall on such a step.
    QCOMPARE_NEAR(*o.latitude, latitude, FifthDecimalOfSecondDeg);
    QCOMPARE_NEAR(*o.longitude, longitude, FifthDecimalOfSecondDeg);
}

// A press re-derives its own coordinate from what the three buttons show,
// and leaves the other one alone: 40 30' 0" N, 73 45' 0" W with one text
// changed by hand.
void StationDialogsTest::PressingAValueButtonTakesItsText_data()
{
    StationColumn();
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // Each row changes one part. Latitude 40 30 0 with degrees 7 is 7 + 30/60 = 7.5, with minutes
    // 15 it is 40.25, and with seconds 36 it is 40.5 + 36/3600 = 40.51. The longitude is put
    // together the same way and then negated for W: 73 45 36 gives -73.76.
    for (int s = 0; s < 2; ++s) {
        const char* st = s == 0 ? "home" : "dx";
        QTest::addRow("%s latitude degrees", st) << s << QString("LatitudeDegEdit") << "7" << 7.5 << -73.75;
        QTest::addRow("%s latitude minutes", st) << s << QString("LatitudeMinEdit") << "15" << 40.25 << -73.75;
        QTest::addRow("%s latitude seconds", st) << s << QString("LatitudeSecEdit") << "36" << 40.51 << -73.75;
        QTest::addRow("%s longitude degrees", st) << s << QString("LongitudeDegEdit") << "7" << 40.5 << -7.75;
        QTest::addRow("%s longitude minutes", st) << s << QString("LongitudeMinEdit") << "15" << 40.5 << -73.25;
        QTest::addRow("%s longitude seconds", st) << s << QString("LongitudeSecEdit") << "36" << 40.5 << -73.76;
    }
}

void StationDialogsTest::PressingAValueButtonTakesItsText()
{
    Model& state = *Fresh;
    QFETCH(int, station);
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const Station st = static_cast<Station>(station);
    SetPosition(state, st, 40.5, -73.75);
    Opened o = Open(state, st);
    QPushButton* b = Child<QPushButton>(o.dialog.get(), button.toLatin1().constData());
    // Setting a button's text emits no clicked signal, so it is the press that follows which makes
    // the dialog read the three texts.
    b->setText(text);
    drive::Click(b);
    QCOMPARE_NEAR(*o.latitude, latitude, FifthDecimalOfSecondDeg);
    QCOMPARE_NEAR(*o.longitude, longitude, FifthDecimalOfSecondDeg);
}

void StationDialogsTest::HemisphereSelectorNegatesAndRestores_data()
{
    StationColumn();
    QTest::addColumn<QString>("selector");
    for (int s = 0; s < 2; ++s) {
        QTest::addRow("%s N/S", s == 0 ? "home" : "dx") << s << QString("LatitudeNS");
        QTest::addRow("%s E/W", s == 0 ? "home" : "dx") << s << QString("LongitudeEW");
    }
}

// Starts north and east, so both selectors stand at index 0 and one step forward reaches S or W.
// The step back must restore the coordinate, which catches a sign applied twice or taken from the
// old value.
void StationDialogsTest::HemisphereSelectorNegatesAndRestores()
{
    Model& state = *Fresh;
    QFETCH(int, station);
    QFETCH(QString, selector);
    const Station st = static_cast<Station>(station);
    SetPosition(state, st, 40.51, 13.04);
    Opened o = Open(state, st);
    const bool latitude = selector == "LatitudeNS";
    // One body serves both selectors: "changed" points at the coordinate the selector belongs to,
    // "kept" at the one it must leave alone.
    double* changed = latitude ? o.latitude : o.longitude;
    double* kept = latitude ? o.longitude : o.latitude;
    // Copied by value, because the pointers show the live record and will read differently after
    // the step.
    const double original = *changed;
    const double other = *kept;
    QComboBox* combo = Child<QComboBox>(o.dialog.get(), selector.toLatin1().constData());

    drive::Step(combo, true);
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE_NEAR(*changed, -original, FifthDecimalOfSecondDeg);
    // No allowance for the rounding of the texts is made here, as this coordinate is not
    // re-derived.
    QCOMPARE(*kept, other);

    drive::Step(combo, false);
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE_NEAR(*changed, original, FifthDecimalOfSecondDeg);
    QCOMPARE(*kept, other);
}

void StationDialogsTest::OpeningChangesNothing_data()
{
    StationColumn();
    QTest::addRow("home") << 0;
    QTest::addRow("dx") << 1;
}

// Filling a combo box emits the same change signals as a user's choice, and a handler acting on
// them would re-derive the coordinate from texts that may be only partly filled. The dialog must
// not write to the record while it opens.
void StationDialogsTest::OpeningChangesNothing()
{
    Model& state = *Fresh;
    QFETCH(int, station);
    const Station st = static_cast<Station>(station);
    // Southern and western, so that filling the selectors changes their index.
    state.HomeData.Frequency = 144.123456;
    CopyField(state.HomeData.Callsign, CallsignBytes, "DL1ABC");
    CopyField(state.HomeData.Grid, GridBytes, "QF56od");
    CopyField(state.DxData.Grid, GridBytes, "QF56od");
    // These values lie slightly off what the texts can hold. The latitude shows as 33 51 15.00000,
    // which reads back as 33.85416666667 and not 33.8541666666, so even a harmless looking
    // write-back changes bytes of the record.
    SetPosition(state, st, -33.8541666666, -151.2083333333);
    // Whole records are copied and compared byte by byte, so a change in the last bit of a double
    // or behind the end of a text counts too. The frequency has more decimals than its edit shows,
    // so writing the shown text back would be noticed.
    const HomeRecord home = state.HomeData;
    const StationRecord dx = state.DxData;
    Opened o = Open(state, st);
    QCOMPARE(std::memcmp(&home, &state.HomeData, sizeof home), 0);
    QCOMPARE(std::memcmp(&dx, &state.DxData, sizeof dx), 0);
}

// The degrees shown are the remainder after 360 and the minutes take the rest: 400.5 gives 40, and
// the other 360.5 degrees are 21630 minutes. For the huge values the expected texts match whole
// numbers held at the ends of a 32-bit int: 2147483647 leaves 127 after division by 360, and
// 2147483648 leaves 128.
void StationDialogsTest::CoordinatesOutsideTheirRange_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("deg");
    QTest::addColumn<QString>("min");
    // True where the texts still hold the whole value, as in 40 + 21630/60 = 400.5. The held
    // values and the NaN have lost theirs, so for those rows the press only has to be survived.
    QTest::addColumn<bool>("roundTrip");
    // A hand-edited settings file can hold any number.
    QTest::newRow("400.5: degrees wrap, minutes take the rest") << 400.5 << "40"
                                                                << "21630" << true;
    QTest::newRow("-725.25") << -725.25 << "5"
                             << "43215" << true;
    QTest::newRow("1e12") << 1e12 << "127"
                          << "2147483647" << false;
    QTest::newRow("-1e300") << -1e300 << "128"
                            << "2147483647" << false;
    QTest::newRow("not a number") << std::nan("") << "0"
                                  << "0" << false;
}

void StationDialogsTest::CoordinatesOutsideTheirRange()
{
    Model& state = *Fresh;
    QFETCH(double, value);
    QFETCH(QString, deg);
    QFETCH(QString, min);
    QFETCH(bool, roundTrip);
    state.HomeData.Latitude = value;
    Opened o = Open(state, Station::Home);
    QDialog* d = o.dialog.get();
    QCOMPARE(Text(d, "LatitudeDegEdit"), deg);
    QCOMPARE(Text(d, "LatitudeMinEdit"), min);
    // The length must stay below TextBytes to leave room for the terminating zero, also when the
    // value is far too large for a seconds field.
    QVERIFY(Text(d, "LatitudeSecEdit").size() < PositionBlock::TextBytes);
    drive::Click(Child<QPushButton>(d, "LatitudeSecEdit"));
    if (roundTrip)
        QCOMPARE_NEAR(state.HomeData.Latitude, value, FifthDecimalOfSecondDeg);
}

// A subsquare is 5 minutes of longitude by 2.5 of latitude, and the result is its centre. JJ00
// starts at 0, 0, so JJ00aa lies 1.25 minutes north (1/48 degree, 0 1 15) and 2.5 minutes east
// (1/24 degree, 0 2 30).
void StationDialogsTest::GridConvert_data()
{
    StationColumn();
    QTest::addColumn<QString>("grid");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QStringList>("shown");
    for (int s = 0; s < 2; ++s) {
        const char* st = s == 0 ? "home" : "dx";
        QTest::addRow("%s JJ00aa", st) << s << QString("JJ00aa") << 1.0 / 48 << 1.0 / 24
                                       << QStringList{"0", "1", "15.00000", "N", "0", "2", "30.00000", "E"};
        // Converted while N/S shows "N": the selector's change re-derives the
        // latitude from the texts just written, and it must come out the same.
        QTest::addRow("%s QF56od", st) << s << QString("QF56od") << -33.8541666666667 << 151.208333333333
                                       << QStringList{"33", "51", "15.00000", "S", "151", "12", "30.00000", "E"};
    }
}

void StationDialogsTest::GridConvert()
{
    Model& state = *Fresh;
    QVERIFY2(LocatorAvailable(), "JJ00aa does not convert");
    QFETCH(int, station);
    QFETCH(QString, grid);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QStringList, shown);
    const Station st = static_cast<Station>(station);
    Opened o = Open(state, st);
    QDialog* d = o.dialog.get();
    // Confirms that N is showing before the conversion, so that the southern row really makes the
    // selector change.
    QCOMPARE(Index(d, "LatitudeNS"), 0);
    // In the DX dialog the end of this edit already converts the grid, and the button then
    // converts it a second time; in the home dialog the button does the work. Both ways must end
    // in the same place.
    drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), grid);
    drive::Click(Child<QPushButton>(d, "gridConvertButton"));
    QCOMPARE_NEAR(*o.latitude, latitude, FifthDecimalOfSecondDeg);
    QCOMPARE_NEAR(*o.longitude, longitude, FifthDecimalOfSecondDeg);
    // Gathered in the order of the "shown" column: degrees, minutes, seconds and hemisphere,
    // latitude first. The selectors are read by their text, so the order of their entries does not
    // matter here.
    const QStringList got{Text(d, "LatitudeDegEdit"),  Text(d, "LatitudeMinEdit"),
                          Text(d, "LatitudeSecEdit"),  Child<QComboBox>(d, "LatitudeNS")->currentText(),
                          Text(d, "LongitudeDegEdit"), Text(d, "LongitudeMinEdit"),
                          Text(d, "LongitudeSecEdit"), Child<QComboBox>(d, "LongitudeEW")->currentText()};
    QCOMPARE(got, shown);
}

void StationDialogsTest::RejectedGridKeepsPosition_data()
{
    StationColumn();
    QTest::addRow("home") << 0;
    QTest::addRow("dx") << 1;
}

// A grid that fails must put the stored position back on the buttons and not take the position
// from them. With the "7" set below, reading the buttons would give 7 30 36, or 7.51 degrees; the
// right outcome is 40.51 in the record and "40" on the button.
void StationDialogsTest::RejectedGridKeepsPosition()
{
    Model& state = *Fresh;
    QFETCH(int, station);
    const Station st = static_cast<Station>(station);
    SetPosition(state, st, 40.51, -73.9856);
    Opened o = Open(state, st);
    QDialog* d = o.dialog.get();
    // Show something else on the buttons so the redisplay can be seen.
    Child<QPushButton>(d, "LatitudeDegEdit")->setText("7");
    // "12AB" has digits where the field letters belong, so it fails to convert. The DX dialog
    // refuses it here already, and the home dialog at the press of the button.
    drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "12AB");
    drive::Click(Child<QPushButton>(d, "gridConvertButton"));
    QCOMPARE_NEAR(*o.latitude, 40.51, FifthDecimalOfSecondDeg);
    QCOMPARE_NEAR(*o.longitude, -73.9856, FifthDecimalOfSecondDeg);
    QCOMPARE(Text(d, "LatitudeDegEdit"), QString("40"));
    QCOMPARE(Index(d, "LongitudeEW"), 1);
}

// The grid reaches the record when the edit ends, with no OK pressed, while the coordinates keep a
// place that has nothing to do with FN20.
void StationDialogsTest::HomeGridTypedWithoutConvertLeavesPosition()
{
    Model& state = *Fresh;
    state.HomeData.Latitude = 10.25;
    state.HomeData.Longitude = -20.5;
    Opened o = Open(state, Station::Home);
    drive::TypeAndFinish(Child<QLineEdit>(o.dialog.get(), "GridEdit"), "FN20");
    QCOMPARE(QByteArray(state.HomeData.Grid), QByteArray("FN20"));
    QCOMPARE(state.HomeData.Latitude, 10.25);
    QCOMPARE(state.HomeData.Longitude, -20.5);
}

void StationDialogsTest::HomeTypedGridTakesItsPlaceOnOk_data()
{
    // The dialog opens on JJ00aa at a place of the user's own (10.25 N, 20.5 W).
    QTest::addColumn<QString>("typed");
    // Says how the dialog is left: "ok" and "cancel" press that button, "return" uses the key in
    // the grid edit, and "flip" and "convert" first work the N/S selector or Grid Convert and then
    // press OK.
    QTest::addColumn<QString>("then");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    // Worked cases: the centre of subsquare FN42kl (Boston); a four-character
    // grid stands for the centre of its square's first subsquare moved by half
    // a square (JO65: 55.52 N, 13.04 E).
    QTest::newRow("FN42kl, OK") << "FN42kl"
                                << "ok" << 42.4791666667 << -71.125;
    // Lower case letters convert to the same place, but the record keeps them as they were typed.
    QTest::newRow("fn42kl, OK") << "fn42kl"
                                << "ok" << 42.4791666667 << -71.125;
    // The square JO65 starts at 55 N, 12 E. Half a square adds 30 minutes and 1 degree, and the
    // centre of the first subsquare 1.25 and 2.5 minutes more, which gives 55.5208 and 13.0417.
    QTest::newRow("JO65, Return") << "JO65"
                                  << "return" << 55.5208333333 << 13.0416666667;
    // Changing the position by hand after typing the grid makes that position the user's own, so
    // OK must not replace it. The result is the old place with its latitude negated.
    QTest::newRow("FN42kl, N/S flipped, OK: the user's place") << "FN42kl"
                                                               << "flip" << -10.25 << -20.5;
    QTest::newRow("FN42kl, Grid Convert, OK") << "FN42kl"
                                              << "convert" << 42.4791666667 << -71.125;
    // Unlike the DX dialog, this one accepts OK with such a grid and stores its text; only the
    // position is left as it was.
    QTest::newRow("a grid that does not convert keeps the place") << "12AB"
                                                                  << "ok" << 10.25 << -20.5;
    // Differs from JJ00aa in case alone, so it counts as unchanged and OK does not move the
    // station to the centre of the subsquare. The text in the record still takes the new case.
    QTest::newRow("the grid it opened with keeps the place") << "jj00AA"
                                                             << "ok" << 10.25 << -20.5;
    // Cancel does not undo the typed grid, which went into the record when the edit ended. It only
    // keeps the position from following it.
    QTest::newRow("Cancel converts nothing") << "FN42kl"
                                             << "cancel" << 10.25 << -20.5;
}

void StationDialogsTest::HomeTypedGridTakesItsPlaceOnOk()
{
    Model& state = *Fresh;
    QFETCH(QString, typed);
    QFETCH(QString, then);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    CopyField(state.HomeData.Grid, GridBytes, "JJ00aa");
    state.HomeData.Latitude = 10.25;
    state.HomeData.Longitude = -20.5;
    state.HomeData.Frequency = 1296.0;
    Opened o = Open(state, Station::Home);
    QDialog* d = o.dialog.get();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QLineEdit* grid = Child<QLineEdit>(d, "GridEdit");
    // This path sends real key events, which need an active window and the focus on the edit.
    // Return has to end the edit and accept the dialog with one key, so the grid must be in the
    // record by the time OK is handled. Ctrl+A makes the typed text replace the old one.
    if (then == "return") {
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(grid, typed);
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        drive::TypeAndFinish(grid, typed);
        // The selector is moved after the grid is typed; the other way round, the grid would be
        // the later of the two changes.
        if (then == "flip")
            drive::Step(Child<QComboBox>(d, "LatitudeNS"), true);
        if (then == "convert")
            drive::Click(Child<QPushButton>(d, "gridConvertButton"));
        drive::ClickStandardButton(d, then == "cancel" ? QDialogButtonBox::Cancel : QDialogButtonBox::Ok);
    }
    QCOMPARE(d->result(), int(then == "cancel" ? QDialog::Rejected : QDialog::Accepted));
    // Holds for each row, the cancelled and the unconvertible one included.
    QCOMPARE(QByteArray(state.HomeData.Grid), typed.toLatin1());
    QCOMPARE_NEAR(state.HomeData.Latitude, latitude, FifthDecimalOfSecondDeg);
    QCOMPARE_NEAR(state.HomeData.Longitude, longitude, FifthDecimalOfSecondDeg);
}

// The limits count bytes and leave one for the terminating zero: 11 for the callsign, 7 for the
// grid, 63 for the location. The text is kept as typed, with its case and a leading blank.
void StationDialogsTest::HomeTextFieldsStoredAsTyped_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("callsign as typed") << "CallsignEdit"
                                       << " dl1Abc/p" << QByteArray(" dl1Abc/p");
    QTest::newRow("callsign of 11 fits") << "CallsignEdit"
                                         << "ABCDEFGHIJK" << QByteArray("ABCDEFGHIJK");
    QTest::newRow("callsign of 12 cut to 11") << "CallsignEdit"
                                              << "ABCDEFGHIJKL" << QByteArray("ABCDEFGHIJK");
    QTest::newRow("grid lower case kept") << "GridEdit"
                                          << "jo65mr" << QByteArray("jo65mr");
    QTest::newRow("grid of 8 cut to 7") << "GridEdit"
                                        << "JO65MR12" << QByteArray("JO65MR1");
    QTest::newRow("location of 64 cut to 63") << "LocationEdit" << QString(64, QChar('x')) << QByteArray(63, 'x');
    QTest::newRow("location accented as UTF-8")
        << "LocationEdit" << QString::fromUtf8("Z\xc3\xbcrich") << QByteArray("Z\xc3\xbcrich");
    // The first letter has no Latin-1 code, so the text survives only if it is stored as UTF-8.
    // The literals are split before "dz" because a hex escape takes in every hex digit that
    // follows, and "d" is one.
    QTest::newRow("location outside Latin-1") << "LocationEdit"
                                              << QString::fromUtf8("\xc5\x81\xc3\xb3"
                                                                   "dz")
                                              << QByteArray("\xc5\x81\xc3\xb3"
                                                            "dz");
    // Ten letters and an "\u00fc" are 12 bytes: the letter that does not fit whole goes.
    QTest::newRow("callsign cut before a letter")
        << "CallsignEdit" << QString::fromUtf8("ABCDEFGHIJ\xc3\xbc") << QByteArray("ABCDEFGHIJ");
    // An empty text must replace the "OLD" the test puts in the field beforehand, not be skipped
    // as no input.
    QTest::newRow("empty") << "CallsignEdit"
                           << "" << QByteArray("");
}

void StationDialogsTest::HomeTextFieldsStoredAsTyped()
{
    Model& state = *Fresh;
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    // Every text field starts with the same known value, which shows both that the edited field
    // was replaced and that the other two were not.
    CopyField(state.HomeData.Callsign, CallsignBytes, "OLD");
    CopyField(state.HomeData.Grid, GridBytes, "OLD");
    CopyField(state.HomeData.Location, LocationBytes, "OLD");
    // A marker just past the record's text fields shows nothing is written beyond one.
    state.HomeData.Latitude = 1.5;
    Opened o = Open(state, Station::Home);
    drive::TypeAndFinish(Child<QLineEdit>(o.dialog.get(), edit.toLatin1().constData()), typed);
    // The edit's name selects the record field, and the capacity below is chosen by the same
    // tests, so the two must be kept in step.
    const char* field = edit == "CallsignEdit" ? state.HomeData.Callsign
        : edit == "GridEdit"                   ? state.HomeData.Grid
                                               : state.HomeData.Location;
    const int capacity = edit == "CallsignEdit" ? CallsignBytes : edit == "GridEdit" ? GridBytes : LocationBytes;
    // strnlen stops at the capacity, so a field without its terminating zero fails the comparison
    // instead of being read past its end.
    QCOMPARE(QByteArray(field, static_cast<int>(strnlen(field, capacity))), stored);
    QCOMPARE(field[capacity - 1], '\0');
    QCOMPARE(state.HomeData.Latitude, 1.5);
    // The other fields are untouched.
    if (edit != "CallsignEdit")
        QCOMPARE(QByteArray(state.HomeData.Callsign), QByteArray("OLD"));
    if (edit != "GridEdit")
        QCOMPARE(QByteArray(state.HomeData.Grid), QByteArray("OLD"));
    if (edit != "LocationEdit")
        QCOMPARE(QByteArray(state.HomeData.Location), QByteArray("OLD"));
}

// A reopened dialog shows two decimals in a width of seven characters, padded with blanks on the
// left: 50 becomes "  50.00" and 1296 just fits. Because of that padding a shown text can come
// back as input, so blanks around the number must be accepted.
void StationDialogsTest::HomeFrequency_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("reopened");
    QTest::newRow("144") << "144" << 144.0 << " 144.00";
    QTest::newRow("blanks around") << "  432.1 " << 432.1 << " 432.10";
    QTest::newRow("decimal comma") << "432,1" << 432.1 << " 432.10";
    QTest::newRow("1296") << "1296.0" << 1296.0 << "1296.00";
    QTest::newRow("50") << "50" << 50.0 << "  50.00";
}

void StationDialogsTest::HomeFrequency()
{
    Model& state = *Fresh;
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, reopened);
    state.HomeData.Frequency = 1296.0;
    {
        // The inner scope destroys the first dialog before the second opens, so the text shown
        // there can come only from the record.
        Opened o = Open(state, Station::Home);
        QCOMPARE(Child<QLineEdit>(o.dialog.get(), "FrequencyEdit")->text(), QString("1296.00"));
        drive::TypeAndFinish(Child<QLineEdit>(o.dialog.get(), "FrequencyEdit"), typed);
        // Stored when the edit ends, with no OK pressed.
        QCOMPARE(state.HomeData.Frequency, stored);
    }
    Opened again = Open(state, Station::Home);
    QCOMPARE(Child<QLineEdit>(again.dialog.get(), "FrequencyEdit")->text(), reopened);
}

void StationDialogsTest::HomeShowsStoredBytesAsUtf8()
{
    Model& state = *Fresh;
    CopyField(state.HomeData.Callsign, CallsignBytes, "DL1ABC");
    CopyField(state.HomeData.Location, LocationBytes, "Z\xc3\xbcrich");  // UTF-8 bytes from a hand-edited file
    CopyField(state.HomeData.Grid, GridBytes, "JO62");
    Opened o = Open(state, Station::Home);
    QCOMPARE(Child<QLineEdit>(o.dialog.get(), "CallsignEdit")->text(), QString("DL1ABC"));
    QCOMPARE(Child<QLineEdit>(o.dialog.get(), "LocationEdit")->text(), QString::fromUtf8("Z\xc3\xbcrich"));
    QCOMPARE(Child<QLineEdit>(o.dialog.get(), "GridEdit")->text(), QString("JO62"));
    // Typed text is stored as UTF-8 and comes back as typed, edit after edit.
    const QString typed = QString::fromUtf8("G\xc3\xb6teborg \xc5\x81\xc3\xb3"
                                            "d\xc5\xba");
    // The text mixes letters inside and outside Latin-1, so a conversion through Latin-1 anywhere
    // on the way would lose some of them.
    drive::TypeAndFinish(Child<QLineEdit>(o.dialog.get(), "LocationEdit"), typed);
    QCOMPARE(QByteArray(state.HomeData.Location), typed.toUtf8());
    Opened again = Open(state, Station::Home);
    QCOMPARE(Child<QLineEdit>(again.dialog.get(), "LocationEdit")->text(), typed);
    // Editing another field must not write the location again: decoding and encoding it once more
    // would be the place for accented letters to get damaged.
    drive::TypeAndFinish(Child<QLineEdit>(again.dialog.get(), "CallsignEdit"), "SM6ABC");
    QCOMPARE(QByteArray(state.HomeData.Location), typed.toUtf8());
    // Latin-1 bytes, as an earlier build stored them, show as the letters they were.
    CopyField(state.HomeData.Location, LocationBytes, "K\xf6ln");
    Opened latin1 = Open(state, Station::Home);
    QCOMPARE(Child<QLineEdit>(latin1.dialog.get(), "LocationEdit")->text(), QString::fromUtf8("K\xc3\xb6ln"));
}

// With no station entered, both texts are empty and the position is 0, 0, shown as N and E.
void StationDialogsTest::DxFreshStartShowsZeros()
{
    Model& state = *Fresh;
    Opened o = Open(state, Station::Dx);
    QDialog* d = o.dialog.get();
    QCOMPARE(Child<QLineEdit>(d, "CallsignEdit")->text(), QString());
    QCOMPARE(Child<QLineEdit>(d, "GridEdit")->text(), QString());
    // The names are put together from the coordinate and the part. The string behind qPrintable
    // lives until the end of the full expression, long enough for the lookup in Text, but the
    // pointer must not be kept.
    for (const char* p : {"Latitude", "Longitude"}) {
        QCOMPARE(Text(d, qPrintable(QString("%1DegEdit").arg(p))), QString("0"));
        QCOMPARE(Text(d, qPrintable(QString("%1MinEdit").arg(p))), QString("0"));
        QCOMPARE(Text(d, qPrintable(QString("%1SecEdit").arg(p))), QString("0.00000"));
    }
    QCOMPARE(Child<QComboBox>(d, "LatitudeNS")->currentText(), QString("N"));
    QCOMPARE(Child<QComboBox>(d, "LongitudeEW")->currentText(), QString("E"));
}

// No button is pressed here. FN20 starts at 40 N, 76 W; half a square and the first subsquare's
// centre move that to 40 31 15 N, 74 57 30 W.
void StationDialogsTest::DxTypedGridConvertsAtOnce()
{
    Model& state = *Fresh;
    QVERIFY2(LocatorAvailable(), "JJ00aa does not convert");
    Opened o = Open(state, Station::Dx);
    QDialog* d = o.dialog.get();
    drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "FN20");
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("FN20"));
    // The E/W change to "W" re-derived the longitude from the new texts.
    QCOMPARE_NEAR(state.DxData.Latitude, 40.5208333333333, FifthDecimalOfSecondDeg);
    // The selector starts at E, so this also checks that the sign is applied once: the longitude
    // must be neither positive nor changed by the second derivation.
    QCOMPARE_NEAR(state.DxData.Longitude, -74.9583333333333, FifthDecimalOfSecondDeg);
    const QStringList got{Text(d, "LatitudeDegEdit"),  Text(d, "LatitudeMinEdit"),
                          Text(d, "LatitudeSecEdit"),  Child<QComboBox>(d, "LatitudeNS")->currentText(),
                          Text(d, "LongitudeDegEdit"), Text(d, "LongitudeMinEdit"),
                          Text(d, "LongitudeSecEdit"), Child<QComboBox>(d, "LongitudeEW")->currentText()};
    QCOMPARE(got, (QStringList{"40", "31", "15.00000", "N", "74", "57", "30.00000", "W"}));
    // Converting the DX grid must not reach the home station's position.
    QCOMPARE(state.HomeData.Latitude, 0.0);
}

void StationDialogsTest::DxGridLettersAnyCase()
{
    Model& state = *Fresh;
    QVERIFY2(LocatorAvailable(), "JJ00aa does not convert");
    double lower[2], upper[2];
    {
        Opened o = Open(state, Station::Dx);
        drive::TypeAndFinish(Child<QLineEdit>(o.dialog.get(), "GridEdit"), "fn20xx");
        lower[0] = state.DxData.Latitude, lower[1] = state.DxData.Longitude;
    }
    // Clears the first result, so the second pair of coordinates cannot be what the first dialog
    // left behind.
    std::memset(&state.DxData, 0, sizeof state.DxData);
    {
        Opened o = Open(state, Station::Dx);
        drive::TypeAndFinish(Child<QLineEdit>(o.dialog.get(), "GridEdit"), "FN20XX");
        upper[0] = state.DxData.Latitude, upper[1] = state.DxData.Longitude;
    }
    QCOMPARE(lower[0], upper[0]);
    QCOMPARE(lower[1], upper[1]);
    // Two failed conversions would leave equal zeros and pass the comparisons above. The bounds
    // rule that out: the square FN20 covers 40 to 41 N and 74 to 76 W.
    QVERIFY(lower[0] > 40 && lower[0] < 41);
    QVERIFY(lower[1] < -74 && lower[1] > -76);
}

// Each row breaks a different rule of the locator. The control character follows a valid FN20, so
// the whole text has to be checked and not just its first four characters.
void StationDialogsTest::DxGridWithoutAPlaceIsRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("field letters past R") << "ZZ99";
    QTest::newRow("not two letters and two digits") << "12AB";
    QTest::newRow("too short") << "FN2";
    QTest::newRow("a control character") << QString::fromLatin1("FN20\x01");
}

void StationDialogsTest::DxGridWithoutAPlaceIsRefused()
{
    Model& state = *Fresh;
    // The station before: Q0VKA in JO65 at a place of its own.
    QFETCH(QString, typed);
    CopyField(state.DxData.Callsign, CallsignBytes, "Q0VKA");
    CopyField(state.DxData.Grid, GridBytes, "JO65");
    // A position far outside JO65, so a fallback that converted the old grid again would be
    // noticed.
    state.DxData.Latitude = -12.5;
    state.DxData.Longitude = 100.75;
    Opened o = Open(state, Station::Dx);
    QDialog* d = o.dialog.get();
    QLineEdit* grid = Child<QLineEdit>(d, "GridEdit");
    QPushButton* ok = Child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok);
    // A wrong text on the button, so that the redisplay of the stored 100 degrees can be seen.
    Child<QPushButton>(d, "LongitudeDegEdit")->setText("9");
    d->activateWindow();
    // Where the window system does not activate the window within a second, Qt is told to treat it
    // as active; without that the key events and focus checks below would have nothing to act on.
    if (!QTest::qWaitForWindowActive(d, 1000))
        QApplication::setActiveWindow(d);
    if (typed.contains(QChar(1))) {
        // No key gives it; a paste does.
        grid->setText(typed);
        // setText does not emit editingFinished, so the end of the edit is signalled by hand.
        emit grid->editingFinished();
    } else {
        drive::TypeAndFinish(grid, typed);
    }
    // Refused: nothing of the old station is left under the new grid.
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("JO65"));
    QCOMPARE_NEAR(state.DxData.Latitude, -12.5, FifthDecimalOfSecondDeg);
    QCOMPARE_NEAR(state.DxData.Longitude, 100.75, FifthDecimalOfSecondDeg);
    QCOMPARE(Text(d, "LongitudeDegEdit"), QString("100"));
    // The refused text stays in the edit for the user to correct, while the record keeps JO65. The
    // tooltip names the grid still in force.
    QCOMPARE(grid->text(), typed);
    QVERIFY(grid->property("refused").toBool());
    QVERIFY(grid->toolTip().contains("JO65"));
    // With OK disabled the dialog cannot be accepted with a text on show that differs from the
    // record.
    QVERIFY(!ok->isEnabled());
    // Return does not take it either.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(d->isVisible());
    // Rejected is also the result of a dialog that has not been closed, so it is the visibility
    // check before it that proves Return did nothing.
    QCOMPARE(d->result(), int(QDialog::Rejected));

    // Corrected, the mark goes as soon as the text gives a place.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(grid, "FN20");
    // Checked before the edit has ended: the mark and the OK button follow the text while it is
    // typed, but the record waits for the Tab below.
    QVERIFY(!grid->property("refused").toBool());
    QVERIFY(ok->isEnabled());
    QTest::keyClick(grid, Qt::Key_Tab);
    QCOMPARE(QByteArray(state.DxData.Grid), QByteArray("FN20"));
    QCOMPARE_NEAR(state.DxData.Latitude, 40.5208333333333, FifthDecimalOfSecondDeg);
    QCOMPARE_NEAR(state.DxData.Longitude, -74.9583333333333, FifthDecimalOfSecondDeg);
}

// Empty is the one text without a place that is not refused. OK stays enabled, so the user can
// remove the DX station.
void StationDialogsTest::DxEmptyGridClearsTheStation()
{
    Model& state = *Fresh;
    state.DxData.Latitude = -12.5;
    state.DxData.Longitude = 100.75;
    CopyField(state.DxData.Grid, GridBytes, "JO65");
    Opened o = Open(state, Station::Dx);
    QDialog* d = o.dialog.get();
    // An empty grid is stored as empty (no DX station); the position stays.
    drive::TypeAndFinish(Child<QLineEdit>(d, "GridEdit"), "");
    // The first byte being zero is what makes the stored grid empty.
    QCOMPARE(state.DxData.Grid[0], '\0');
    QCOMPARE_NEAR(state.DxData.Latitude, -12.5, FifthDecimalOfSecondDeg);
    QVERIFY(Child<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok)->isEnabled());
}

void StationDialogsTest::DxEntryOpensWithTheCallSelected()
{
    Model& state = *Fresh;
    CopyField(state.DxData.Callsign, CallsignBytes, "Q0VKA");
    CopyField(state.DxData.Grid, GridBytes, "FN20pg");
    Opened o = Open(state, Station::Dx);
    QDialog* d = o.dialog.get();
    d->activateWindow();
    if (!QTest::qWaitForWindowActive(d, 1000))
        QApplication::setActiveWindow(d);
    QLineEdit* call = Child<QLineEdit>(d, "CallsignEdit");
    // Focus arrives through the event loop after the window is activated, so the check is repeated
    // for a while instead of made once.
    QTRY_VERIFY(call->hasFocus());
    QCOMPARE(call->selectedText(), QString("Q0VKA"));
    // What the user types first is the new call, not an addition to the old.
    QTest::keyClicks(QApplication::focusWidget(), "Q0BAD");
    QCOMPARE(call->text(), QString("Q0BAD"));
    // Leaving the edit with Tab ends it, which is what puts the new call into the record.
    QTest::keyClick(call, Qt::Key_Tab);
    QCOMPARE(QByteArray(state.DxData.Callsign), QByteArray("Q0BAD"));
}

void StationDialogsTest::DxTextFieldsCutToTheirFields_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("callsign as typed") << "CallsignEdit"
                                       << "w1aw" << QByteArray("w1aw");
    QTest::newRow("callsign of 20 cut to 11") << "CallsignEdit"
                                              << "ABCDEFGHIJKLMNOPQRST" << QByteArray("ABCDEFGHIJK");
    QTest::newRow("grid of 10 cut to 7") << "GridEdit"
                                         << "FN20xx12ab" << QByteArray("FN20xx1");
    QTest::newRow("callsign as UTF-8") << "CallsignEdit" << QString::fromUtf8("SM\xc3\x85X")
                                       << QByteArray("SM\xc3\x85X");
    QTest::newRow("callsign cut before a letter")
        << "CallsignEdit" << QString::fromUtf8("ABCDEFGHIJ\xc3\xa5") << QByteArray("ABCDEFGHIJ");
}

void StationDialogsTest::DxTextFieldsCutToTheirFields()
{
    Model& state = *Fresh;
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    // The DX record has a location field but its dialog offers no edit for it, so a text is
    // planted there to show that storing another field leaves it alone.
    CopyField(state.DxData.Location, LocationBytes, "untouched");
    Opened o = Open(state, Station::Dx);
    drive::TypeAndFinish(Child<QLineEdit>(o.dialog.get(), edit.toLatin1().constData()), typed);
    const char* field = edit == "CallsignEdit" ? state.DxData.Callsign : state.DxData.Grid;
    const int capacity = edit == "CallsignEdit" ? CallsignBytes : GridBytes;
    QCOMPARE(QByteArray(field, static_cast<int>(strnlen(field, capacity))), stored);
    // The location is neither shown nor written.
    QCOMPARE(QByteArray(state.DxData.Location), QByteArray("untouched"));
}

// The moc include after this line supplies the meta-object of the test class. It is needed because
// a class with Q_OBJECT is declared in a .cpp here, and it must come after the class it describes.
HALVORIN_TEST_MAIN(StationDialogsTest)
#include "test_station_dialogs.moc"
