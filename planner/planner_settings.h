// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The planner's own group "PLANNER" of the settings file. Only its keys are
// read and written; the other groups are left as they are.

#include <QString>

struct PlannerSettings {
    int Days = 7;  // 1-60
    double HomeMinElevation = 0.0;  // degrees, -2...60
    double DxMinElevation = 0.0;  // degrees, -2...60
    bool SunLimit = false;  // an empty MinSunSeparation: no Sun condition
    double MinSunSeparation = 0.0;  // degrees, 0...180
    bool DegradationLimit = false;  // an empty MaxDegradation: no degradation condition
    double MaxDegradation = 3.0;  // dB, 0...30: the home degradation may reach -MaxDegradation
    int AlarmMinutes = -1;  // calendar alarm before a window, 0...1440; empty AlarmMinutes: none
    QString ExportFolder;  // where the last export went; empty: the documents folder
};

constexpr int PlannerMaxAlarmMinutes = 1440;

constexpr int PlannerMinDays = 1;
constexpr int PlannerMaxDays = 60;
constexpr double PlannerMinElevationDeg = -2.0;
constexpr double PlannerMaxElevationDeg = 60.0;
constexpr double PlannerMaxSunSeparationDeg = 180.0;
constexpr double PlannerMaxDegradationDb = 30.0;

// A value missing, unparseable or out of its range reads as its default.
PlannerSettings LoadPlannerSettings(const QString& path);
void SavePlannerSettings(const QString& path, const PlannerSettings& settings);

// The settings file in the data folder.
QString PlannerSettingsPath();
