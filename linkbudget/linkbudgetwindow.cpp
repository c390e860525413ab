// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkbudget/linkbudgetwindow.h"

#include "dialogs/single_window.h"
#include "linkbudget/link_settings.h"
#include "linkbudget/stationparametersdialog.h"
#include "model/model.h"
#include "model/number_text.h"
#include "ui_linkbudgetwindow.h"

namespace {

// Shows the link budget as text, worked out again on a timer and after each accepted edit. Refresh
// first lets FollowDx settle which DX parameters apply, then computes the budget for the displayed
// time and has Lines turn it into one string per figure. The home parameters are loaded once, in
// the constructor, while the DX's are loaded again when its call changes. Both edit slots change
// the member in place, save it to the settings and end in Refresh, so the labels and the settings
// stay in step.
constexpr int RefreshMs = 1000;

// "Name: value unit"; a value that is not a number shows none.
QString Term(const char* name, const char* format, double value, const char* unit)
{
    char number[64];
    FormatNumber(number, sizeof number, format, value);
    QString text = QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(number);
    // The unit is added only when a number was written, so a missing figure leaves the bare name
    // and colon. The unit goes through fromUtf8 because the degree sign lies outside ASCII.
    return number[0] != '\0' && unit[0] != '\0' ? text + QLatin1Char(' ') + QString::fromUtf8(unit) : text;
}

// The figures stand as if the Moon were up; a note says where it is not.
QString MoonDown(bool home, bool dx)
{
    // The case of both must be tested first, since the test for home alone would also catch it.
    if (home && dx)
        return QStringLiteral(" (Moon down at both)");
    if (home)
        return QStringLiteral(" (Moon down at home)");
    return dx ? QStringLiteral(" (Moon down at the DX)") : QString();
}

QString CallOf(const StationRecord& s)
{
    // Trimmed so that padding in the record neither counts as a new call in FollowDx nor reaches
    // the settings with the call.
    return StationText(s.Callsign, CallsignBytes).trimmed();
}

}  // namespace

LinkBudgetWindow* LinkBudgetWindow::Open(Model& state, QWidget* owner)
{
    return ShowSingleWindow<LinkBudgetWindow>(owner, [&] { return new LinkBudgetWindow(state, owner); });
}

LinkBudgetWindow* LinkBudgetWindow::Current(const QWidget* owner)
{
    return SingleWindowOf<LinkBudgetWindow>(owner);
}

LinkBudgetWindow::LinkBudgetWindow(Model& state, QWidget* owner)
    : QWidget(owner, Qt::Window),
      State(state),
      ui(new Ui::LinkBudgetWindow)
{
    ui->setupUi(this);
    // Closing destroys the window, so a pointer from Open or Current must not be kept beyond that.
    // The next Open builds a new one and loads the home parameters afresh.
    setAttribute(Qt::WA_DeleteOnClose);
    Home = LoadHomeLinkParameters(LinkSettingsPath());
    connect(ui->HomeParametersButton, &QPushButton::clicked, this, &LinkBudgetWindow::EditHomeParameters);
    connect(ui->DxParametersButton, &QPushButton::clicked, this, &LinkBudgetWindow::EditDxParameters);
    // Home has to be loaded by now, because FollowDx may copy it into Dx. Calling this before the
    // timer starts fills the labels at once instead of after the first second.
    Refresh();
    connect(&RefreshTimer, &QTimer::timeout, this, &LinkBudgetWindow::Refresh);
    RefreshTimer.start(RefreshMs);
}

LinkBudgetWindow::~LinkBudgetWindow()
{
    RefreshTimer.stop();
    delete ui;
}

QStringList LinkBudgetWindow::Lines(const LinkBudget& b, const StationParameters& home, const StationParameters& dx)
{
    // An index outside the table falls back to 0, the same rule as in NoiseBandwidthHz, so the
    // mode name and the bandwidth on one line belong together.
    const int mode = home.Mode >= 0 && home.Mode < LinkModeCount ? home.Mode : 0;
    QStringList lines = {
        Term("Home Gain", "%.1f", b.HomeGainDbi, "dBi"),
        Term("Beam Width", "%.2f", b.HomeBeamWidthDeg, "\u00b0"),
        Term("Moon Elevation", "%.1f", b.Home.MoonElevationDeg, "\u00b0"),
        Term("Moon Distance", "%.0f", b.Home.RangeKm, "km"),
        Term("Path Loss", "%.1f", b.EchoPathLossDb, "dB"),
        Term("Echo Power", "%.1f", b.EchoPowerDbW, "dBW"),
        Term("Sky Temp", "%.1f", b.Home.SkyTempK, "K"),
        Term("Sky Noise", "%.1f", b.HomeNoise.SkyK, "K"),
        Term("Moon Noise", "%.1f", b.HomeNoise.MoonK, "K"),
        Term("Sun Separation", "%.1f", b.Home.SunSeparationDeg, "\u00b0"),
        Term("Sun Noise", "%.1f", b.HomeNoise.SunK, "K"),
        Term("Ground Noise", "%.1f", b.HomeNoise.GroundK, "K"),
        Term("Feed Noise", "%.1f", b.HomeNoise.FeedK, "K"),
        Term("Receiver Temp", "%.1f", b.HomeNoise.ReceiverK, "K"),
        Term("System Temp", "%.1f", b.HomeNoise.SystemK, "K"),
        Term("Bandwidth", "%.0f", NoiseBandwidthHz(home), "Hz") + QStringLiteral(" (")
            + QString::fromLatin1(LinkModes[mode].Name) + QLatin1Char(')'),
        Term("Echo S/N", "%+.1f", b.EchoSnrDb, "dB") + MoonDown(b.Home.MoonElevationDeg < 0.0, false),
        Term("Echo Margin", "%+.1f", b.EchoMarginDb, "dB"),
    };
    // Without a DX the dx argument is never read, so any value will do for it.
    if (!b.HaveDx)
        return lines;
    // An elevation of exactly 0 counts as up. With home at -2 and the DX at 15 degrees the note is
    // " (Moon down at home)"; the echo line above passes false for the DX, as only home matters
    // there.
    const QString dxDown = MoonDown(b.Home.MoonElevationDeg < 0.0, b.Dx.MoonElevationDeg < 0.0);
    // The S/N of home at the DX names its own bandwidth, taken from dx, because it can differ from
    // the home bandwidth listed above.
    lines += {
        Term("DX Gain", "%.1f", b.DxGainDbi, "dBi"),
        Term("DX Moon Elevation", "%.1f", b.Dx.MoonElevationDeg, "\u00b0"),
        Term("DX Sky Temp", "%.1f", b.Dx.SkyTempK, "K"),
        Term("DX Sky Noise", "%.1f", b.DxNoise.SkyK, "K"),
        Term("DX Moon Noise", "%.1f", b.DxNoise.MoonK, "K"),
        Term("DX Sun Noise", "%.1f", b.DxNoise.SunK, "K"),
        Term("DX System Temp", "%.1f", b.DxNoise.SystemK, "K"),
        Term("Spatial Offset", "%+.1f", b.SpatialOffsetDeg, "\u00b0"),
        Term("Feed Angle", "%+.1f", b.SpatialOffsetDeg, "\u00b0"),
        // Seen from the DX the same offset runs the other way.
        Term("DX Feed Angle", "%+.1f", -b.SpatialOffsetDeg, "\u00b0"),
        Term("Polarisation Loss", "%.1f", b.PolarisationLossDb, "dB"),
        Term("DX S/N", "%+.1f", b.DxSnrDb, "dB") + dxDown,
        Term("DX Margin", "%+.1f", b.DxMarginDb, "dB"),
        Term("Home at DX S/N", "%+.1f", b.HomeAtDxSnrDb, "dB") + QStringLiteral(" in %1 Hz").arg(NoiseBandwidthHz(dx))
            + dxDown,
        Term("Home at DX Margin", "%+.1f", b.HomeAtDxMarginDb, "dB"),
    };
    return lines;
}

void LinkBudgetWindow::FollowDx()
{
    // Without a valid DX the call is empty, so losing the DX counts as a change too. Parameters
    // are loaded only on a change, which spares the settings a read at every tick and keeps edited
    // values in place.
    const QString call = State.DxValid ? CallOf(State.DxData) : QString();
    if (call != DxCall) {
        DxCall = call;
        Dx = LoadDxLinkParameters(LinkSettingsPath(), call, &DxStored);
    }
    // Until the DX's own are entered, it is taken to be a station like home,
    // home as it is now.
    if (!DxStored)
        Dx = Home;
}

void LinkBudgetWindow::Refresh()
{
    // Must come before the budget, which would otherwise be worked out with the previous DX's
    // parameters for up to one tick.
    FollowDx();
    const struct tm utc = State.SimulatedUtc();
    const bool haveDx = State.DxValid != 0;
    // The home frequency serves both ends of the link. The budget is computed even when no home
    // station is set; the figures label then leaves it out.
    const LinkBudget b =
        ComputeLinkBudget(&utc, State.HomeData.Frequency, State.HomeData.Latitude, State.HomeData.Longitude, Home,
                          haveDx, State.DxData.Latitude, State.DxData.Longitude, Dx, &State.Ephemerides());
    QString stations = QStringLiteral("Home %1 at %2 MHz")
                           .arg(StationText(State.HomeData.Callsign, CallsignBytes).trimmed())
                           .arg(State.HomeData.Frequency, 0, 'f', 1);
    if (haveDx)
        stations += QStringLiteral("; DX %1%2")
                        .arg(DxCall.isEmpty() ? QStringLiteral("(no call)") : DxCall,
                             DxStored ? QString() : QStringLiteral(" (parameters as home until set)"));
    else
        stations += QStringLiteral("; no DX station");
    ui->StationsLabel->setText(stations);
    ui->FiguresLabel->setText(State.HomeValid && State.HomeData.Frequency > 0.0
                                  ? Lines(b, Home, Dx).join(QLatin1Char('\n'))
                                  : QStringLiteral("No home station is set."));
    // The same test guards EditDxParameters, because parameters are saved under the call.
    ui->DxParametersButton->setEnabled(haveDx && StorableCall(DxCall));
}

bool LinkBudgetWindow::EditHomeParameters()
{
    // The dialog works on a copy and writes Home only when accepted. The timer goes on ticking
    // meanwhile, and Refresh keeps using the old values.
    if (!StationParametersDialog::Edit(this, QStringLiteral("Home"), &Home))
        return false;
    SaveHomeLinkParameters(LinkSettingsPath(), Home);
    // Also carries the new home values into Dx while the DX has none of its own.
    Refresh();
    return true;
}

bool LinkBudgetWindow::EditDxParameters()
{
    // The last tick may be almost a second old, so the call and its parameters are brought up to
    // date before they are offered for editing.
    FollowDx();
    if (!StorableCall(DxCall))
        return false;
    if (!StationParametersDialog::Edit(this, QStringLiteral("DX ") + DxCall, &Dx))
        return false;
    SaveDxLinkParameters(LinkSettingsPath(), DxCall, Dx);
    // Must be set before Refresh, or FollowDx would overwrite the values just entered with Home.
    DxStored = true;
    Refresh();
    return true;
}
