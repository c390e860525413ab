// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sky as a polar chart: azimuth round (north up, east to the right as
// seen from below, i.e. clockwise), elevation inward with 90 degrees at the
// centre. It shows the Moon's track over one day at the home and the DX
// station with hour marks, each station's floor (horizon profile and
// minimum elevation), the Moon's place at the simulated time and the Sun's
// there. Hovering a track gives its time, azimuth and elevation.

#include <QWidget>
#include <cstdint>
#include <vector>

#include "planner/mutual_plan.h"

class SkyChart : public QWidget {
    Q_OBJECT

public:
    struct TrackPoint {
        std::int64_t Time;  // seconds since 1970 UTC
        double Azimuth;  // degrees
        double Elevation;  // degrees
    };

    explicit SkyChart(QWidget* parent = nullptr);

    // The tracks over [dayStart, dayStart + 1 day]; dx may be null.
    void SetPlan(const PlanStation& home, const PlanStation* dx, const PlanConditions& conditions,
                 std::int64_t dayStart);
    void SetNow(std::int64_t utcSeconds);

    bool HasPlan() const { return Planned; }
    const std::vector<TrackPoint>& HomeTrack() const { return Tracks[0]; }
    const std::vector<TrackPoint>& DxTrack() const { return Tracks[1]; }
    // Where a sky direction lies on the widget (below the horizon: on the rim).
    QPointF PointOf(double azimuth, double elevation) const;
    // The hover text for a point of the widget: the nearest track sample
    // within reach, else the sky direction there; empty off the chart.
    QString HoverText(const QPointF& point) const;

    QSize sizeHint() const override { return {320, 320}; }

signals:
    void Hovered(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    double Radius() const;
    QPointF Centre() const;
    void DrawTrack(QPainter& p, const std::vector<TrackPoint>& track, const QColor& color) const;
    void DrawFloor(QPainter& p, const HorizonMask& mask, double minElevation, const QColor& color) const;

    bool Planned = false;
    bool HasDx = false;
    PlanStation Stations[2]{};
    double MinElevation[2] = {0, 0};
    std::vector<TrackPoint> Tracks[2];
    std::int64_t Now = 0;
};
