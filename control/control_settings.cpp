// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/control_settings.h"

#include <QFile>
#include <cmath>

#include "settings/ini_text.h"
#include "settings/settings_file.h"

namespace {

// Reads, checks and saves the control settings. LoadControlSettings takes each key through a
// reader that puts the default in place of a bad value, except for hosts and ports, which stay
// wrong so that AddressProblem can refuse them. Limits that tie two settings together are not
// tested on loading; RotatorRangeProblem reports them as text, empty when the settings agree.
// Values is the one list of keys behind both the save and the record of what was loaded, so a new
// setting needs an entry there as well as a line in the loader.
const char* const Group = "CONTROL";

double ReadDouble(const settings::GroupReader& s, const char* key, double fallback, double min, double max,
                  bool maxOpen = false)
{
    bool ok = false;
    const double v = s.Text(key, "").toDouble(&ok);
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

// Case and surrounding blanks are ignored, so " TRUE " is true; other words, such as "yes", give
// the fallback.
bool ReadBool(const settings::GroupReader& s, const char* key, bool fallback)
{
    const QString v = s.Text(key, "").trimmed().toLower();
    if (v == QLatin1String("true") || v == QLatin1String("1"))
        return true;
    if (v == QLatin1String("false") || v == QLatin1String("0"))
        return false;
    return fallback;
}

// A missing key reads as the fallback; a present one is kept even when it is
// not a host, so the status can say what is wrong with it.
QString ReadHost(const QByteArray& content, const settings::GroupReader& s, const char* key, const QString& fallback)
{
    QString v;
    // Find is asked only whether the key is there, since Text with an empty default cannot tell a
    // missing key from an empty one. The text it puts in v is not used.
    if (!ini::Find(content, Group, key, &v))
        return fallback;
    return s.Text(key, "").trimmed();
}

// A missing key gives the fallback, but a present one that is no valid port gives 0, which
// AddressProblem refuses. So 70000 or "abc" becomes 0 and is reported, instead of turning into
// 4533 unnoticed.
int ReadPort(const QByteArray& content, const settings::GroupReader& s, const char* key, int fallback)
{
    QString text;
    if (!ini::Find(content, Group, key, &text))
        return fallback;
    text = s.Text(key, "");
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok && v >= ControlLimits::PortMin && v <= ControlLimits::PortMax ? v : 0;
}

}  // namespace

DopplerCorrection DopplerModeFromInt(int value)
{
    // Tested before the cast, so 6 or -1 gives the default mode None and not an enum value without
    // a name.
    if (value < ControlLimits::DopplerModeMin || value > ControlLimits::DopplerModeMax)
        return ControlSettings().DopplerMode;
    return static_cast<DopplerCorrection>(value);
}

bool ValidHost(const QString& host)
{
    if (host.isEmpty() || host.size() > ControlLimits::HostMaxChars)
        return false;
    for (const QChar c : host) {
        const bool ok = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char('_');
        if (!ok)
            return false;
    }
    return true;
}

QString AddressProblem(const char* which, const QString& host, int port)
{
    // Both texts go in with one arg call, so a "%1" inside the host is not taken for a
    // placeholder. The host is cut to 40 characters, which bounds the message.
    if (!ValidHost(host))
        return QStringLiteral("%1 host \"%2\" is not a host name or address").arg(QLatin1String(which), host.left(40));
    if (port < ControlLimits::PortMin || port > ControlLimits::PortMax)
        return QStringLiteral("%1 port is not a port number (1-65535)").arg(QLatin1String(which));
    return QString();
}

// Returns the first problem only. A range of -180..180 spans 360 and passes, as does 0..450 with
// 450; 0..350 is refused, because some directions would be out of reach. A minimum above the
// maximum gives a negative span and fails the same test.
QString RotatorRangeProblem(const ControlSettings& s)
{
    using namespace ControlLimits;
    const double span = s.RotatorMaxAzimuth - s.RotatorMinAzimuth;
    // Written so that NaN fails every comparison and lands on a refusal.
    if (!(s.RotatorMinAzimuth >= AzimuthRangeMin && s.RotatorMaxAzimuth <= AzimuthRangeMax))
        return QStringLiteral("The azimuth range must lie within %1..%2°.").arg(AzimuthRangeMin).arg(AzimuthRangeMax);
    if (!(span >= AzimuthSpanMin))
        return QStringLiteral("The azimuth range must span at least %1° (it spans %2°).")
            .arg(AzimuthSpanMin)
            .arg(span, 0, 'f', 1);
    if (!(span <= AzimuthSpanMax))
        return QStringLiteral("The azimuth range may span at most %1°.").arg(AzimuthSpanMax);
    if (!(s.RotatorAzimuthOffset >= AzimuthOffsetMin && s.RotatorAzimuthOffset <= AzimuthOffsetMax))
        return QStringLiteral("The azimuth offset must lie within %1..%2°.")
            .arg(AzimuthOffsetMin)
            .arg(AzimuthOffsetMax);
    if (!(s.RotatorMaxElevation >= MaxElevationMin && s.RotatorMaxElevation <= MaxElevationMax))
        return QStringLiteral("The highest elevation must lie within %1..%2°.")
            .arg(MaxElevationMin)
            .arg(MaxElevationMax);
    if (!(s.RotatorMinElevation < s.RotatorMaxElevation))
        return QStringLiteral("The lowest elevation must lie below the highest.");
    // Measured against the configured highest elevation, not a fixed 90: lowering that to 80 while
    // the park elevation stays at its default 90 is refused here.
    if (!(s.ParkElevation >= 0 && s.ParkElevation <= s.RotatorMaxElevation))
        return QStringLiteral("The park elevation must lie within 0..%1° (the highest elevation).")
            .arg(s.RotatorMaxElevation);
    return QString();
}

namespace {

// The keys must be spelled as in LoadControlSettings; a value saved under another name would not
// be read back.
std::vector<settings::KeyValue> Values(const ControlSettings& c)
{
    using namespace settings;
    return {{"RotatorEnabled", BoolValue(c.RotatorEnabled)},
            {"RotatorHost", TextValue(c.RotatorHost)},
            {"RotatorPort", IntegerValue(c.RotatorPort)},
            {"RotatorStep", NumberValue(c.RotatorStep)},
            {"RotatorMinElevation", NumberValue(c.RotatorMinElevation)},
            {"RotatorMaxElevation", NumberValue(c.RotatorMaxElevation)},
            {"RotatorMinAzimuth", NumberValue(c.RotatorMinAzimuth)},
            {"RotatorMaxAzimuth", NumberValue(c.RotatorMaxAzimuth)},
            {"RotatorAzimuthOffset", NumberValue(c.RotatorAzimuthOffset)},
            {"ParkAzimuth", NumberValue(c.ParkAzimuth)},
            {"ParkElevation", NumberValue(c.ParkElevation)},
            {"RadioEnabled", BoolValue(c.RadioEnabled)},
            {"RadioHost", TextValue(c.RadioHost)},
            {"RadioPort", IntegerValue(c.RadioPort)},
            {"DopplerMode", IntegerValue(DopplerModeToInt(c.DopplerMode))},
            {"DopplerStep", NumberValue(c.DopplerStep)},
            {"Tracking", BoolValue(c.Tracking)}};
}

}  // namespace

ControlSettings LoadControlSettings(const QString& path)
{
    using namespace ControlLimits;
    const ControlSettings d;
    ControlSettings c;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray content = settings::ReadFile(file);
    const settings::GroupReader s(content, Group);
    c.RotatorEnabled = ReadBool(s, "RotatorEnabled", d.RotatorEnabled);
    c.RotatorHost = ReadHost(content, s, "RotatorHost", d.RotatorHost);
    c.RotatorPort = ReadPort(content, s, "RotatorPort", d.RotatorPort);
    c.RotatorStep = ReadDouble(s, "RotatorStep", d.RotatorStep, RotatorStepMin, RotatorStepMax);
    c.RotatorMinElevation =
        ReadDouble(s, "RotatorMinElevation", d.RotatorMinElevation, MinElevationMin, MinElevationMax);
    c.RotatorMaxElevation =
        ReadDouble(s, "RotatorMaxElevation", d.RotatorMaxElevation, MaxElevationMin, MaxElevationMax);
    c.RotatorMinAzimuth = ReadDouble(s, "RotatorMinAzimuth", d.RotatorMinAzimuth, AzimuthRangeMin, AzimuthRangeMax);
    c.RotatorMaxAzimuth = ReadDouble(s, "RotatorMaxAzimuth", d.RotatorMaxAzimuth, AzimuthRangeMin, AzimuthRangeMax);
    c.RotatorAzimuthOffset =
        ReadDouble(s, "RotatorAzimuthOffset", d.RotatorAzimuthOffset, AzimuthOffsetMin, AzimuthOffsetMax);
    c.ParkAzimuth = ReadDouble(s, "ParkAzimuth", d.ParkAzimuth, ParkAzimuthMin, ParkAzimuthMax, true);
    c.ParkElevation = ReadDouble(s, "ParkElevation", d.ParkElevation, ParkElevationMin, ParkElevationMax);
    c.RadioEnabled = ReadBool(s, "RadioEnabled", d.RadioEnabled);
    c.RadioHost = ReadHost(content, s, "RadioHost", d.RadioHost);
    c.RadioPort = ReadPort(content, s, "RadioPort", d.RadioPort);
    c.DopplerMode =
        DopplerModeFromInt(ReadInt(s, "DopplerMode", DopplerModeToInt(d.DopplerMode), DopplerModeMin, DopplerModeMax));
    c.DopplerStep = ReadDouble(s, "DopplerStep", d.DopplerStep, DopplerStepMin, DopplerStepMax);
    c.Tracking = ReadBool(s, "Tracking", d.Tracking);
    // What the file holds is what this run has read, so a save writes only
    // what the user then changes.
    std::vector<settings::KeyValue> stored;
    // c holds the values after the fallbacks, so a RotatorStep of 99 in the file is remembered as
    // 1, the value in use. Keys the file lacks are left out.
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
    // The path is encoded as in LoadControlSettings and the group is the same, so both calls name
    // the same file and group.
    settings::SaveGroup(QFile::encodeName(path), Group, Values(c));
}
