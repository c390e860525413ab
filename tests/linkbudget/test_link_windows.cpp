// SPDX-License-Identifier: GPL-3.0-or-later
// The link parameters as a user meets them: the dialog refuses what is not
// a value and says so, the settings keep home's and each DX's parameters,
// the Link Budget window shows every term and follows the displayed time
// (the echo drowns as the Moon passes the Sun), the Spatial panels' tip
// gives the offset, and the month view has its 30 days.

#include <QApplication>
#include <QChartView>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QToolTip>
#include <memory>

#include "app/mainwindow.h"
#include "astro/locator.h"
#include "linkbudget/link_settings.h"
#include "linkbudget/linkbudgetwindow.h"
#include "linkbudget/monthwindow.h"
#include "linkbudget/spatial_tooltip.h"
#include "linkbudget/stationparametersdialog.h"
#include "model/model.h"
#include "platform/time64.h"
#include "tests/form_child.h"
#include "tests/modal_dialog.h"
#include "tests/test_support.h"

using testsupport::FormChild;

namespace {

// The figure's number in a "Name: value unit" line of the text.
double Figure(const QString& text, const QString& name)
{
    // The caret with the multiline option ties the name to the start of a line, so a name inside
    // another line's text cannot match. Escaping takes the name literally. The value must begin
    // with a digit, a point or a sign, so "nan" or a dash in its place is no match.
    const QRegularExpression pattern(QStringLiteral("^") + QRegularExpression::escape(name)
                                         + QStringLiteral(": ([-+]?[0-9.]+)"),
                                     QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pattern.match(text);
    // NaN stands for a line that is absent or has no number. Each comparison with NaN is false, so
    // the bounds checked by the tests fail on a missing figure instead of passing by chance.
    return m.hasMatch() ? m.captured(1).toDouble() : std::nan("");
}

void SetTime(Model& state, __time64_t utc)
{
    // The model holds a difference from the real clock, not a moment, so it is worked out at the
    // time of the call. As 32-bit seconds it reaches about 68 years either way.
    state.TimeOffset = std::int32_t(utc - _time64(nullptr));
}

// The two fields must hold at least CallsignBytes and GridBytes; snprintf cuts a longer text to
// fit and ends it with a zero. The position is taken from the stored grid, not the argument, so
// the two agree even after a cut.
void SetStation(const char* call, const char* grid, char* callField, char* gridField, double* lat, double* lon)
{
    std::snprintf(callField, CallsignBytes, "%s", call);
    std::snprintf(gridField, GridBytes, "%s", grid);
    GridToLatLong(gridField, lat, lon);
}

// The home station at its grid's centre, operating on mhz.
void SetHome(Model& state, const char* call, const char* grid, double mhz)
{
    HomeRecord& h = state.HomeData;
    SetStation(call, grid, h.Callsign, h.Grid, &h.Latitude, &h.Longitude);
    h.Frequency = mhz;
    state.HomeValid = true;
}

// The DX station at its grid's centre.
void SetDx(Model& state, const char* call, const char* grid)
{
    StationRecord& d = state.DxData;
    SetStation(call, grid, d.Callsign, d.Grid, &d.Latitude, &d.Longitude);
    // Without this flag the state counts as having no DX, whatever the record holds:
    // spatialTipGivesTheOffset reads "no DX" before this call and an angle after it.
    state.DxValid = true;
}

}  // namespace

// The tests share one settings file on disk and are kept apart by init(). Each builds its own
// Model, sets station and time, and then reads what the widgets show. Windows opened without a
// parent have no owner, so the test deletes them itself.
class LinkWindowsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each data row, so every case starts from
    // default parameters. A file that is not there is no error, hence the unused result.
    void init() { QFile::remove(LinkSettingsPath()); }

    void dialogRefusesBadValues_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative power") << "PowerEdit"
                                        << "-100";
        QTest::newRow("zero power") << "PowerEdit"
                                    << "0";
        // NaN compares false with everything, so a check that only asks whether the value is below
        // or above a limit would let it through.
        QTest::newRow("NaN efficiency") << "EfficiencyEdit"
                                        << "nan";
        // The efficiency is a fraction, not a percentage: 1.5 would be more than the whole
        // aperture.
        QTest::newRow("efficiency above 1") << "EfficiencyEdit"
                                            << "1.5";
        QTest::newRow("zero diameter") << "DiameterEdit"
                                       << "0";
        QTest::newRow("words in the loss") << "FeedLossEdit"
                                           << "1 dB";
        // By 290 (10^(NF/10) - 1), -0.3 dB would give a receiver of about -19 K.
        QTest::newRow("negative noise figure") << "NoiseFigureEdit"
                                               << "-0.3";
        // A typed zero is refused, although a BandwidthHz of 0.0 in StationParameters has a
        // meaning: the mode's own bandwidth, as settingsKeepHomeAndEachDx shows with Q65.
        QTest::newRow("zero bandwidth") << "BandwidthEdit"
                                        << "0";
    }
    void dialogRefusesBadValues()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        StationParametersDialog dialog(QStringLiteral("Home"), StationParameters());
        auto* edit = dialog.findChild<QLineEdit*>(field);
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QVERIFY(edit && ok);
        // The defaults must be acceptable first; only then does a disabled OK below come from the
        // typed text.
        QVERIFY(ok->isEnabled());
        const QString before = edit->text();
        edit->setText(text);
        // A property that was never set reads as false, so this fails if the field was not judged
        // at all.
        QVERIFY2(edit->property("refused").toBool(), qPrintable(field + " took " + text));
        QVERIFY(!edit->toolTip().isEmpty());
        QVERIFY(!ok->isEnabled());
        edit->setText(before);
        QVERIFY(!edit->property("refused").toBool());
        QVERIFY(ok->isEnabled());
    }

    void dialogRefusesZeroGainOnlyWhenUsed()
    {
        StationParametersDialog dialog(QStringLiteral("Home"), StationParameters());
        auto* gain = dialog.findChild<QLineEdit*>("GainEdit");
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        // The antenna's choice and the receiver's are two separate pairs.
        QVERIFY(dialog.findChild<QRadioButton*>("DishRadio")->isChecked());
        QVERIFY(dialog.findChild<QRadioButton*>("NoiseFigureRadio")->isChecked());
        gain->setText(QStringLiteral("0"));
        // The dish is in use: the gain field is off and not judged.
        QVERIFY(!gain->isEnabled());
        QVERIFY(ok->isEnabled());
        // The "0" is already in the field, so the change of choice alone must have it judged
        // again, with no further typing.
        dialog.findChild<QRadioButton*>("GainRadio")->setChecked(true);
        QVERIFY(gain->property("refused").toBool());
        QVERIFY(!ok->isEnabled());
        // Radio buttons under one parent exclude each other by default. Were the two pairs in one
        // group, choosing the gain would have cleared this one.
        QVERIFY(dialog.findChild<QRadioButton*>("NoiseFigureRadio")->isChecked());
        // A decimal comma is taken as a point, giving 21.5 below.
        gain->setText(QStringLiteral("21,5"));
        QVERIFY(ok->isEnabled());
        const StationParameters p = dialog.Parameters();
        QVERIFY(p.UseGain);
        QCOMPARE(p.GainDbi, 21.5);
    }

    void settingsKeepHomeAndEachDx()
    {
        StationParameters home;
        home.PowerW = 1000.0;
        home.UseGain = true;
        home.GainDbi = 21.3;
        home.UseNoiseFigure = false;
        home.ReceiverTempK = 45.0;
        home.Pol = Polarisation::AdjustableLinear;
        home.Mode = FindLinkMode("Q65");
        // Zero must survive the round trip as "use the mode's bandwidth"; for Q65 that comes back
        // as 2500 Hz below.
        home.BandwidthHz = 0.0;
        SaveHomeLinkParameters(LinkSettingsPath(), home);
        StationParameters dx;
        dx.PowerW = 50.0;
        dx.DishDiameterM = 2.4;
        dx.BandwidthHz = 100.0;
        // Saved in lower case and loaded in upper case: the call's case must not matter. In the
        // file the slash becomes a point, giving the key DL1ABC.P_PowerW.
        SaveDxLinkParameters(LinkSettingsPath(), QStringLiteral("dl1abc/p"), dx);

        const StationParameters h = LoadHomeLinkParameters(LinkSettingsPath());
        QCOMPARE(h.PowerW, 1000.0);
        QVERIFY(h.UseGain);
        QCOMPARE(h.GainDbi, 21.3);
        QVERIFY(!h.UseNoiseFigure);
        QCOMPARE(h.ReceiverTempK, 45.0);
        QCOMPARE(int(h.Pol), int(Polarisation::AdjustableLinear));
        QCOMPARE(h.Mode, FindLinkMode("Q65"));
        QCOMPARE(NoiseBandwidthHz(h), 2500.0);
        bool found = false;
        const StationParameters d = LoadDxLinkParameters(LinkSettingsPath(), QStringLiteral("DL1ABC/P"), &found);
        QVERIFY(found);
        QCOMPARE(d.PowerW, 50.0);
        QVERIFY(!d.UseGain);
        QCOMPARE(d.DishDiameterM, 2.4);
        QCOMPARE(d.BandwidthHz, 100.0);
        // The call without its suffix is another station and must not pick up the portable one's
        // values. The flag is still true from the load before, so the load has to clear it.
        LoadDxLinkParameters(LinkSettingsPath(), QStringLiteral("DL1ABC"), &found);
        QVERIFY(!found);

        // The raw text is checked too, because a renamed key would still pass the round trip while
        // files already saved lost their values.
        QFile file(LinkSettingsPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains("[LINK_BUDGET]") && text.contains("PowerW=1000") && text.contains("GainDbi=21.3"),
                 text.constData());
        QVERIFY2(text.contains("[LINK_BUDGET_DX]") && text.contains("DL1ABC.P_PowerW=50"), text.constData());
    }

    void settingsRefuseHandEditedNonsense()
    {
        QFile file(LinkSettingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One fault of each kind: out of range, not a number, empty, and unknown names.
        // ReceiverTempK is the one good value, which shows that a bad neighbour does not discard
        // it.
        file.write("[LINK_BUDGET]\nPowerW=-5\nGainDbi=nan\nDishEfficiency=3\nNoiseFigureDb=\nReceiverTempK=50\n"
                   "Polarisation=sideways\nMode=RTTY\nBandwidthHz=\n");
        file.close();
        const StationParameters defaults;
        const StationParameters p = LoadHomeLinkParameters(LinkSettingsPath());
        QCOMPARE(p.PowerW, defaults.PowerW);
        // An unusable gain leaves the dish in use, as in the defaults.
        QVERIFY(!p.UseGain);
        QCOMPARE(p.DishEfficiency, defaults.DishEfficiency);
        QVERIFY(!p.UseNoiseFigure);  // stored empty: the temperature
        QCOMPARE(p.ReceiverTempK, 50.0);
        QCOMPARE(int(p.Pol), int(defaults.Pol));
        QCOMPARE(p.Mode, defaults.Mode);
        QVERIFY(ParametersValid(p));
    }

    void windowShowsEveryTermAndFollowsTheSun()
    {
        Model state;
        // The 2024-04-08 total eclipse seen from Dallas: the Moon passes over
        // the Sun near 18:42 UTC. A 3 m dish at 10368 MHz hears the Sun
        // beside the Moon; four days later, 50 degrees away, it does not.
        SetHome(state, "W5XYZ", "EM12kx", 10368.0);
        SetDx(state, "DL1ABC", "JO62qm");
        SetTime(state, 1712601720);  // 2024-04-08 18:42 UTC
        LinkBudgetWindow* w = LinkBudgetWindow::Open(state, nullptr);
        QVERIFY(w);
        auto* figures = w->findChild<QLabel*>("FiguresLabel");
        // This copy keeps the eclipse figures when Refresh() rewrites the label.
        const QString eclipse = figures->text();
        for (const char* name : {"Echo S/N", "DX S/N", "Sky Temp", "Sky Noise", "Moon Noise", "System Temp",
                                 "Sun Noise", "Spatial Offset", "Feed Angle", "Polarisation Loss", "Path Loss"})
            QVERIFY2(std::isfinite(Figure(eclipse, QString::fromLatin1(name))), qPrintable(eclipse));
        QVERIFY2(Figure(eclipse, "Sun Separation") < 1.0, qPrintable(eclipse));

        // Four days less five hours is 91 hours, so 2024-04-12 13:42 UTC. The Moon gains about 12
        // degrees a day on the Sun, which puts it well past the 30 degrees asked for below.
        SetTime(state, 1712601720 + 4 * 86400 - 5 * 3600);
        w->Refresh();
        const QString later = figures->text();
        QVERIFY2(Figure(later, "Sun Separation") > 30.0, qPrintable(later));
        QVERIFY2(Figure(eclipse, "Sun Noise") > 1000.0, qPrintable(eclipse));
        QVERIFY2(Figure(later, "Sun Noise") < 5.0, qPrintable(later));
        // With nearly the same echo power, 10 dB less S/N means about ten times the system noise.
        QVERIFY2(Figure(eclipse, "Echo S/N") < Figure(later, "Echo S/N") - 10.0,
                 qPrintable(eclipse + "\n---\n" + later));
        delete w;
    }

    void dxParametersFollowTheCall()
    {
        Model state;
        SetHome(state, "DL1ABC", "JO62qm", 144.1);
        StationParameters home;
        home.PowerW = 1000.0;
        SaveHomeLinkParameters(LinkSettingsPath(), home);
        StationParameters k2uyh;
        k2uyh.PowerW = 50.0;
        // Both sets are in the file before the window opens, so the 50 W it reports can only have
        // been loaded for this call.
        SaveDxLinkParameters(LinkSettingsPath(), QStringLiteral("K2UYH"), k2uyh);
        SetDx(state, "K2UYH", "FN20qg");
        LinkBudgetWindow* w = LinkBudgetWindow::Open(state, nullptr);
        QCOMPARE(w->DxParameters().PowerW, 50.0);
        // A DX with nothing stored is taken to be like home.
        SetDx(state, "W1AW", "FN31pr");
        w->Refresh();
        QCOMPARE(w->DxParameters().PowerW, 1000.0);
        QVERIFY(w->findChild<QLabel*>("StationsLabel")->text().contains("as home until set"));
        // ...home as it is now, after its parameters change.
        testsupport::WhenModal<StationParametersDialog>([](StationParametersDialog* d) {
            d->findChild<QLineEdit*>("PowerEdit")->setText(QStringLiteral("400"));
            d->accept();
        });
        // The call runs the dialog modally and returns once it closes, so the handler that types
        // and accepts has to be set up beforehand.
        QVERIFY(w->EditHomeParameters());
        // No Refresh() comes between: the borrowed values must already be up to date when the edit
        // returns, 400 W in place of 1000 W.
        QCOMPARE(w->DxParameters().PowerW, 400.0);
        QCOMPARE(LoadHomeLinkParameters(LinkSettingsPath()).PowerW, 400.0);
        SetDx(state, "K2UYH", "FN20qg");
        w->Refresh();
        // A DX with its own stored set is untouched by the change to home's.
        QCOMPARE(w->DxParameters().PowerW, 50.0);
        delete w;
    }

    void spatialTipGivesTheOffset()
    {
        Model state;
        SetHome(state, "DL1ABC", "JO62qm", 144.1);
        QVERIFY(SpatialOffsetTip(state).contains("no DX"));
        SetDx(state, "K2UYH", "FN20qg");
        SetTime(state, 1706140800);  // 2024-01-25 00:00 UTC
        const QString tip = SpatialOffsetTip(state);
        // The sign is not optional in the pattern, so a positive offset must be shown with its
        // plus.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\(Moon\\): ([-+][0-9.]+)")).match(tip);
        QVERIFY2(m.hasMatch(), qPrintable(tip));
        SourceEntry h = {}, d = {};
        const struct tm utc = state.SimulatedUtc();
        ComputeSource(SourceId::Moon, CalcPosition, &utc, state.HomeData.Latitude, state.HomeData.Longitude, 144.1, &h,
                      nullptr);
        ComputeSource(SourceId::Moon, CalcPosition, &utc, state.DxData.Latitude, state.DxData.Longitude, 144.1, &d,
                      nullptr);
        double expected = h.ParallacticAngle - d.ParallacticAngle;
        // A polarisation plane turned by 180 degrees is the same plane, so the difference is
        // folded into -90 (excluded) to 90. It can need more than one step: 300 becomes 120, then
        // -60.
        while (expected > 90.0)
            expected -= 180.0;
        while (expected <= -90.0)
            expected += 180.0;
        // The tolerance takes up the rounding of the printed text and the moment that may pass
        // between the tip and the reading of the time.
        QCOMPARE_NEAR(m.captured(1).toDouble(), expected, 0.15);
    }

    void planMenuOpensBothAndPanelsTipTheOffset()
    {
        Model state;
        SetHome(state, "DL1ABC", "JO62qm", 144.1);
        SetDx(state, "K2UYH", "FN20qg");
        auto w = std::make_unique<MainWindow>(state);
        w->TimeClock().Stop();
        FormChild<QAction>(*w, "actionLinkBudget")->trigger();
        FormChild<QAction>(*w, "actionMonthAtAGlance")->trigger();
        // A QPointer turns null when its object is destroyed, so the windows can still be asked
        // about after the main window is gone.
        const QPointer<LinkBudgetWindow> link = LinkBudgetWindow::Current(w.get());
        const QPointer<MonthWindow> month = MonthWindow::Current(w.get());
        QVERIFY(link && link->isVisible());
        QVERIFY(month && month->isVisible());
        // Asked again, the same windows come to the front.
        FormChild<QAction>(*w, "actionLinkBudget")->trigger();
        QCOMPARE(LinkBudgetWindow::Current(w.get()), link.data());
        // The count is needed as well: Current() could return the first window even if a second
        // had been made.
        QCOMPARE(w->findChildren<LinkBudgetWindow*>().size(), 1);
        for (QWidget* panel :
             {FormChild<QWidget>(*w, "HomeSpatialOffset"), FormChild<QWidget>(*w, "DxSpatialOffset")}) {
            const QString own = panel->toolTip();
            QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), panel->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(panel, &help);
            QVERIFY2(QToolTip::text().startsWith(own) && QToolTip::text().contains("Spatial offset (Moon): "),
                     qPrintable(QToolTip::text()));
            // The offset is added only to the tip being shown. Written back to the panel, it would
            // pile up with each tip event.
            QCOMPARE(panel->toolTip(), own);
        }
        // They close with the main window.
        w.reset();
        QVERIFY(!link && !month);
    }

    void monthHasThirtyDays()
    {
        Model state;
        SetHome(state, "DL1ABC", "JO62qm", 1296.0);
        SetTime(state, 1706140800 + 7200);
        MonthWindow* w = MonthWindow::Open(state, nullptr);
        QCOMPARE(w->Table()->rowCount(), 30);
        // The time set is 02:00 UTC, but the rows begin with the whole UTC day that contains it.
        QCOMPARE(w->Table()->item(0, 0)->text(), QStringLiteral("Thu 2024-01-25"));
        QCOMPARE(w->findChild<QChartView*>("MonthChart")->chart()->series().size(), 3);
        // A changed frequency gives a new month at the next look.
        const double before = w->Rows().front().EchoSnrDb;
        state.HomeData.Frequency = 432.0;
        w->Refresh();
        // On a day without a usable Moon the S/N is not finite and has nothing to compare, so such
        // a first row is let through.
        QVERIFY(w->Rows().front().EchoSnrDb != before || !std::isfinite(before));
        delete w;
    }
};

// Widgets need a QApplication, so QTEST_APPLESS_MAIN, enough for the pure computation tests, would
// not do here.
HALVORIN_TEST_MAIN(LinkWindowsTest)
#include "test_link_windows.moc"
