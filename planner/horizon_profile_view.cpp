// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/horizon_profile_view.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Draws a horizon mask as a flat chart. SetProfile stores the mask and asks for a repaint;
// paintEvent then works everything out afresh from that mask and the widget's current size. Grid,
// labels and frame go down first, then the ground, the profile line and the point markers over
// them; an unset mask stops after the frame.
constexpr int MarginLeft = 36;
constexpr int MarginRight = 10;
constexpr int MarginTop = 8;
constexpr int MarginBottom = 22;
constexpr double FullCircleDeg = 360.0;
constexpr double LowestDeg = -2.0;
constexpr double MinTopDeg = 30.0;
const QColor GroundColor(150, 120, 80, 120);
const QColor LineColor(110, 70, 20);

}  // namespace

HorizonProfileView::HorizonProfileView(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(300, 140);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

void HorizonProfileView::SetProfile(const HorizonMask& mask)
{
    Mask = mask;
    update();
}

void HorizonProfileView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot(MarginLeft, MarginTop, width() - MarginLeft - MarginRight, height() - MarginTop - MarginBottom);
    // Rounds the highest point up to a full ten and adds ten of headroom, never below 30: a peak
    // of 23 gives 40, a peak of 20 gives 30.
    const double top = std::max(MinTopDeg, std::ceil((Mask.IsSet() ? Mask.Highest() : 0.0) / 10.0) * 10.0 + 10.0);
    auto x = [&](double az) { return plot.left() + plot.width() * az / FullCircleDeg; };
    // Elevation -2 lands on the bottom edge, so with a top of 30 the zero line sits 2/32 of the
    // height above it.
    auto y = [&](double el) { return plot.bottom() - plot.height() * (el - LowestDeg) / (top - LowestDeg); };

    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    for (int az = 0; az <= 360; az += 45)
        p.drawLine(QPointF(x(az), plot.top()), QPointF(x(az), plot.bottom()));
    for (int el = 0; el <= top; el += 10)
        p.drawLine(QPointF(plot.left(), y(el)), QPointF(plot.right(), y(el)));
    p.setPen(palette().color(QPalette::Text));
    const char* const names[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", "N"};
    for (int i = 0; i <= 8; ++i)
        p.drawText(QRectF(x(i * 45.0) - 20, plot.bottom() + 2, 40, MarginBottom - 2), Qt::AlignHCenter | Qt::AlignTop,
                   QString::fromLatin1(names[i]));
    for (int el = 0; el <= top; el += 10)
        p.drawText(QRectF(0, y(el) - 8, MarginLeft - 4, 16), Qt::AlignRight | Qt::AlignVCenter, QString("%1°").arg(el));
    p.drawRect(plot);
    if (!Mask.IsSet())
        return;

    // Straight between the points, the segment across north cut at 0 and 360.
    QPolygonF profile;
    profile << QPointF(x(0), y(Mask.At(0)));
    for (const MaskPoint& m : Mask.Points)
        profile << QPointF(x(m.Azimuth), y(m.Elevation));
    profile << QPointF(x(FullCircleDeg), y(Mask.At(0)));
    // A copy, so the ground gets the two bottom corners that close it while the outline stays an
    // open line.
    QPolygonF ground = profile;
    ground << QPointF(x(FullCircleDeg), plot.bottom()) << QPointF(x(0), plot.bottom());
    p.setPen(Qt::NoPen);
    p.setBrush(GroundColor);
    p.drawPolygon(ground);
    p.setPen(QPen(LineColor, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(profile);
    p.setBrush(LineColor);
    for (const MaskPoint& m : Mask.Points)
        p.drawEllipse(QPointF(x(m.Azimuth), y(m.Elevation)), 3, 3);
}
