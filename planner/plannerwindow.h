// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Mutual Windows" window: plans the Moon windows shared by the home
// station and one DX station, a typed grid or every station of a list, over
// 1-60 days from the simulated time. The search runs in worker threads; the
// main window keeps ticking. One instance, a child window of the main window.

#include <QFutureWatcher>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "planner/mutual_plan.h"
#include "planner/plan_export.h"

namespace Ui {
class PlannerWindow;
}

class PlannerWindow : public QWidget {
    Q_OBJECT

public:
    // Moves the program's shown time to utcSeconds (seconds since 1970 UTC);
    // false when it cannot.
    using JumpToTime = std::function<bool(std::int64_t utcSeconds)>;

    // A child window of `main`; a double-clicked window start goes to jump.
    PlannerWindow(QWidget* main, JumpToTime jump);
    ~PlannerWindow() override;

    // Shows the window, creating it on first use; a second call raises it.
    static PlannerWindow* Open(QWidget* main, const JumpToTime& jump);

    bool IsRunning() const { return Running; }
    const QVector<PlanRow>& Rows() const { return PlanRows; }
    const PlanConditions& LastConditions() const { return Conditions; }
    bool ExportTo(const QString& path, QString* error);

    Ui::PlannerWindow* ui = nullptr;

    // Column order of the table.
    enum Column {
        StationColumn, StartColumn, EndColumn, DurationColumn, MaxElHomeColumn, MaxElDxColumn,
        DegradationColumn, PolarisationColumn, DopplerColumn, SunColumn, ColumnCount
    };

public slots:
    void PlanPressed();
    void CancelPressed();
    void ExportPressed();
    void RowActivated(int row);

signals:
    // A plan ended: shown, cancelled or refused.
    void PlanFinished();

private slots:
    void HomeTracked();
    void StationsPlanned();
    void RowDoubleClicked(int row, int column);
    void SelectionChanged();
    void Tick();
    void ShowHover(const QString& text);
    void ConditionsEdited();
    void SunLimitToggled(bool on);

private:
    bool CollectStations(std::vector<PlanStation>* stations, QString* problem) const;
    void Finish(const QString& status);
    void FillTable();
    void ShowOnChart(int row);
    void ShowCurrentDx();

    JumpToTime Jump;
    bool Running = false;
    bool CancelAsked = false;
    bool ListMode = false;
    PlanStation Home{};
    PlanConditions Conditions{};
    std::vector<PlanStation> Stations;
    std::shared_ptr<const HomeTrack> Track;
    QFutureWatcher<HomeTrack> HomeWatcher;
    QFutureWatcher<std::vector<MutualWindow>> StationWatcher;
    // Per row: the station it belongs to.
    std::vector<int> RowStation;
    QVector<PlanRow> PlanRows;
    QTimer TickTimer;
};
