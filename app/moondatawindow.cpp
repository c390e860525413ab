// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/moondatawindow.h"
#include "dialogs/single_window.h"
#include "model/model.h"

#include <limits>

#include "astro/moon_data.h"
#include "model/number_text.h"
#include "ui_moondatawindow.h"

namespace {

// In milliseconds, as QTimer::start takes it.
constexpr int RefreshMs = 1000;

// Builds one "Name: value unit" text, so 251.26 with "%.1f" and "dB" gives "Path Loss: 251.3 dB".
// The unit is read as UTF-8 because the degree sign lies outside ASCII; names and numbers are
// plain Latin-1.
QString Line(const char* name, const char* format, double value, const char* unit)
{
    char number[64];
    FormatNumber(number, sizeof number, format, value);
    QString text = QString::fromLatin1(name) + QStringLiteral(": ") + QString::fromLatin1(number);
    // An empty number means there is no value to show, and a unit standing alone would mislead, so
    // the line ends after the colon.
    if (number[0] != '\0')
        text += QLatin1Char(' ') + QString::fromUtf8(unit);
    return text;
}

}  // namespace

MoonDataWindow* MoonDataWindow::Open(Model& state, QWidget* owner)
{
    return ShowSingleWindow<MoonDataWindow>(owner, [&] { return new MoonDataWindow(state, owner); });
}

MoonDataWindow* MoonDataWindow::Current(const QWidget* owner)
{
    return SingleWindowOf<MoonDataWindow>(owner);
}

// Qt::Window gives it a frame of its own although it has a parent; the parent still deletes it
// along with itself.
MoonDataWindow::MoonDataWindow(Model& state, QWidget* owner)
    : QWidget(owner, Qt::Window),
      State(state),
      ui(new Ui::MoonDataWindow)
{
    ui->setupUi(this);
    // Closing destroys the object, so it must live on the heap; Open makes it with new.
    setAttribute(Qt::WA_DeleteOnClose);
    // Fills the labels at once; the timer's first tick comes a full second later. It has to follow
    // setupUi, which creates those labels.
    Refresh();
    connect(&RefreshTimer, &QTimer::timeout, this, &MoonDataWindow::Refresh);
    RefreshTimer.start(RefreshMs);
}

MoonDataWindow::~MoonDataWindow()
{
    // Refresh writes through ui, so the ticks end before ui is freed. The labels themselves are
    // child widgets and go with the base class.
    RefreshTimer.stop();
    delete ui;
}

// The order is a contract with the label array in Refresh, which pairs texts and labels by index.
QStringList MoonDataWindow::Lines(const MoonData& d)
{
    return {Line("Echo Delay", "%.4f", d.EchoDelayS, "s"),
            Line("Path Loss", "%.1f", d.PathLossDb, "dB"),
            Line("Declination", "%.2f", d.DeclinationDeg, "\u00b0"),
            Line("Illumination", "%.1f", d.IlluminationPercent, "%"),
            Line("Age", "%.2f", d.AgeDays, "days"),
            Line("Sun Separation", "%.1f", d.SunSeparationDeg, "\u00b0"),
            Line("Libration Spread", "%.1f", d.LibrationSpreadHz, "Hz")};
}

void MoonDataWindow::Refresh()
{
    const struct tm utc = State.SimulatedUtc();
    MoonData data = ComputeMoonData(&utc, State.HomeData.Latitude, State.HomeData.Longitude, State.HomeData.Frequency,
                                    &State.Ephemerides());
    // Like the home Doppler panel: no station, no figures that depend on one.
    const double none = std::numeric_limits<double>::quiet_NaN();
    if (!State.HomeValid) {
        // Declination, illumination and age stay, since they can be shown without a home station.
        data.EchoDelayS = data.PathLossDb = data.SunSeparationDeg = data.LibrationSpreadHz = none;
    }
    // Written as a negated comparison so that a frequency that is not a number is caught along
    // with zero and negative ones.
    if (!(State.HomeData.Frequency > 0.0))
        data.PathLossDb = data.LibrationSpreadHz = none;
    const QStringList lines = Lines(data);
    // Seven labels in the order of Lines. The loop below runs to the number of lines, so a figure
    // added there needs its label here too, or the index leaves the array.
    QLabel* const labels[] = {ui->EchoDelayLabel,      ui->PathLossLabel, ui->DeclinationLabel,
                              ui->IlluminationLabel,   ui->AgeLabel,      ui->SunSeparationLabel,
                              ui->LibrationSpreadLabel};
    for (int i = 0; i < lines.size(); ++i)
        labels[i]->setText(lines[i]);
}
