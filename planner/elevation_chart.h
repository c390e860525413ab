// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Moon's elevation at both stations over the planned period: windows
// shaded, both floors drawn (the minimum elevation, or where a horizon
// profile is set, the profile's height where the Moon stands), skeds as bars, the simulated time marked, UTC day
// ticks. The curves are sampled to the plot's width, again after a resize;
// hovering shows the time and both elevations at the pointer.

#include <QChartView>
#include <QTimer>
#include <cstdint>
#include <vector>

#include "planner/mutual_plan.h"

class QLineSeries;
class QAreaSeries;
class QValueAxis;
class QCategoryAxis;

class ElevationChart : public QChartView {
    Q_OBJECT

public:
    explicit ElevationChart(QWidget* parent = nullptr);

    // dx may be null: the home curve alone.
    void SetPlan(const PlanStation& home, const PlanStation* dx, const PlanConditions& conditions,
                 const std::vector<TimeSpan>& windows);
    void SetNow(std::int64_t utcSeconds);
    // The skeds of a schedule (any stations), drawn as bars along the foot.
    void SetSkeds(const std::vector<TimeSpan>& skeds);

    // The hover text for a time, as shown under the chart.
    QString HoverText(std::int64_t utcSeconds) const;
    // Time under a point of the view; false off the plot or without a plan.
    bool TimeAt(const QPointF& viewPoint, std::int64_t* utcSeconds) const;

    int SamplesPerCurve() const { return Samples; }
    bool HasPlan() const { return Planned; }
    QLineSeries* HomeCurve() const { return HomeSeries; }
    QLineSeries* DxCurve() const { return DxSeries; }
    QLineSeries* WindowShade() const { return ShadeUpper; }
    QLineSeries* NowMarker() const { return NowSeries; }
    QLineSeries* SkedBars() const { return SkedUpper; }
    QLineSeries* HomeFloor() const { return HomeMinSeries; }
    QCategoryAxis* TimeAxis() const { return AxisX; }

signals:
    void Hovered(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void Resample();

private:
    double HoursOf(std::int64_t utcSeconds) const;
    void BuildTimeAxis();

    PlanStation Home{};
    PlanStation Dx{};
    bool HasDx = false;
    bool Planned = false;
    PlanConditions Conditions{};
    std::vector<TimeSpan> Windows;
    int Samples = 0;

    QLineSeries* HomeSeries = nullptr;
    QLineSeries* DxSeries = nullptr;
    QLineSeries* HomeMinSeries = nullptr;
    QLineSeries* DxMinSeries = nullptr;
    QLineSeries* ShadeUpper = nullptr;
    QLineSeries* ShadeLower = nullptr;
    QAreaSeries* Shade = nullptr;
    QLineSeries* NowSeries = nullptr;
    QLineSeries* SkedUpper = nullptr;
    QLineSeries* SkedLower = nullptr;
    QAreaSeries* Skeds = nullptr;
    std::vector<TimeSpan> SkedSpans;
    QValueAxis* AxisY = nullptr;
    QCategoryAxis* AxisX = nullptr;
    QTimer ResampleTimer;
};
