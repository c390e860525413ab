// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/plan_commands.h"
#include "model/model.h"

#include <QMessageBox>

#include "app/mainwindow.h"
#include "linkbudget/linkbudgetwindow.h"
#include "linkbudget/monthwindow.h"
#include "model/ephemeris_settings.h"
#include "planner/horizon_dialog.h"
#include "planner/horizon_settings.h"
#include "planner/moon_track.h"
#include "planner/next_event.h"
#include "planner/planner_moon.h"
#include "planner/planner_settings.h"
#include "planner/plannerwindow.h"

namespace {

const char* const MessageTitle = "Plan";

}  // namespace

bool JumpToTime(MainWindow& w, std::int64_t utcSeconds)
{
    if (w.Playing())
        w.TimeAdjustPlayButtonPressed();
    if (!w.TimeClock().MoveTo(utcSeconds))
        return false;
    // Every figure (rise, set, distance too), now rather than within the second.
    w.TimeClock().RequestFullStep();
    // The request has to come first: it is this step that carries it out.
    w.TimeClock().StepNow();
    return true;
}

bool OpenMutualWindows(MainWindow& w)
{
    // The callback lets the planner move the main window's time to a moment it hands over, and
    // passes back whether the time fitted. It holds w by reference, so the planner must not
    // outlive the main window, which is its owner.
    PlannerWindow::Open(w.State, &w, [&w](std::int64_t utcSeconds) { return JumpToTime(w, utcSeconds); });
    return true;
}

bool OpenLinkBudget(MainWindow& w)
{
    LinkBudgetWindow::Open(w.State, &w);
    return true;
}

bool OpenMonthAtAGlance(MainWindow& w)
{
    MonthWindow::Open(w.State, &w);
    return true;
}

bool OpenHorizonProfiles(MainWindow& w)
{
    HorizonDialog dialog(&w);
    // Blocks until the dialog is closed, so the dialog can live on the stack.
    dialog.exec();
    return true;
}

bool SetPreciseMoon(MainWindow& w, bool precise)
{
    // Set before anything is recalculated, because the steps below are to work from the new
    // choice. The result of the save is not looked at: the choice holds for this run either way.
    w.State.EphemerisSettings.PreciseMoon = precise;
    SaveEphemerisSettings(EphemerisSettingsPath(), w.State.EphemerisSettings);
    // The planner takes the new theory with its next search.
    if (!precise)
        UsePlannerMoonTrack(nullptr);
    // Every Moon figure at once: the tables, the map and every panel.
    w.TimeAdjusted();
    // As in JumpToTime, the full step is requested and then taken at once, so the panels do not
    // wait for the next second.
    w.TimeClock().RequestFullStep();
    w.TimeClock().StepNow();
    return true;
}

// Searches forward from the simulated time, not the real one, then either moves the clock to the
// event or shows the message for that case. The result is true on every path, so it does not tell
// whether an event was found.
bool JumpToNextEvent(MainWindow& w, NextEvent event)
{
    const std::int64_t now = w.State.SimulatedTime();
    // Has to come before the searches, which are given no ephemerides of their own. The span
    // covers now up to the search horizon; the messages below spell that out as 60 days, so change
    // them together.
    PreparePlannerMoon(w.State.Ephemerides(), now, now + NextEventHorizonS);
    std::int64_t at = 0;
    bool found = false;
    QString none;
    switch (event) {
    case NextEvent::Moonrise:
        found = NextMoonrise(now, w.State.HomeData.Latitude, w.State.HomeData.Longitude, &at);
        none = "No moonrise at the home station within 60 days.";
        break;
    case NextEvent::Moonset:
        found = NextMoonset(now, w.State.HomeData.Latitude, w.State.HomeData.Longitude, &at);
        none = "No moonset at the home station within 60 days.";
        break;
    case NextEvent::MutualWindow: {
        // Without a position for the other station there is nothing to search, so this case ends
        // here with its own message.
        if (!w.State.DxValid || w.State.DxData.Grid[0] == '\0') {
            QMessageBox::information(&w, MessageTitle, "No DX station is set.");
            return true;
        }
        // Limits and profiles are read from the file on each call, so a saved change counts from
        // the next jump.
        const PlannerSettings s = LoadPlannerSettings(PlannerSettingsPath());
        const HorizonProfiles profiles = LoadHorizonProfiles(PlannerSettingsPath());
        const PlanStation home{"", "", w.State.HomeData.Latitude, w.State.HomeData.Longitude, profiles.Home};
        // The DX profile is looked up by call and grid. Both are trimmed first, since a stray line
        // end or padding in the record would keep the lookup from matching.
        const PlanStation dx{"", "", w.State.DxData.Latitude, w.State.DxData.Longitude,
                             StationProfile(profiles,
                                            StationText(w.State.DxData.Callsign, CallsignBytes).trimmed().toStdString(),
                                            StationText(w.State.DxData.Grid, GridBytes).trimmed().toStdString())};
        found = NextMutualWindow(now, home, dx, s.HomeMinElevation, s.DxMinElevation, &at);
        none = "No mutual window with the DX station within 60 days.";
        break;
    }
    }
    // The time in at means something only when found is true; otherwise it is still the initial
    // zero or whatever the search left.
    if (found)
        JumpToTime(w, at);
    else
        QMessageBox::information(&w, MessageTitle, none);
    return true;
}
