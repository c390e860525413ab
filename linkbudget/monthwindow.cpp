// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkbudget/monthwindow.h"

#include <QChart>
#include <QChartView>
#include <QDataStream>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QHeaderView>
#include <QLineSeries>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "dialogs/single_window.h"
#include "linkbudget/link_settings.h"
#include "model/model.h"
#include "model/number_text.h"

namespace {

// Shows the coming days as a table above which a chart draws three of the columns. Refresh runs on
// a timer but packs all inputs of the calculation into a byte string and returns early while that
// string is unchanged. When it differs, MonthAtAGlance works out the rows and Show puts them into
// the table and into a newly built chart. With no usable home station Show gets an empty list,
// which clears both.
constexpr int RefreshMs = 1000;
constexpr std::int64_t SecondsPerDay = 86400;

const char* const Headers[] = {"Date",           "Best (UTC)",       "Declination (\u00b0)", "Distance (km)",
                               "Best Dgrd (dB)", "Sun Sep (\u00b0)", "Libration (Hz)",       "Echo S/N (dB)"};
constexpr int ColumnCount = sizeof Headers / sizeof Headers[0];

QString Cell(const char* format, double value)
{
    char text[64];
    FormatNumber(text, sizeof text, format, value);
    return QString::fromLatin1(text);
}

QDateTime Utc(std::int64_t t)
{
    return QDateTime::fromSecsSinceEpoch(t, Qt::UTC);
}

// The series, broken where a day has no figure.
void AddPoint(QLineSeries* series, std::int64_t t, double value)
{
    // A date axis counts in milliseconds since 1970, so the seconds are converted: 86400 becomes
    // 86400000. NaN, the mark for a day without the Moon, is left out.
    if (std::isfinite(value))
        series->append(double(Utc(t).toMSecsSinceEpoch()), value);
}

}  // namespace

MonthWindow* MonthWindow::Open(Model& state, QWidget* owner)
{
    return ShowSingleWindow<MonthWindow>(owner, [&] { return new MonthWindow(state, owner); });
}

MonthWindow* MonthWindow::Current(const QWidget* owner)
{
    return SingleWindowOf<MonthWindow>(owner);
}

MonthWindow::MonthWindow(Model& state, QWidget* owner)
    : QWidget(owner, Qt::Window),
      State(state)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("MonthWindow"));
    setWindowTitle(QStringLiteral("Month at a Glance"));
    resize(900, 760);
    // The empty chart is a placeholder that Show replaces. The view owns it, and the splitter
    // below takes over the view and the table, which are created without a parent.
    ChartView = new QChartView(new QChart);
    ChartView->setObjectName(QStringLiteral("MonthChart"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    ChartView->setMinimumHeight(280);
    TableView = new QTableWidget(0, ColumnCount);
    TableView->setObjectName(QStringLiteral("MonthTable"));
    TableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableView->verticalHeader()->hide();
    QStringList headers;
    for (const char* h : Headers)
        headers << QString::fromUtf8(h);
    TableView->setHorizontalHeaderLabels(headers);
    TableView->setToolTip(QStringLiteral(
        "One row per UTC day for the home station. Every figure is at the day's moment of least degradation while "
        "the Moon stands at least 10\u00b0 up at home (searched in 10-minute steps on the program's own Moon), or at "
        "12:00 UTC on a day it does not.\nBest Dgrd: the panels' degradation (path loss against perigee and sky "
        "noise). Echo S/N: own echo at the home link parameters (Plan > Link Budget) in their bandwidth."));
    auto* split = new QSplitter(Qt::Vertical);
    split->addWidget(ChartView);
    split->addWidget(TableView);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(split);
    // Show writes to the chart view and the table, so both must exist before this first call.
    Refresh();
    connect(&RefreshTimer, &QTimer::timeout, this, &MonthWindow::Refresh);
    RefreshTimer.start(RefreshMs);
}

MonthWindow::~MonthWindow()
{
    RefreshTimer.stop();
}

void MonthWindow::Refresh()
{
    // Loaded at every tick, so an edit saved by the link budget window is noticed here within
    // about a second.
    const StationParameters home = LoadHomeLinkParameters(LinkSettingsPath());
    const std::int64_t now = State.SimulatedTime();
    // Rounded down to midnight as in MonthAtAGlance. The basis holds the day and not the time, so
    // a running clock does not set off a new calculation until the date changes.
    const std::int64_t day = now - ((now % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    // What the figures hang on; the month is worked out again only when it changes.
    QByteArray basis;
    QDataStream out(&basis, QIODevice::WriteOnly);
    // Whatever the rows depend on has to be in this list; an input left out could change without
    // the window following it. A new field of StationParameters that affects the budget belongs
    // here too.
    out << qint64(day) << State.HomeValid << State.HomeData.Latitude << State.HomeData.Longitude
        << State.HomeData.Frequency << State.EphemerisSettings.PreciseMoon << home.PowerW << home.UseGain
        << home.GainDbi << home.DishDiameterM << home.DishEfficiency << home.FeedLossDb << home.UseNoiseFigure
        << home.NoiseFigureDb << home.ReceiverTempK << int(home.Pol) << home.Mode << home.BandwidthHz;
    // ShownBasis starts empty and the stream never is, so the first call always goes on. The check
    // matters because the scan takes 30 x 144 = 4320 positions and runs on the GUI thread.
    if (basis == ShownBasis)
        return;
    // Stored before the test for a home station, so that an empty month is not rebuilt at every
    // tick either.
    ShownBasis = basis;
    // Written as a negated comparison so that a NaN frequency is turned away as well.
    if (!State.HomeValid || !(State.HomeData.Frequency > 0.0)) {
        Show({});
        return;
    }
    Show(MonthAtAGlance(now, Days, State.HomeData.Latitude, State.HomeData.Longitude, State.HomeData.Frequency, home,
                        &State.Ephemerides()));
}

void MonthWindow::Show(const std::vector<MonthDay>& rows)
{
    Shown = rows;
    // Surplus rows are dropped with their items; in those that stay, setItem deletes the old item
    // and takes over the new one.
    TableView->setRowCount(int(rows.size()));
    auto* snr = new QLineSeries;
    snr->setName(QStringLiteral("Echo S/N (dB)"));
    auto* dgrd = new QLineSeries;
    dgrd->setName(QStringLiteral("Best Dgrd (dB)"));
    auto* dec = new QLineSeries;
    dec->setName(QStringLiteral("Declination (\u00b0)"));
    for (int i = 0; i < int(rows.size()); ++i) {
        const MonthDay& r = rows[size_t(i)];
        const QDateTime at = Utc(r.AtUtc);
        // The cells must stand in the order of Headers. A cell too many fails to compile, but one
        // too few leaves an empty last column.
        const QString cells[ColumnCount] = {
            Utc(r.DayStartUtc).toString(QStringLiteral("ddd yyyy-MM-dd")),
            r.MoonUp ? at.toString(QStringLiteral("hh:mm")) : QStringLiteral("below 10\u00b0"),
            Cell("%.1f", r.DeclinationDeg),
            Cell("%.0f", r.RangeKm),
            Cell("%.2f", r.DegradationDb),
            Cell("%.1f", r.SunSeparationDeg),
            Cell("%.1f", r.LibrationSpreadHz),
            Cell("%+.1f", r.EchoSnrDb),
        };
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // The first two columns hold text and go left; the figures go right so that their
            // digits line up.
            item->setTextAlignment(c < 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            TableView->setItem(i, c, item);
        }
        // The points stand at the day's chosen moment, not at midnight, so their spacing along the
        // time axis varies.
        AddPoint(snr, r.AtUtc, r.EchoSnrDb);
        AddPoint(dgrd, r.AtUtc, r.DegradationDb);
        AddPoint(dec, r.AtUtc, r.DeclinationDeg);
    }
    TableView->resizeColumnsToContents();

    QChart* chart = new QChart;
    chart->setTitle(QStringLiteral("Coming %1 days at home").arg(Days));
    // The chart takes ownership of the series here; until then nothing else owns them.
    for (QLineSeries* s : {snr, dgrd, dec})
        chart->addSeries(s);
    auto* time = new QDateTimeAxis;
    time->setFormat(QStringLiteral("MM-dd"));
    // Eleven ticks make ten intervals, so a range of 30 days gets a label every 3 days, at
    // midnight.
    time->setTickCount(11);
    time->setTitleText(QStringLiteral("UTC day"));
    auto* db = new QValueAxis;
    db->setTitleText(QStringLiteral("dB"));
    // Starting from 0 keeps the 0 dB line in view. Values from -12.3 to 4.2 give a range of -14 to
    // 6, and with no points it is -1 to 1.
    double low = 0.0, high = 0.0;
    for (QLineSeries* s : {snr, dgrd})
        for (const QPointF& p : s->points()) {
            low = std::min(low, p.y());
            high = std::max(high, p.y());
        }
    db->setRange(std::floor(low) - 1.0, std::ceil(high) + 1.0);
    auto* degrees = new QValueAxis;
    degrees->setTitleText(QStringLiteral("Declination (\u00b0)"));
    // The Moon's declination stays within about 29 degrees of the equator, so a fixed range holds
    // it and looks the same every month.
    degrees->setRange(-30.0, 30.0);
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(db, Qt::AlignLeft);
    chart->addAxis(degrees, Qt::AlignRight);
    // A series can be attached only to an axis its chart already has, so this follows addSeries
    // and addAxis.
    for (QLineSeries* s : {snr, dgrd, dec})
        s->attachAxis(time);
    snr->attachAxis(db);
    dgrd->attachAxis(db);
    dec->attachAxis(degrees);
    if (!rows.empty())
        time->setRange(Utc(rows.front().DayStartUtc), Utc(rows.back().DayStartUtc + SecondsPerDay));
    // setChart hands the old chart back to the caller, so it is fetched first and deleted after
    // the swap, together with its series and axes.
    QChart* old = ChartView->chart();
    ChartView->setChart(chart);
    delete old;
}
