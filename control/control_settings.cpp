#include "control/control_settings.h"

#include <QSettings>
#include <cmath>

namespace {

const char* const Group = "CONTROL";

double ReadDouble(const QSettings& s, const char* key, double fallback, double min, double max, bool maxOpen = false)
{
    bool ok = false;
    const double v = s.value(key).toString().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < min || v > max || (maxOpen && v == max))
        return fallback;
    return v;
}

int ReadInt(const QSettings& s, const char* key, int fallback, int min, int max)
{
    bool ok = false;
    const int v = s.value(key).toString().toInt(&ok);
    return ok && v >= min && v <= max ? v : fallback;
}

bool ReadBool(const QSettings& s, const char* key, bool fallback)
{
    const QString v = s.value(key).toString().trimmed().toLower();
    if (v == QLatin1String("true") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("0"))
        return false;
    return fallback;
}

QString ReadHost(const QSettings& s, const char* key, const QString& fallback)
{
    const QString v = s.value(key).toString().trimmed();
    return ValidHost(v) ? v : fallback;
}

}  // namespace

bool ValidHost(const QString& host)
{
    if (host.isEmpty() || host.size() > ControlLimits::HostMaxChars)
        return false;
    for (const QChar c : host) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                     || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-')
                     || c == QLatin1Char(':') || c == QLatin1Char('_');
        if (!ok)
            return false;
    }
    return true;
}

ControlSettings LoadControlSettings(const QString& path)
{
    using namespace ControlLimits;
    const ControlSettings d;
    ControlSettings c;
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(Group);
    c.RotatorEnabled = ReadBool(s, "RotatorEnabled", d.RotatorEnabled);
    c.RotatorHost = ReadHost(s, "RotatorHost", d.RotatorHost);
    c.RotatorPort = ReadInt(s, "RotatorPort", d.RotatorPort, PortMin, PortMax);
    c.RotatorStep = ReadDouble(s, "RotatorStep", d.RotatorStep, RotatorStepMin, RotatorStepMax);
    c.RotatorMinElevation = ReadDouble(s, "RotatorMinElevation", d.RotatorMinElevation, MinElevationMin, MinElevationMax);
    c.ParkAzimuth = ReadDouble(s, "ParkAzimuth", d.ParkAzimuth, ParkAzimuthMin, ParkAzimuthMax, true);
    c.ParkElevation = ReadDouble(s, "ParkElevation", d.ParkElevation, ParkElevationMin, ParkElevationMax);
    c.RadioEnabled = ReadBool(s, "RadioEnabled", d.RadioEnabled);
    c.RadioHost = ReadHost(s, "RadioHost", d.RadioHost);
    c.RadioPort = ReadInt(s, "RadioPort", d.RadioPort, PortMin, PortMax);
    c.DopplerMode = ReadInt(s, "DopplerMode", d.DopplerMode, DopplerModeMin, DopplerModeMax);
    c.DopplerStep = ReadDouble(s, "DopplerStep", d.DopplerStep, DopplerStepMin, DopplerStepMax);
    c.Tracking = ReadBool(s, "Tracking", d.Tracking);
    s.endGroup();
    return c;
}

void SaveControlSettings(const QString& path, const ControlSettings& c)
{
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(Group);
    s.setValue("RotatorEnabled", c.RotatorEnabled);
    s.setValue("RotatorHost", c.RotatorHost);
    s.setValue("RotatorPort", c.RotatorPort);
    s.setValue("RotatorStep", c.RotatorStep);
    s.setValue("RotatorMinElevation", c.RotatorMinElevation);
    s.setValue("ParkAzimuth", c.ParkAzimuth);
    s.setValue("ParkElevation", c.ParkElevation);
    s.setValue("RadioEnabled", c.RadioEnabled);
    s.setValue("RadioHost", c.RadioHost);
    s.setValue("RadioPort", c.RadioPort);
    s.setValue("DopplerMode", c.DopplerMode);
    s.setValue("DopplerStep", c.DopplerStep);
    s.setValue("Tracking", c.Tracking);
    s.endGroup();
}
