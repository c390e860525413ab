// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/elevation_chart.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QDateTime>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "planner/moon_track.h"

namespace {

// Draws the Moon's elevation at the home station and an optional DX station over a planned period,
// with the mutual windows, skeds, elevation floors and simulated time. Every x is in hours since
// Conditions.Start and every y in degrees. SetPlan stores the plan and rebuilds the axis, the
// shading and the curves, while SetSkeds and SetNow redraw only their own layer. A resize reaches
// Resample through a timer, and a mouse move goes the other way, from pixel to time to text.
constexpr double LowestShownDeg = -90.0;
constexpr double HighestShownDeg = 90.0;
constexpr double SecondsPerHour = 3600.0;
// Two samples a pixel keep short windows' dips visible; the cap bounds the
// work on a very wide screen.
constexpr int MinSamples = 200;
constexpr int MaxSamples = 4000;
// Each resize restarts this delay, so dragging the window edge leads to one resample when it
// pauses, not one per event.
constexpr int ResampleDelayMs = 50;

const QColor HomeColor(0, 90, 200);
const QColor DxColor(200, 60, 0);
const QColor ShadeColor(120, 210, 120, 90);
const QColor NowColor(160, 0, 160);
const QColor SkedColor(230, 140, 0, 200);
// The sked bars fill the foot of the plot.
constexpr double SkedBarTopDeg = -78.0;

}  // namespace

ElevationChart::ElevationChart(QWidget* parent)
    : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    // Without tracking, Qt reports moves only while a button is held, and plain hovering would
    // give no text.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    QChart* c = new QChart;
    c->legend()->setAlignment(Qt::AlignBottom);
    c->setMargins(QMargins(4, 4, 4, 4));

    // The two edge lines are not added to the chart themselves, so the view is their parent; the
    // area series between them goes to the chart, which owns it.
    ShadeUpper = new QLineSeries(this);
    ShadeLower = new QLineSeries(this);
    Shade = new QAreaSeries(ShadeUpper, ShadeLower);
    Shade->setName("Mutual window");
    Shade->setColor(ShadeColor);
    Shade->setBorderColor(Qt::transparent);

    HomeSeries = new QLineSeries;
    HomeSeries->setName("Home");
    HomeSeries->setPen(QPen(HomeColor, 1.5));
    DxSeries = new QLineSeries;
    DxSeries->setName("DX");
    DxSeries->setPen(QPen(DxColor, 1.5));
    HomeMinSeries = new QLineSeries;
    HomeMinSeries->setName("Min El Home");
    HomeMinSeries->setPen(QPen(HomeColor, 1, Qt::DashLine));
    DxMinSeries = new QLineSeries;
    DxMinSeries->setName("Min El DX");
    DxMinSeries->setPen(QPen(DxColor, 1, Qt::DashLine));
    NowSeries = new QLineSeries;
    NowSeries->setName("Simulated time");
    NowSeries->setPen(QPen(NowColor, 2));

    SkedUpper = new QLineSeries(this);
    SkedLower = new QLineSeries(this);
    Skeds = new QAreaSeries(SkedUpper, SkedLower);
    Skeds->setName("Sked");
    Skeds->setColor(SkedColor);
    Skeds->setBorderColor(Qt::transparent);
    Skeds->setVisible(false);

    for (QAbstractSeries* s : std::initializer_list<QAbstractSeries*>{Shade, Skeds, HomeSeries, DxSeries, HomeMinSeries,
                                                                      DxMinSeries, NowSeries})
        c->addSeries(s);

    AxisY = new QValueAxis;
    AxisY->setRange(LowestShownDeg, HighestShownDeg);
    // Seven ticks over 180 degrees put a grid line every 30 degrees.
    AxisY->setTickCount(7);
    AxisY->setLabelFormat("%.0f");
    AxisY->setTitleText("Moon elevation (deg)");
    AxisX = new QCategoryAxis;
    // Each label names an instant, so it stands at its value and not in the middle of the interval
    // before it.
    AxisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    AxisX->setTitleText("UTC");
    // An empty axis would show its title alone at the top of the chart.
    AxisX->setTitleVisible(false);
    c->addAxis(AxisX, Qt::AlignBottom);
    c->addAxis(AxisY, Qt::AlignLeft);
    // attachAxis works only once the chart holds both the series and the axis, so this has to
    // follow the addSeries and addAxis calls.
    for (QAbstractSeries* s : c->series()) {
        s->attachAxis(AxisX);
        s->attachAxis(AxisY);
    }
    // The view made a default chart of its own, which it stops owning here.
    QChart* made = chart();
    setChart(c);
    delete made;

    ResampleTimer.setSingleShot(true);
    connect(&ResampleTimer, &QTimer::timeout, this, &ElevationChart::Resample);
}

// A null dx leaves the earlier contents in Dx, so HasDx must be tested before Dx is read.
// Conditions has to be stored before anything is drawn, because HoursOf measures from its start.
void ElevationChart::SetPlan(const PlanStation& home, const PlanStation* dx, const PlanConditions& conditions,
                             const std::vector<TimeSpan>& windows)
{
    Home = home;
    HasDx = dx != nullptr;
    if (dx)
        Dx = *dx;
    Conditions = conditions;
    Windows = windows;
    Planned = true;
    BuildTimeAxis();
    AxisX->setTitleVisible(true);

    const double end = HoursOf(conditions.End);
    // These flat lines stay unless Resample finds a station's Mask set and replaces them.
    HomeMinSeries->replace(QList<QPointF>{{0, conditions.HomeMinElevation}, {end, conditions.HomeMinElevation}});
    if (HasDx)
        DxMinSeries->replace(QList<QPointF>{{0, conditions.DxMinElevation}, {end, conditions.DxMinElevation}});
    else
        DxMinSeries->clear();

    // The upper edge follows the bottom of the plot and steps up for each window: one from hour 2
    // to hour 5 adds (2, -90), (2, 90), (5, 90), (5, -90). The windows must come in time order, or
    // the outline would run back over itself.
    QList<QPointF> upper{{0, LowestShownDeg}};
    for (const TimeSpan& w : windows) {
        const double a = HoursOf(w.Start), b = HoursOf(w.End);
        upper << QPointF(a, LowestShownDeg) << QPointF(a, HighestShownDeg) << QPointF(b, HighestShownDeg)
              << QPointF(b, LowestShownDeg);
    }
    upper << QPointF(end, LowestShownDeg);
    ShadeUpper->replace(upper);
    ShadeLower->replace(QList<QPointF>{{0, LowestShownDeg}, {end, LowestShownDeg}});
    // Bar positions depend on the plan's start and end, so the kept spans are laid out again. The
    // self-assignment inside leaves SkedSpans unchanged.
    SetSkeds(SkedSpans);
    Resample();
}

// The spans are kept even without a plan, so skeds set early appear once SetPlan calls this again.
void ElevationChart::SetSkeds(const std::vector<TimeSpan>& skeds)
{
    SkedSpans = skeds;
    if (!Planned || skeds.empty()) {
        SkedUpper->clear();
        SkedLower->clear();
        Skeds->setVisible(false);
        return;
    }
    const double end = HoursOf(Conditions.End);
    QList<QPointF> upper{{0, LowestShownDeg}};
    for (const TimeSpan& k : skeds) {
        // Keeps bars on the axis: in a 24 hour plan a sked from hour 23 to 25 is drawn from 23 to
        // 24, and one wholly outside shrinks to zero width at the edge.
        const double a = std::clamp(HoursOf(k.Start), 0.0, end), b = std::clamp(HoursOf(k.End), 0.0, end);
        upper << QPointF(a, LowestShownDeg) << QPointF(a, SkedBarTopDeg) << QPointF(b, SkedBarTopDeg)
              << QPointF(b, LowestShownDeg);
    }
    upper << QPointF(end, LowestShownDeg);
    SkedUpper->replace(upper);
    SkedLower->replace(QList<QPointF>{{0, LowestShownDeg}, {end, LowestShownDeg}});
    Skeds->setVisible(true);
}

// Both ends of the plan count as inside it; any other time removes the line.
void ElevationChart::SetNow(std::int64_t utcSeconds)
{
    if (!Planned || utcSeconds < Conditions.Start || utcSeconds > Conditions.End) {
        NowSeries->clear();
        return;
    }
    const double x = HoursOf(utcSeconds);
    NowSeries->replace(QList<QPointF>{{x, LowestShownDeg}, {x, HighestShownDeg}});
}

double ElevationChart::HoursOf(std::int64_t utcSeconds) const
{
    return static_cast<double>(utcSeconds - Conditions.Start) / SecondsPerHour;
}

void ElevationChart::BuildTimeAxis()
{
    // QCategoryAxis ignores an append whose label it already holds, so labels left from an earlier
    // plan would keep their old positions.
    for (const QString& label : AxisX->categoriesLabels())
        AxisX->remove(label);
    const std::int64_t span = Conditions.End - Conditions.Start;
    const double end = HoursOf(Conditions.End);
    AxisX->setStartValue(0);
    AxisX->setRange(0, end);
    // Ticks on whole UTC hours: every 6 hours up to two days, then whole days
    // spread to at most about a dozen labels.
    std::int64_t tick = 6 * 3600;
    // Divides the whole days by 12, rounding up: 30 days give 41 / 12 = 3, a tick every third day.
    if (span > 2 * 86400)
        tick = 86400 * std::max<std::int64_t>(1, (span / 86400 + 11) / 12);
    // The first tick lies strictly after the start: with 6 hour ticks, a start at 07:00 gives
    // 12:00 and one at 06:00 also gives 12:00. The loop stops before End, so neither edge of the
    // plot is labelled.
    std::int64_t t = (Conditions.Start / tick + 1) * tick;
    for (; t < Conditions.End; t += tick) {
        const QDateTime utc = QDateTime::fromSecsSinceEpoch(t, Qt::UTC);
        const QString label = tick < 86400 ? utc.toString("MM-dd HH:mm") : utc.toString("MM-dd");
        AxisX->append(label, HoursOf(t));
    }
}

void ElevationChart::Resample()
{
    if (!Planned)
        return;
    const int width = static_cast<int>(chart()->plotArea().width());
    // A plot 600 pixels wide gets 1200 samples and one of 3000 gets the cap of 4000. A plot not
    // laid out yet still gets the minimum, which also keeps the divisor Samples - 1 above zero.
    Samples = std::clamp(2 * width, MinSamples, MaxSamples);
    const std::int64_t span = Conditions.End - Conditions.Start;
    QList<QPointF> home, dx, homeFloor, dxFloor;
    home.reserve(Samples);
    for (int i = 0; i < Samples; ++i) {
        // Multiplying before dividing keeps the rounding from adding up: a day in 200 samples has
        // its second at 434 s and its last exactly at 86400 s, the plan's end.
        const std::int64_t t = Conditions.Start + span * i / (Samples - 1);
        const double x = HoursOf(t);
        const MoonSample h = PlannerMoon(t, Home.Latitude, Home.Longitude, 0.0, MoonFigures::Position);
        home << QPointF(x, h.Elevation);
        // The higher limit wins: a minimum of 5 degrees where the mask stands at 12 gives a floor
        // of 12.
        if (Home.Mask.IsSet())
            homeFloor << QPointF(x, std::max(Conditions.HomeMinElevation, Home.Mask.At(h.Azimuth)));
        if (HasDx) {
            const MoonSample d = PlannerMoon(t, Dx.Latitude, Dx.Longitude, 0.0, MoonFigures::Position);
            dx << QPointF(x, d.Elevation);
            if (Dx.Mask.IsSet())
                dxFloor << QPointF(x, std::max(Conditions.DxMinElevation, Dx.Mask.At(d.Azimuth)));
        }
    }
    HomeSeries->replace(home);
    // Without a DX station the list is empty, which also clears the curve of an earlier plan.
    DxSeries->replace(dx);
    HomeMinSeries->setName(Home.Mask.IsSet() ? "Floor Home" : "Min El Home");
    DxMinSeries->setName(HasDx && Dx.Mask.IsSet() ? "Floor DX" : "Min El DX");
    // With a profile the floor follows the Moon's azimuth.
    if (!homeFloor.isEmpty())
        HomeMinSeries->replace(homeFloor);
    if (!dxFloor.isEmpty())
        DxMinSeries->replace(dxFloor);
}

void ElevationChart::resizeEvent(QResizeEvent* event)
{
    QChartView::resizeEvent(event);
    // The plot area settles after the layout; sample once it has.
    ResampleTimer.start(ResampleDelayMs);
}

// Returns false and leaves *utcSeconds alone when there is no plan or the point lies outside the
// plot area.
bool ElevationChart::TimeAt(const QPointF& viewPoint, std::int64_t* utcSeconds) const
{
    if (!Planned)
        return false;
    const QPointF scenePoint = mapToScene(viewPoint.toPoint());
    const QPointF chartPoint = chart()->mapFromScene(scenePoint);
    if (!chart()->plotArea().contains(chartPoint))
        return false;
    // HomeSeries only selects the axes, which all the series share. An x of 1.5 becomes Start +
    // 5400 s, rounded to the nearest second.
    const QPointF value = chart()->mapToValue(chartPoint, HomeSeries);
    *utcSeconds = Conditions.Start + static_cast<std::int64_t>(std::llround(value.x() * SecondsPerHour));
    *utcSeconds = std::clamp(*utcSeconds, Conditions.Start, Conditions.End);
    return true;
}

// Computes the elevations afresh for this second instead of reading them off the sampled curves,
// so the text does not depend on the chart's width.
QString ElevationChart::HoverText(std::int64_t utcSeconds) const
{
    const QString time = QDateTime::fromSecsSinceEpoch(utcSeconds, Qt::UTC).toString("yyyy-MM-dd HH:mm:ss");
    QString text = QString("%1 UTC   Home %2°")
                       .arg(time)
                       .arg(PlannerMoon(utcSeconds, Home.Latitude, Home.Longitude, 0.0).Elevation, 0, 'f', 2);
    if (HasDx)
        text += QString("   DX %1°").arg(PlannerMoon(utcSeconds, Dx.Latitude, Dx.Longitude, 0.0).Elevation, 0, 'f', 2);
    return text;
}

// Hovered is emitted only for points inside the plot; moving off it sends no signal.
void ElevationChart::mouseMoveEvent(QMouseEvent* event)
{
    QChartView::mouseMoveEvent(event);
    std::int64_t t = 0;
    if (TimeAt(event->position(), &t))
        emit Hovered(HoverText(t));
}
