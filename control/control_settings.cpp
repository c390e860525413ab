// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/control_settings.h"

#include <QFile>
#include <cmath>

#include "settings/ini_text.h"
#include "settings/settings_file.h"

namespace {

// Loads and saves the station control settings as one group of the settings file, checking each
// value on the way in. A reader returns the default when its text does not parse or breaks its
// limits, so one bad entry does not spoil the others. Values is the list of keys and texts that
// both loading and saving go through, so a new setting needs an entry there as well as a read in
// LoadControlSettings. Loading also reports which keys the file held, as the starting point for a
// later save.
const char* const Group = "CONTROL";

double ReadDouble(const settings::GroupReader& s, const char* key, double fallback, double min, double max, bool maxOpen = false)
{
    bool ok = false;
    const double v = s.Text(key, "").toDouble(&ok);
    // A NaN would pass both range comparisons, which are false for it, hence the separate finite
    // test. With maxOpen the top of the range is refused too: an azimuth of 360 reads as the
    // default, while 359.9 is kept.
    if (!ok || !std::isfinite(v) || v < min || v > max || (maxOpen && v == max))
        return fallback;
    return v;
}

int ReadInt(const settings::GroupReader& s, const char* key, int fallback, int min, int max)
{
    bool ok = false;
    const int v = s.Text(key, "").toInt(&ok);
    return ok && v >= min && v <= max ? v : fallback;
}

bool ReadBool(const settings::GroupReader& s, const char* key, bool fallback)
{
    const QString v = s.Text(key, "").trimmed().toLower();
    if (v == QLatin1String("true") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("0"))
        return false;
    // Any other word, such as "yes", gives the default rather than false.
    return fallback;
}

QString ReadHost(const settings::GroupReader& s, const char* key, const QString& fallback)
{
    // Trimmed before the check because ValidHost refuses spaces.
    const QString v = s.Text(key, "").trimmed();
    return ValidHost(v) ? v : fallback;
}

}  // namespace

bool ValidHost(const QString& host)
{
    if (host.isEmpty() || host.size() > ControlLimits::HostMaxChars)
        return false;
    // Plain ASCII ranges are compared; QChar::isLetter would also let accented letters through.
    for (const QChar c : host) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                     || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') || c == QLatin1Char('-')
                     || c == QLatin1Char(':') || c == QLatin1Char('_');
        if (!ok)
            return false;
    }
    return true;
}

namespace {

std::vector<settings::KeyValue> Values(const ControlSettings& c)
{
    using namespace settings;
    // These keys must match the names read in LoadControlSettings letter for letter, since the
    // loader looks each of them up in the file.
    return {{"RotatorEnabled", BoolValue(c.RotatorEnabled)},
            {"RotatorHost", TextValue(c.RotatorHost)},
            {"RotatorPort", IntegerValue(c.RotatorPort)},
            {"RotatorStep", NumberValue(c.RotatorStep)},
            {"RotatorMinElevation", NumberValue(c.RotatorMinElevation)},
            {"ParkAzimuth", NumberValue(c.ParkAzimuth)},
            {"ParkElevation", NumberValue(c.ParkElevation)},
            {"RadioEnabled", BoolValue(c.RadioEnabled)},
            {"RadioHost", TextValue(c.RadioHost)},
            {"RadioPort", IntegerValue(c.RadioPort)},
            {"DopplerMode", IntegerValue(c.DopplerMode)},
            {"DopplerStep", NumberValue(c.DopplerStep)},
            {"Tracking", BoolValue(c.Tracking)}};
}

}  // namespace

ControlSettings LoadControlSettings(const QString& path)
{
    using namespace ControlLimits;
    // An untouched object supplies the defaults, so their values are stated once, in the struct.
    const ControlSettings d;
    ControlSettings c;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray content = settings::ReadFile(file);
    const settings::GroupReader s(content, Group);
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
    // What the file holds is what this run has read, so a save writes only
    // what the user then changes.
    std::vector<settings::KeyValue> stored;
    // The search is for the key itself, not for a usable value: a key present with a bad value is
    // remembered with the default that replaced it, and an absent key is left out.
    for (const settings::KeyValue& kv : Values(c)) {
        QString text;
        if (ini::Find(content, Group, kv.key, &text))
            stored.push_back(kv);
    }
    settings::Remember(file, Group, stored);
    return c;
}

void SaveControlSettings(const QString& path, const ControlSettings& c)
{
    settings::SaveGroup(QFile::encodeName(path), Group, Values(c));
}
