// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkbudget/spatial_tooltip.h"

#include <QEvent>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

#include "linkbudget/link_budget.h"
#include "model/model.h"
#include "model/number_text.h"

namespace {

// Adds live lines to the tool tips of two panels. An event filter on each panel catches the
// tool-tip event, shows the panel's own tip followed by the text of SpatialOffsetTip, and reports
// the event as handled so that the panel does not then show its plain tip over it. Nothing is
// computed until a tip is asked for, so the figures are those of that moment.
class TipFilter : public QObject {
public:
    TipFilter(Model& state, QObject* parent)
        : QObject(parent),
          State(state)
    { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        QWidget* panel = qobject_cast<QWidget*>(watched);
        if (!panel)
            return false;
        const QHelpEvent* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), panel->toolTip() + QLatin1Char('\n') + SpatialOffsetTip(State), panel);
        return true;
    }

private:
    Model& State;
};

QString Angle(double deg)
{
    char text[64];
    FormatNumber(text, sizeof text, "%+.1f", deg);
    // The degree sign is given by its code point, so it does not depend on the encoding of the
    // source.
    return QString::fromLatin1(text) + QChar(0x00b0);
}

}  // namespace

QString SpatialOffsetTip(Model& State)
{
    if (!State.HomeValid || !State.DxValid)
        return QStringLiteral("Spatial offset: no DX station is set.");
    const struct tm utc = State.SimulatedUtc();
    const StationSky home = ObserveMoon(&utc, State.HomeData.Latitude, State.HomeData.Longitude,
                                        State.HomeData.Frequency, &State.Ephemerides());
    // The DX is observed at the home frequency, as both stations share one link, and at the same
    // utc as home, so that the two can be compared.
    const StationSky dx = ObserveMoon(&utc, State.DxData.Latitude, State.DxData.Longitude, State.HomeData.Frequency,
                                      &State.Ephemerides());
    const double offset = SpatialOffsetDeg(home, dx);
    // The sign is turned for the DX, which looks along the same offset from the other side: +12.5
    // gives home at +12.5 and the DX at -12.5 degrees.
    return QStringLiteral(
               "Spatial offset (Moon): %1, the DX's linear polarisation as it arrives at home\n"
               "less home's own, counter-clockwise positive looking at the Moon\n"
               "(home's Spatial less the DX's; Faraday rotation left out).\n"
               "Rotatable linear feed: home at %1, the DX at %2, each turned that way as it looks at the Moon.")
        .arg(Angle(offset), Angle(-offset));
}

void InstallSpatialOffsetTips(Model& state, QWidget* homePanel, QWidget* dxPanel)
{
    // Each panel is the parent of its filter, so the filter goes when the panel does. The filter
    // keeps a reference to state, which must outlive both panels.
    for (QWidget* panel : {homePanel, dxPanel})
        panel->installEventFilter(new TipFilter(state, panel));
}
