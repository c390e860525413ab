// SPDX-License-Identifier: GPL-3.0-or-later
// The frequency dialog (and the frequency field it shares with the home
// station dialog), the About box and the overlays dialog.

#include <cstring>
#include <memory>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>

#include "dialogs/aboutdialog.h"
#include "dialogs/frequencydialog.h"
#include "dialogs/homestationdialog.h"
#include "dialogs/overlaysdialog.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/dialogs/widget_driving.h"
#include "tests/test_support.h"

using drive::Child;

// Lets a pointer to a bool member travel through QVariant, which test data columns are built on.
// It has to stand before the addColumn and QFETCH calls that use the type.
Q_DECLARE_METATYPE(bool OverlayRecord::*)

namespace {

// Ties the object name of a button in the overlays dialog to the record field that button must
// show and change.
struct SwitchField {
    const char* name;
    bool OverlayRecord::*field;
};

// DefaultOverlays and both switch tests run over this table. A switch left out here would stay off
// in the default state and be checked by neither test. The names end in Checkbox, but the widgets
// are looked up as QRadioButton.
const SwitchField Switches[] = {
    {"SunCheckbox", &OverlayRecord::Sun},
    {"MoonCheckbox", &OverlayRecord::Moon},
    {"MercuryCheckbox", &OverlayRecord::Mercury},
    {"VenusCheckbox", &OverlayRecord::Venus},
    {"MarsCheckbox", &OverlayRecord::Mars},
    {"SaturnCheckbox", &OverlayRecord::Saturn},
    {"JupiterCheckbox", &OverlayRecord::Jupiter},
    {"NeptuneCheckbox", &OverlayRecord::Neptune},
    {"UranusCheckbox", &OverlayRecord::Uranus},
    {"PlutoCheckbox", &OverlayRecord::Pluto},
    {"SunShadingCheckbox", &OverlayRecord::SunShading},
    {"MoonShadingCheckbox", &OverlayRecord::MoonShading},
    {"SkyNoiseCheckbox", &OverlayRecord::SkyNoise},
    {"StarsCheckbox", &OverlayRecord::Stars},
    {"ConstellationsCheckbox", &OverlayRecord::Constellations},
    {"LatitudeGridlinesCheckbox", &OverlayRecord::LatitudeGridlines},
    {"LongitudeGridlinesCheckbox", &OverlayRecord::LongitudeGridlines},
    {"StarChartCheckbox", &OverlayRecord::StarChart},
    {"FavoriteStationsCheckbox", &OverlayRecord::FavoriteStations},
};

// Every switch on except Sun shading, constellations and the star charts;
// magnitude 6, offset 0.
void DefaultOverlays(OverlayRecord& overlays)
{
    // Clears the padding bytes as well as the fields; the tests below compare whole records with
    // memcmp, which looks at both.
    std::memset(&overlays, 0, sizeof overlays);
    for (const SwitchField& s : Switches)
        overlays.*s.field = true;
    // Must follow the loop, which has just switched these three on with the rest.
    overlays.SunShading = overlays.Constellations = overlays.StarChart = false;
    overlays.StarsMagnitude = 6;
    overlays.MapOffset = 0;
}

}  // namespace

// Each test sets fields of the model, makes a dialog on it, drives the widgets as a user would and
// reads the model back. The dialogs write a choice into the model as soon as it is made, so the
// tests check the model before the closing button is clicked, and Cancel is expected to undo
// nothing. Slots ending in _data supply the rows for the test they are named after.
class SmallDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // A fresh state for every test, the dialogs made on it.
    void init()
    {
        // Qt Test calls this before each data row, not just once per test function, so a frequency
        // stored by one row cannot reach the next.
        Fresh = std::make_unique<Model>();
        DefaultOverlays(Fresh->OverlaySettings);
    }
    // The dialogs are locals of the tests, so they are gone by the time the model they were made
    // on is freed here.
    void cleanup() { Fresh.reset(); }

    void FrequencyShownAndStored_data();
    void FrequencyShownAndStored();
    void FrequencyTextTakenOrRefused_data();
    void FrequencyTextTakenOrRefused();
    void FrequencyForm();

    void AboutClosesAndChangesNothing_data();
    void AboutClosesAndChangesNothing();
    void AboutTexts();

    void OverlaySwitchesShowTheirFields();
    void OverlaySwitchToggles_data();
    void OverlaySwitchToggles();
    void OverlayComboBoxes();
    void OverlayOffsetOutsideItems();
    void OverlayOpeningChangesNothing();

private:
    std::unique_ptr<Model> Fresh;
};

void SmallDialogsTest::FrequencyShownAndStored_data()
{
    QTest::addColumn<double>("opened");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("reopened");
    // The shown text is padded to seven characters with two decimals: 432.1 gives " 432.10" and 50
    // gives "  50.00".
    QTest::newRow("1296 then 432.1") << 1296.0 << "1296.00"
                                     << "432.1" << 432.1 << " 432.10";
    QTest::newRow("50 then 144") << 50.0 << "  50.00"
                                 << "144" << 144.0 << " 144.00";
    // 10368.00 takes eight characters; the width is a minimum, so nothing is cut off.
    QTest::newRow("exponent") << 144.0 << " 144.00"
                              << "1.0368e4" << 10368.0 << "10368.00";
    QTest::newRow("decimal comma") << 144.0 << " 144.00"
                                   << "1296,1" << 1296.1 << "1296.10";
}

void SmallDialogsTest::FrequencyShownAndStored()
{
    Model& state = *Fresh;
    QFETCH(double, opened);
    QFETCH(QString, shown);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, reopened);
    state.HomeData.Frequency = opened;
    {
        FrequencyDialog d(state);
        d.show();
        QLineEdit* edit = Child<QLineEdit>(&d, "FrequencyEdit");
        QCOMPARE(edit->text(), shown);
        // Showing the dialog must not write the field's text back, which could replace the stored
        // value by its two-decimal rounding.
        QCOMPARE(state.HomeData.Frequency, opened);
        drive::TypeAndFinish(edit, typed);
        // Stored when the field is finished, before a button of the dialog has been clicked.
        QCOMPARE(state.HomeData.Frequency, stored);
        // Cancel keeps what the field already stored.
        drive::ClickStandardButton(&d, QDialogButtonBox::Cancel);
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
    // Read again once the dialog is destroyed, so an old value put back on Cancel or in the
    // destructor would show.
    QCOMPARE(state.HomeData.Frequency, stored);
    // Not shown: the constructor alone must fill the field from the model.
    FrequencyDialog again(state);
    QCOMPARE(Child<QLineEdit>(&again, "FrequencyEdit")->text(), reopened);
}

namespace {

// The field shows a refusal: its face is red, seen without hovering.
bool LooksRefused(QLineEdit* edit)
{
    // Renders the widget and samples one pixel, eight in from the right edge at half height, away
    // from short text that starts at the left. A face of 100 by 20 is sampled at (92, 10). White
    // fails the test below because its green and blue are 255; a light red such as (255, 150, 150)
    // passes.
    const QImage face = edit->grab().toImage();
    const QColor c = face.pixelColor(face.width() - 8, face.height() / 2);
    return c.red() > 200 && c.green() < 200 && c.blue() < 200;
}

}  // namespace

void SmallDialogsTest::FrequencyTextTakenOrRefused_data()
{
    QTest::addColumn<bool>("home");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("stored");
    // Local to this function: the rows are written once here and spread over both dialogs by the
    // loop below.
    struct Row {
        const char* name;
        const char* typed;
        bool taken;
        double stored;  // MHz; 1296 is the frequency the dialog opened with
    };
    // Zero, -5 and 2e6 read as numbers but are refused as frequencies, so the field adds a range
    // check to the reading of the text. The upper end, 1e6 MHz, is itself still taken. Refused
    // rows expect the opening 1296 to be kept.
    const Row rows[] = {
        {"432.1", "432.1", true, 432.1},
        {"blanks around", "  144 ", true, 144.0},
        {"decimal comma", "1296,1", true, 1296.1},
        {"exponent", "1.0368e4", true, 10368.0},
        {"a terahertz", "1e6", true, 1e6},
        {"word", "abc", false, 1296.0},
        {"unit after the number", "1296 MHz", false, 1296.0},
        {"unit glued on", "10GHz", false, 1296.0},
        {"nan", "nan", false, 1296.0},
        {"inf", "inf", false, 1296.0},
        {"minus inf", "-inf", false, 1296.0},
        {"overflowing exponent", "1e400", false, 1296.0},
        {"zero", "0", false, 1296.0},
        {"negative", "-5", false, 1296.0},
        {"blanks only", "   ", false, 1296.0},
        {"two commas", "1,296,1", false, 1296.0},
        {"comma and point", "1.296,1", false, 1296.0},
        {"above a terahertz", "2e6", false, 1296.0},
        {"hexadecimal", "0x10", false, 1296.0},
    };
    // Nineteen rows for two dialogs give 38 runs. The dialog's name goes into the row name so that
    // a failure tells which of the two broke.
    for (int home = 0; home < 2; ++home)
        for (const Row& r : rows)
            QTest::addRow("%s %s", home ? "home station" : "frequency", r.name)
                << bool(home) << QString(r.typed) << r.taken << r.stored;
}

void SmallDialogsTest::FrequencyTextTakenOrRefused()
{
    Model& state = *Fresh;
    QFETCH(bool, home);
    QFETCH(QString, typed);
    QFETCH(bool, taken);
    QFETCH(double, stored);
    state.HomeData.Frequency = 1296.0;
    // Held as QDialog because the rest of the test is the same for both; it relies on the two
    // dialogs using the same object names, FrequencyEdit and buttonBox.
    std::unique_ptr<QDialog> d;
    if (home)
        d.reset(new HomeStationDialog(state));
    else
        d.reset(new FrequencyDialog(state));
    d->show();
    // show() merely asks for the window. The focus and key steps further down need it to be on the
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    QLineEdit* edit = Child<QLineEdit>(d.get(), "FrequencyEdit");
    QPushButton* ok = Child<QDialogButtonBox>(d.get(), "buttonBox")->button(QDialogButtonBox::Ok);
    // Checks the starting state, so that a field that was red from the beginning cannot pass for a
    // refusal.
    QVERIFY(!LooksRefused(edit));

    drive::TypeAndFinish(edit, typed);
    QCOMPARE(state.HomeData.Frequency, stored);
    // The red face, the OK button and the stored value have to agree: a refused text marks the
    // field, disables OK and leaves the model alone.
    QCOMPARE(LooksRefused(edit), !taken);
    QCOMPARE(ok->isEnabled(), taken);
    // The rest of the test is about correcting a refused text, so rows that were taken end here.
    if (taken) {
        QVERIFY(edit->toolTip().isEmpty());
        return;
    }
    // The refused text stays to be corrected, and the field says what is kept.
    QCOMPARE(edit->text(), typed);
    // The tip shows the kept frequency with two decimals, hence 1296.00 for the 1296.0 set above.
    QVERIFY2(edit->toolTip().contains("1296.00"), qPrintable(edit->toolTip()));
    // Return does not close the dialog on a refused text.
    edit->setFocus();
    // In a QDialog, Return in a line edit normally presses the default button, which would accept
    // the dialog with the refused text still in it.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(d->isVisible());
    QCOMPARE(state.HomeData.Frequency, 1296.0);

    // As soon as the text reads as a frequency the mark goes and OK is back.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    // The keys replace the selected text but do not finish the field. The mark must therefore be
    // worked out anew while typing, and the store must wait.
    QTest::keyClicks(edit, "144");
    QVERIFY(!LooksRefused(edit));
    QVERIFY(ok->isEnabled());
    QCOMPARE(state.HomeData.Frequency, 1296.0);  // taken when the field is finished
    // One key press does two things here, and in this order: it finishes the field, which stores
    // 144, and then accepts the dialog.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QVERIFY(!d->isVisible());
    QCOMPARE(state.HomeData.Frequency, 144.0);
}

void SmallDialogsTest::FrequencyForm()
{
    Model& state = *Fresh;
    FrequencyDialog d(state);
    QCOMPARE(d.windowTitle(), QString("Home Station"));
    QCOMPARE(d.windowModality(), Qt::ApplicationModal);
    QCOMPARE(d.size(), QSize(352, 116));
    QCOMPARE(Child<QLabel>(&d, "FrequencyLabel")->text(), QString("Frequency"));
    // No frequency is set in this test, so OK must be enabled for the one a new Model starts with.
    drive::ClickStandardButton(&d, QDialogButtonBox::Ok);
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void SmallDialogsTest::AboutClosesAndChangesNothing_data()
{
    // The enum values travel as plain ints; the test casts the button back before clicking it.
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << int(QDialogButtonBox::Ok) << int(QDialog::Accepted);
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << int(QDialog::Rejected);
}

void SmallDialogsTest::AboutClosesAndChangesNothing()
{
    Model& state = *Fresh;
    QFETCH(int, button);
    QFETCH(int, result);
    state.HomeData.Frequency = 1296.0;
    // Values that a record reset to its defaults would be unlikely to hold, so the comparison with
    // the copies below means something.
    CopyField(state.HomeData.Grid, GridBytes, "JO65");
    const HomeRecord home = state.HomeData;
    const OverlayRecord overlays = state.OverlaySettings;
    AboutDialog d(nullptr);
    d.show();
    QVERIFY(d.isVisible());
    drive::ClickStandardButton(&d, static_cast<QDialogButtonBox::StandardButton>(button));
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), result);
    // Comparing the bytes covers the whole record, including a field added later, without naming
    // the fields here.
    QCOMPARE(std::memcmp(&home, &state.HomeData, sizeof home), 0);
    QCOMPARE(std::memcmp(&overlays, &state.OverlaySettings, sizeof overlays), 0);
}

void SmallDialogsTest::AboutTexts()
{
    AboutDialog d(nullptr);
    QCOMPARE(d.windowTitle(), QString("Halvorin"));
    QCOMPARE(d.windowModality(), Qt::NonModal);
    // The label holds rich text. Passing it through a document leaves the words and line breaks,
    // so the check does not depend on the markup.
    QTextDocument label;
    label.setHtml(Child<QLabel>(&d, "label")->text());
    QCOMPARE(label.toPlainText(), QString("Halvorin\nVersion 1.05 February 28, 2025\nWritten by: Orsel"));
    const QStringList lines = Child<QTextEdit>(&d, "textEdit")->toPlainText().split('\n');
    // value() gives an empty string past the end of the list, so a text that is too short fails
    // the comparison instead of stopping the program.
    QCOMPARE(lines.value(0), QString("Release: 1.05 Date: February 27, 2025"));
    QCOMPARE(lines.value(1), QString("Optimization of sun / moon shading algorithm."));
    QCOMPARE(lines.value(2), QString());
    QVERIFY(lines.contains("Release: 1.01 Date:  September 28, 2023"));
    QVERIFY(lines.contains("Release: 0.99   Date:  March 31, 2023"));
    QVERIFY(lines.contains("Added several favorites lists and corrected selection of favorite station to main "
                           "display.  Disabled window resizing to maintain proper aspect ratio of topo maps."));
    // A null and an empty QString compare equal, so this counts the blank lines that separate the
    // entries.
    QCOMPARE(lines.count(QString()), 7);
}

void SmallDialogsTest::OverlaySwitchesShowTheirFields()
{
    Model& state = *Fresh;
    // Each switch on alone: only its own box is checked.
    for (const SwitchField& on : Switches) {
        // The pass before left its own switch on, so the whole set is cleared before the next one
        // is set.
        for (const SwitchField& s : Switches)
            state.OverlaySettings.*s.field = false;
        state.OverlaySettings.*on.field = true;
        OverlaysDialog d(state);
        for (const SwitchField& s : Switches) {
            QRadioButton* b = Child<QRadioButton>(&d, s.name);
            QVERIFY(b);
            // Radio buttons with the same parent exclude each other by default: checking one would
            // clear the others, and a click could not switch one off again.
            QVERIFY(!b->autoExclusive());
            QCOMPARE(b->isChecked(), s.field == on.field);
        }
    }
}

void SmallDialogsTest::OverlaySwitchToggles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool OverlayRecord::*>("field");
    for (const SwitchField& s : Switches)
        QTest::newRow(s.name) << QString(s.name) << s.field;
}

void SmallDialogsTest::OverlaySwitchToggles()
{
    Model& state = *Fresh;
    QFETCH(QString, name);
    QFETCH(bool OverlayRecord::*, field);
    OverlaysDialog d(state);
    d.show();
    // Copied after the dialog is shown, so the comparisons below see what the clicks do and
    // nothing else.
    const OverlayRecord before = state.OverlaySettings;
    QRadioButton* b = Child<QRadioButton>(&d, name.toLatin1().constData());
    drive::ClickIndicator(b);
    // The default state has switches of both kinds, so both directions are covered: Sun goes from
    // on to off, SunShading from off to on.
    QCOMPARE(state.OverlaySettings.*field, !(before.*field));
    // Independent of each other: nothing else changed.
    OverlayRecord expected = before;
    // A copy with this one field flipped is the full expected result; a click that touched a
    // second field would fail the comparison.
    expected.*field = !(before.*field);
    QCOMPARE(std::memcmp(&expected, &state.OverlaySettings, sizeof expected), 0);
    // A second click must bring back the starting record byte for byte.
    drive::ClickIndicator(b);
    QCOMPARE(std::memcmp(&before, &state.OverlaySettings, sizeof before), 0);
}

void SmallDialogsTest::OverlayComboBoxes()
{
    Model& state = *Fresh;
    OverlaysDialog d(state);
    d.show();
    QComboBox* offset = Child<QComboBox>(&d, "MapOffsetComboBox");
    QComboBox* magnitude = Child<QComboBox>(&d, "StarsMagnitudeComboBox");
    // Items run from 0 to 23 with the text equal to the index, which is why item 23 reads "23".
    QCOMPARE(offset->count(), 24);
    QCOMPARE(offset->itemText(23), QString("23"));
    QCOMPARE(magnitude->count(), 21);
    QCOMPARE(magnitude->currentText(), QString("6"));
    // The offset starts at 0, so five steps up end at 5.
    for (int i = 0; i < 5; ++i)
        drive::Step(offset, true);
    QCOMPARE(offset->currentText(), QString("5"));
    QCOMPARE(state.OverlaySettings.MapOffset, 5);
    // The magnitude starts at 6 from DefaultOverlays; six steps down reach 0.
    for (int i = 0; i < 6; ++i)
        drive::Step(magnitude, false);
    QCOMPARE(state.OverlaySettings.StarsMagnitude, 0);
    QCOMPARE(state.OverlaySettings.MapOffset, 5);
    drive::ClickStandardButton(&d, QDialogButtonBox::Cancel);
    // Cancelled: the choices stay in memory.
    QCOMPARE(state.OverlaySettings.MapOffset, 5);
    QCOMPARE(state.OverlaySettings.StarsMagnitude, 0);
}

void SmallDialogsTest::OverlayOffsetOutsideItems()
{
    Model& state = *Fresh;
    // 30 lies above the last offset, 23, and -2 below the lowest magnitude, 0. Neither has an item
    // to select, so the boxes show none, and the model must keep the odd values instead of taking
    // over an index of -1.
    state.OverlaySettings.MapOffset = 30;
    state.OverlaySettings.StarsMagnitude = -2;
    OverlaysDialog d(state);
    d.show();
    QCOMPARE(Child<QComboBox>(&d, "MapOffsetComboBox")->currentIndex(), -1);
    QCOMPARE(Child<QComboBox>(&d, "StarsMagnitudeComboBox")->currentIndex(), -1);
    QCOMPARE(state.OverlaySettings.MapOffset, 30);
    QCOMPARE(state.OverlaySettings.StarsMagnitude, -2);
    // Clicking a switch must store that switch alone. Storing the whole form here would overwrite
    // the 30 with what the empty box holds.
    drive::ClickIndicator(Child<QRadioButton>(&d, "SunCheckbox"));
    QCOMPARE(state.OverlaySettings.MapOffset, 30);
}

void SmallDialogsTest::OverlayOpeningChangesNothing()
{
    Model& state = *Fresh;
    // Values other than the defaults, so a dialog that wrote its own starting values into the
    // model would be noticed.
    state.OverlaySettings.MapOffset = 7;
    state.OverlaySettings.StarsMagnitude = 20;
    state.OverlaySettings.Moon = false;
    const OverlayRecord before = state.OverlaySettings;
    OverlaysDialog d(state);
    d.show();
    QCOMPARE(d.windowTitle(), QString("Overlay Configuration"));
    QCOMPARE(std::memcmp(&before, &state.OverlaySettings, sizeof before), 0);
    QCOMPARE(Child<QComboBox>(&d, "MapOffsetComboBox")->currentText(), QString("7"));
    QCOMPARE(Child<QComboBox>(&d, "StarsMagnitudeComboBox")->currentText(), QString("20"));
    drive::ClickStandardButton(&d, QDialogButtonBox::Ok);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // OK without a change must leave the record as it was, too: there is no separate write when
    // the dialog is accepted.
    QCOMPARE(std::memcmp(&before, &state.OverlaySettings, sizeof before), 0);
}

HALVORIN_TEST_MAIN(SmallDialogsTest)
#include "test_small_dialogs.moc"
