// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/sky_chart.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "astro/sun.h"
#include "planner/moon_track.h"
#include "platform/time64.h"

namespace {

// Plots the Moon's path over a day on a polar sky map and tells what lies under the mouse. SetPlan
// samples the path into Tracks, while SetNow only moves the current instant, for which paintEvent
// works out the Moon and Sun afresh. Slot 0 of the station, floor and track arrays is home; slot 1
// is the other station and counts only while HasDx is set. Drawing and hovering both place samples
// through PointOf, so a sample is found exactly where it was drawn.
constexpr double RadPerDeg = 0.017453292519943295;
constexpr std::int64_t DayS = 86400;
// Must divide HourS evenly: DrawTrack puts its hour marks only on samples whose time is a whole
// hour.
constexpr std::int64_t SampleStepS = 300;
constexpr std::int64_t HourS = 3600;
constexpr int LabelEveryHours = 3;
constexpr int Margin = 22;
constexpr double HoverReachPx = 10.0;
constexpr double ZenithDeg = 90.0;

const QColor HomeColor(0, 90, 200);
const QColor DxColor(200, 60, 0);
const QColor SunColor(240, 190, 0);
const QColor GridColor(180, 180, 180);

QString Clock(std::int64_t t)
{
    return QDateTime::fromSecsSinceEpoch(t, Qt::UTC).toString("yyyy-MM-dd HH:mm");
}

}  // namespace

SkyChart::SkyChart(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and plain hovering would
    // show nothing.
    setMouseTracking(true);
    setMinimumSize(260, 260);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void SkyChart::SetPlan(const PlanStation& home, const PlanStation* dx, const PlanConditions& conditions,
                       std::int64_t dayStart)
{
    Planned = true;
    HasDx = dx != nullptr;
    Stations[0] = home;
    MinElevation[0] = conditions.HomeMinElevation;
    // With no second station the slot is reset, so nothing of an earlier plan stays in it.
    Stations[1] = dx ? *dx : PlanStation{};
    MinElevation[1] = conditions.DxMinElevation;
    for (int s = 0; s < 2; ++s) {
        Tracks[s].clear();
        if (s == 1 && !HasDx)
            continue;
        // Both ends, and between them the UTC five-minute marks, so that
        // the whole hours fall on samples.
        auto add = [&](std::int64_t t) {
            const MoonSample m =
                PlannerMoon(t, Stations[s].Latitude, Stations[s].Longitude, 0.0, MoonFigures::Position);
            Tracks[s].push_back({t, m.Azimuth, m.Elevation});
        };
        add(dayStart);
        // Starts at the first mark strictly after dayStart: 1000 gives (3 + 1) * 300 = 1200, and
        // 1200 gives 1500. With the strict upper bound this keeps both ends from being added
        // twice. A start on a mark gives 289 samples: 287 marks and the two ends.
        for (std::int64_t t = (dayStart / SampleStepS + 1) * SampleStepS; t < dayStart + DayS; t += SampleStepS)
            add(t);
        add(dayStart + DayS);
    }
    update();
}

void SkyChart::SetNow(std::int64_t utcSeconds)
{
    if (Now == utcSeconds)
        return;
    Now = utcSeconds;
    update();
}

double SkyChart::Radius() const
{
    // The lower limit keeps the radius positive in a tiny widget; paintEvent and HoverText divide
    // by it.
    return std::max(10.0, std::min(width(), height()) / 2.0 - Margin);
}

QPointF SkyChart::Centre() const
{
    return {width() / 2.0, height() / 2.0};
}

// Distance from the centre falls linearly with elevation. With a radius of 90 px, azimuth 90 and
// elevation 30 give r = 60, a point 60 px right of the centre. The cosine is negated because
// widget y grows downward while north is up.
QPointF SkyChart::PointOf(double azimuth, double elevation) const
{
    const double r = Radius() * (ZenithDeg - std::clamp(elevation, 0.0, ZenithDeg)) / ZenithDeg;
    const double a = azimuth * RadPerDeg;
    return Centre() + QPointF(r * std::sin(a), -r * std::cos(a));
}

void SkyChart::DrawTrack(QPainter& p, const std::vector<TrackPoint>& track, const QColor& color) const
{
    p.setPen(QPen(color, 1.8));
    QPainterPath path;
    bool drawing = false;
    for (const TrackPoint& t : track) {
        // Written as a negation so that a NaN elevation is skipped too. Clearing the flag makes
        // the next visible sample start a new piece; otherwise a line would join the setting point
        // to the next rising point.
        if (!(t.Elevation >= 0)) {
            drawing = false;
            continue;
        }
        const QPointF q = PointOf(t.Azimuth, t.Elevation);
        if (drawing)
            path.lineTo(q);
        else
            path.moveTo(q);
        drawing = true;
    }
    p.drawPath(path);
    // Hour marks, every third one labelled with its UTC hour.
    p.setBrush(color);
    for (const TrackPoint& t : track) {
        if (t.Time % HourS != 0 || !(t.Elevation >= 0))
            continue;
        const QPointF q = PointOf(t.Azimuth, t.Elevation);
        p.drawEllipse(q, 2.0, 2.0);
        // At 15:00 UTC this is 54000 / 3600 = 15, a multiple of three, so the mark reads "15h";
        // 16:00 gets a dot only.
        const int hour = static_cast<int>((t.Time % DayS) / HourS);
        if (hour % LabelEveryHours == 0)
            p.drawText(q + QPointF(4, -3), QString("%1h").arg(hour, 2, 10, QChar('0')));
    }
    p.setBrush(Qt::NoBrush);
}

void SkyChart::DrawFloor(QPainter& p, const HorizonMask& mask, double minElevation, const QColor& color) const
{
    if (!mask.IsSet() && minElevation <= 0)
        return;
    QPolygonF floor;
    // Runs to 360 inclusive so that the dashed outline closes at north. The higher limit wins in
    // each direction: a minimum of 5 degrees against a profile of 12 gives 12.
    for (int az = 0; az <= 360; ++az)
        floor << PointOf(az, std::max(minElevation, mask.At(az)));
    QColor fill = color;
    fill.setAlpha(35);
    QPainterPath ring;
    ring.addEllipse(Centre(), Radius(), Radius());
    QPainterPath inner;
    inner.addPolygon(floor);
    // Only the band between the horizon circle and the floor is tinted, that is, the sky the
    // station cannot use.
    p.fillPath(ring.subtracted(inner), fill);
    p.setPen(QPen(color, 1, Qt::DashLine));
    p.drawPolyline(floor);
}

void SkyChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = Centre();
    const double r = Radius();
    p.setPen(QPen(GridColor, 1));
    for (int el = 0; el < 90; el += 30)
        p.drawEllipse(c, r * (90 - el) / 90.0, r * (90 - el) / 90.0);
    for (int az = 0; az < 360; az += 45)
        p.drawLine(c, PointOf(az, 0));
    p.setPen(palette().color(QPalette::Text));
    const char* const names[] = {"N", "E", "S", "W"};
    for (int i = 0; i < 4; ++i) {
        // Stretches the rim point outward by 11 px: with r = 100 the factor is 1.11 and the letter
        // is centred 111 px from the middle.
        const QPointF q = c + (PointOf(i * 90.0, 0) - c) * ((r + 11) / r);
        p.drawText(QRectF(q.x() - 10, q.y() - 8, 20, 16), Qt::AlignCenter, QString::fromLatin1(names[i]));
    }
    for (int el = 30; el < 90; el += 30)
        p.drawText(PointOf(0, el) + QPointF(3, -2), QString("%1°").arg(el));
    if (!Planned) {
        p.drawText(rect(), Qt::AlignCenter, "Plan to see the Moon's track");
        return;
    }

    // Floors go first so that the tracks and markers are painted over their tint.
    DrawFloor(p, Stations[0].Mask, MinElevation[0], HomeColor);
    if (HasDx)
        DrawFloor(p, Stations[1].Mask, MinElevation[1], DxColor);
    DrawTrack(p, Tracks[0], HomeColor);
    if (HasDx)
        DrawTrack(p, Tracks[1], DxColor);

    struct tm utc { };
    // If the time cannot be broken down, only the Sun is left out; the Moon is worked out from Now
    // directly.
    const bool timeKnown = platform::UtcBreakdown(Now, &utc);
    for (int s = 0; s < (HasDx ? 2 : 1); ++s) {
        const QColor color = s == 0 ? HomeColor : DxColor;
        // Computed for Now instead of looked up in Tracks, so the marker needs no matching sample
        // and also works outside the planned day.
        const MoonSample m = PlannerMoon(Now, Stations[s].Latitude, Stations[s].Longitude, 0.0, MoonFigures::Position);
        if (m.Elevation >= 0) {
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(color);
            p.drawEllipse(PointOf(m.Azimuth, m.Elevation), 6, 6);
        }
        if (timeKnown) {
            const SunPlace sun = SunPosition(&utc, Stations[s].Latitude, Stations[s].Longitude);
            if (sun.Elevation >= 0) {
                // The ring has the station's colour, which tells the two Suns apart.
                p.setPen(QPen(color, 2));
                p.setBrush(SunColor);
                const QPointF q = PointOf(sun.Azimuth, sun.Elevation);
                p.drawEllipse(q, 7, 7);
                p.setPen(palette().color(QPalette::Text));
                p.drawText(q + QPointF(9, 4), "Sun");
            }
        }
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(palette().color(QPalette::Text));
    // The day's start beside north, the stations' colours in the foot's corners.
    p.drawText(
        QRectF(4, 2, width() / 2.0 - 16, 16), Qt::AlignLeft,
        QString("From %1").arg(QDateTime::fromSecsSinceEpoch(Tracks[0].empty() ? 0 : Tracks[0].front().Time, Qt::UTC)
                                   .toString("MM-dd HH:mm")));
    p.setPen(HomeColor);
    p.drawText(QRectF(4, height() - 18, width() / 2.0 - 16, 16), Qt::AlignLeft, "Home");
    if (HasDx) {
        p.setPen(DxColor);
        p.drawText(QRectF(width() / 2.0 + 16, height() - 18, width() / 2.0 - 20, 16), Qt::AlignRight, "DX");
    }
}

QString SkyChart::HoverText(const QPointF& point) const
{
    const QPointF d = point - Centre();
    const double distance = std::hypot(d.x(), d.y());
    // The reach extends past the rim so that samples near the horizon can be hovered from just
    // outside the circle.
    if (distance > Radius() + HoverReachPx)
        return {};
    const TrackPoint* best = nullptr;
    int bestStation = 0;
    // Starting at the reach makes it the limit: a sample exactly 10 px away is not taken. On equal
    // distances the earlier sample stays, home before DX.
    double bestPx = HoverReachPx;
    for (int s = 0; s < 2 && Planned; ++s)
        for (const TrackPoint& t : Tracks[s]) {
            if (!(t.Elevation >= 0))
                continue;
            const QPointF q = PointOf(t.Azimuth, t.Elevation) - point;
            const double px = std::hypot(q.x(), q.y());
            if (px < bestPx) {
                bestPx = px;
                best = &t;
                bestStation = s;
            }
        }
    if (best)
        return QString("%1 UTC   %2 Moon   Az %3°   El %4°")
            .arg(Clock(best->Time), bestStation == 0 ? "Home" : "DX")
            .arg(best->Azimuth, 0, 'f', 1)
            .arg(best->Elevation, 0, 'f', 1);
    if (distance > Radius())
        return {};
    // The inverse of PointOf. A point 50 px left of the centre gives -90, turned into 270 below;
    // with a radius of 100 its elevation is 90 * (1 - 0.5) = 45.
    double az = std::atan2(d.x(), -d.y()) / RadPerDeg;
    if (az < 0)
        az += 360.0;
    return QString("Az %1°   El %2°").arg(az, 0, 'f', 1).arg(ZenithDeg * (1.0 - distance / Radius()), 0, 'f', 1);
}

void SkyChart::mouseMoveEvent(QMouseEvent* event)
{
    const QString text = HoverText(event->position());
    if (!text.isEmpty()) {
        emit Hovered(text);
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
    }
}
