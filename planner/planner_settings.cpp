#include "planner/planner_settings.h"

#include <QSettings>
#include <cmath>

#include "app/records.h"

namespace {

const char* const Group = "PLANNER";

bool ReadNumber(const QSettings& s, const char* key, double low, double high, double* value)
{
    const QString text = s.value(key).toString().trimmed();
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
    return AppDataDir() + QString::fromLatin1(SettingsFile);
}

PlannerSettings LoadPlannerSettings(const QString& path)
{
    PlannerSettings p;
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(Group);
    double v = 0;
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
    s.endGroup();
    return p;
}

void SavePlannerSettings(const QString& path, const PlannerSettings& p)
{
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(Group);
    s.setValue("Days", p.Days);
    s.setValue("HomeMinElevation", p.HomeMinElevation);
    s.setValue("DxMinElevation", p.DxMinElevation);
    s.setValue("MinSunSeparation", p.SunLimit ? QString::number(p.MinSunSeparation) : QString());
    s.endGroup();
}
