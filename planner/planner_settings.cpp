// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/planner_settings.h"

#include <QFile>
#include <cmath>

#include "model/records.h"
#include "settings/ini_text.h"
#include "settings/settings_file.h"

namespace {

// Loads and saves the planner's choices as text values in one group of the settings file. Loading
// starts from the struct's defaults and replaces a field when its text passes ReadNumber, then
// hands the values of the keys it found to settings::Remember. Values turns the struct into key
// and text pairs for both directions, so what is remembered and what is saved have the same form.
const char* const Group = "PLANNER";

bool ReadNumber(const settings::GroupReader& s, const char* key, double low, double high, double* value)
{
    const QString text = s.Text(key, "").trimmed();
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < low || v > high)
        return false;
    *value = v;
    return true;
}

}  // namespace

QString PlannerSettingsPath()
{
    return SettingsFilePath();
}

namespace {

std::vector<settings::KeyValue> Values(const PlannerSettings& p)
{
    using namespace settings;
    // A limit switched off is written as an empty text, which ReadNumber rejects, so it loads as
    // off again. AlarmMinutes of -1 makes the same round trip.
    return {{"Days", IntegerValue(p.Days)},
            {"HomeMinElevation", NumberValue(p.HomeMinElevation)},
            {"DxMinElevation", NumberValue(p.DxMinElevation)},
            {"MinSunSeparation", p.SunLimit ? NumberValue(p.MinSunSeparation) : QByteArray()},
            {"MaxDegradation", p.DegradationLimit ? NumberValue(p.MaxDegradation) : QByteArray()},
            {"AlarmMinutes", p.AlarmMinutes >= 0 ? IntegerValue(p.AlarmMinutes) : QByteArray()},
            {"ExportFolder", TextValue(p.ExportFolder)}};
}

}  // namespace

PlannerSettings LoadPlannerSettings(const QString& path)
{
    PlannerSettings p;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray content = settings::ReadFile(file);
    const settings::GroupReader s(content, Group);
    double v = 0;
    // 7.5 lies in the range but differs from its floor, so the default stays.
    if (ReadNumber(s, "Days", PlannerMinDays, PlannerMaxDays, &v) && v == std::floor(v))
        p.Days = static_cast<int>(v);
    if (ReadNumber(s, "HomeMinElevation", PlannerMinElevationDeg, PlannerMaxElevationDeg, &v))
        p.HomeMinElevation = v;
    if (ReadNumber(s, "DxMinElevation", PlannerMinElevationDeg, PlannerMaxElevationDeg, &v))
        p.DxMinElevation = v;
    if (ReadNumber(s, "MinSunSeparation", 0.0, PlannerMaxSunSeparationDeg, &v)) {
        p.SunLimit = true;
        p.MinSunSeparation = v;
    }
    if (ReadNumber(s, "MaxDegradation", 0.0, PlannerMaxDegradationDb, &v)) {
        p.DegradationLimit = true;
        p.MaxDegradation = v;
    }
    if (ReadNumber(s, "AlarmMinutes", 0.0, PlannerMaxAlarmMinutes, &v) && v == std::floor(v))
        p.AlarmMinutes = static_cast<int>(v);
    p.ExportFolder = s.Text("ExportFolder", "");
    // The keys the file holds count as read, so a save writes only what the
    // user then changes.
    std::vector<settings::KeyValue> stored;
    for (const settings::KeyValue& kv : Values(p)) {
        QString text;
        if (ini::Find(content, Group, kv.key, &text))
            stored.push_back(kv);
    }
    settings::Remember(file, Group, stored);
    return p;
}

void SavePlannerSettings(const QString& path, const PlannerSettings& p)
{
    settings::SaveGroup(QFile::encodeName(path), Group, Values(p));
}
