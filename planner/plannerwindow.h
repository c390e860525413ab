// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Mutual Windows" window: plans the Moon windows shared by the home
// station and one DX station, a typed grid or every station of a list, over
// 1-60 days from the simulated time. The search runs in worker threads of
// the window's own pool; the main window keeps ticking. The windows found
// are a PlanTableModel (sortable, tickable), exported as CSV or iCalendar.
// One instance, a child window of the main window.

#include <QFutureWatcher>
#include <QThreadPool>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "planner/mutual_plan.h"
#include "planner/plan_export.h"
#include "planner/planner_settings.h"
#include "planner/schedule.h"

class PlanTableModel;
class Model;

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
    PlannerWindow(::Model& state, QWidget* main, JumpToTime jump);
    ~PlannerWindow() override;

    // Shows the window, creating it on first use; a second call raises it.
    static PlannerWindow* Open(::Model& state, QWidget* main, const JumpToTime& jump);

    bool IsRunning() const { return Running; }
    // The plan's windows in time order (the table may show them sorted).
    const QVector<PlanRow>& Rows() const;
    PlanTableModel* Table() const { return Model; }
    const PlanConditions& LastConditions() const { return Conditions; }
    // The station index (into the plan's stations) of each of Rows().
    int StationOfRow(int givenIndex) const;

    // What every export of this plan writes beside its rows: the band of the
    // plan's frequency, the home station, the alarm set, the time now.
    PlanExportOptions ExportOptions() const;
    // The ticked rows (all when none is ticked) to path, by its suffix.
    bool ExportTo(const QString& path, QString* error);
    // Asks for a file (in the documents folder, or where the last export
    // went; the type chosen decides a missing suffix) and writes rows to it,
    // with the outcome in the status line. For any list of windows.
    void ExportWithDialog(const QVector<PlanRow>& rows);
    // The file the export dialog would start with, and the suffix it adds
    // for a file type chosen without one typed.
    QString ExportStartPath() const;
    static QString WithSuffixOfFilter(const QString& path, const QString& filter);

    // The schedule of the last list plan (none until asked for), and the
    // skeds as rows for the files: each sked with its window's figures.
    const std::vector<Sked>& Schedule() const { return Skeds; }
    QVector<PlanRow> ScheduleRows() const;
    // Schedules the plan's windows; false, with the reason in the status
    // line and the schedule as it was, when it cannot.
    bool MakeSchedule(const ScheduleOptions& options);
    // Stations of the last plan that had a horizon profile: the home (0 or
    // 1) and the DX stations.
    int MaskedHome() const { return HomeMasked ? 1 : 0; }
    int MaskedDx() const { return MaskedDxCount; }
    bool OwnEchoes() const { return OwnEchoMode; }
    const PlanStation& PlannedHome() const { return Home; }

    Ui::PlannerWindow* ui = nullptr;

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
    void AlarmEdited(int minutes);
    void SchedulePressed();
    void HorizonPressed();

private:
    // One station's share of a list plan; the results stay here, outside the
    // future, so that dropping the jobs frees them.
    struct StationJob {
        const PlanStation* Station;
        std::vector<MutualWindow> Windows;
    };

    bool CollectStations(std::vector<PlanStation>* stations, QString* problem) const;
    void Finish(const QString& status);
    void FillTable(QVector<PlanRow> rows);
    void ShowFirstRow();
    void ShowOnChart(int shownRow);
    void ShowStationOnChart(size_t station);
    void FillSchedule();
    QString MaskNote() const;
    void SaveSettings();
    void ShowCurrentDx();

    QThreadPool Pool;
    JumpToTime Jump;
    bool Running = false;
    bool CancelAsked = false;
    bool ListMode = false;
    bool OwnEchoMode = false;
    bool HomeMasked = false;
    int MaskedDxCount = 0;
    std::vector<Sked> Skeds;
    ScheduleOptions LastScheduleOptions;
    PlanStation Home{};
    PlanConditions Conditions{};
    std::vector<PlanStation> Stations;
    std::shared_ptr<const HomeTrack> Track;
    QFutureWatcher<HomeTrack> HomeWatcher;
    QFutureWatcher<void> StationWatcher;
    std::shared_ptr<std::vector<StationJob>> Jobs;
    // Per row of Rows(): the station it belongs to.
    std::vector<int> RowStation;
    ::Model& State;
    PlanTableModel* Model = nullptr;
    PlannerSettings Settings;
    QTimer TickTimer;
};
