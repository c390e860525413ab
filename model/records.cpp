// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/records.h"

#include <cmath>
#include <cstring>

#include <vector>

#include <QDir>
#include <QFile>

#include "model/overlay_fields.h"
#include "settings/ini_text.h"
#include "settings/settings_file.h"

#include "platform/files.h"
#include "platform/time64.h"
#include "platform/utf8.h"

const char* const SettingsFile = "Halvorin.ini";

QByteArray AppDataDirBytes()
{
    // HOME as the system holds it: a folder name that is not valid UTF-8
    // would not survive a trip through QString, and the settings would then
    // be looked for, and saved, under a mangled name.
    QByteArray home = qgetenv("HOME");
    if (home.isEmpty() || platform::IsValidUtf8(home.constData(), size_t(home.size())))
        home = QFile::encodeName(QDir::homePath());
    while (home.size() > 1 && home.endsWith('/'))
        home.chop(1);
    return home + "/AppData/Roaming/Halvorin/";
}

QByteArray AppDataPath(const char* name)
{
    return AppDataDirBytes() + QByteArray(name ? name : "");
}

QString AppDataDir()
{
    const QByteArray bytes = AppDataDirBytes();
    if (platform::IsValidUtf8(bytes.constData(), size_t(bytes.size())))
        return QFile::decodeName(bytes);
    // Every file under it opened by name (the lists, Qt's readers) then
    // reaches the home folder itself, not one under a mangled name.
    QByteArray home = bytes;
    home.chop(int(sizeof "/AppData/Roaming/Halvorin/") - 1);
    const std::string reachable = platform::TextPathToFolder(home.toStdString());
    if (reachable.empty())
        return QFile::decodeName(bytes);
    return QString::fromStdString(reachable) + "/AppData/Roaming/Halvorin/";
}

QString SettingsFilePath()
{
    return AppDataDir() + QString::fromLatin1(SettingsFile);
}

QByteArray SettingsFileBytes()
{
    return AppDataPath(SettingsFile);
}

void CopyField(char* field, int capacity, const QByteArray& text)
{
    CopyField(field, capacity, text.constData());
}

QString StationText(const char* field, int capacity)
{
    if (!field || capacity <= 0)
        return QString();
    const int n = static_cast<int>(strnlen(field, static_cast<size_t>(capacity)));
    // Earlier builds stored Latin-1; a letter above ASCII in Latin-1 is
    // (but for contrived pairs) not valid UTF-8, so the two are told apart.
    return platform::IsValidUtf8(field, static_cast<size_t>(n)) ? QString::fromUtf8(field, n)
                                                                : QString::fromLatin1(field, n);
}

namespace {

// The stored text of each kind of value.
QByteArray TextValue(const char* field, int capacity)
{
    return settings::TextValue(StationText(field, capacity));
}
using settings::BoolValue;
using settings::IntegerValue;
using settings::KeyValue;
using settings::NumberValue;
using settings::Remember;
using settings::SaveGroup;

using settings::GroupReader;

QByteArray ReadSettings(const QByteArray& path)
{
    return settings::ReadFile(path);
}

QByteArray Utf8(const QString& text)
{
    return text.toUtf8();
}

// The stored texts of the home record, in the order a new file gets them.
std::vector<KeyValue> HomeValues(const HomeRecord& home)
{
    return {{"Callsign", TextValue(home.Callsign, CallsignBytes)},
            {"Grid", TextValue(home.Grid, GridBytes)},
            {"Location", TextValue(home.Location, LocationBytes)},
            {"TrackingSource", IntegerValue(home.TrackingSource)},
            {"Latitude", NumberValue(home.Latitude)},
            {"Longitude", NumberValue(home.Longitude)},
            {"Frequency", NumberValue(home.Frequency)}};
}

}  // namespace

int LoadHomeData(const char* fileName, HomeRecord& home)
{
    const QByteArray path = AppDataPath(fileName);
    const QByteArray content = ReadSettings(path);
    std::memset(&home, 0, sizeof home);
    const GroupReader s(content, "HOME_DATA");
    const QByteArray callsign = Utf8(s.Text("Callsign", ""));
    const QByteArray grid = Utf8(s.Text("Grid", "JJ00aa"));
    const QByteArray location = Utf8(s.Text("Location", "Ocean"));
    // A position off the globe (a hand edit such as 1e300) reads as missing,
    // as a non-number does: every figure and panel would show it.
    const double readLatitude = s.Double("Latitude", "");
    const double readLongitude = s.Double("Longitude", "");
    const double latitude = std::fabs(readLatitude) <= 90.0 ? readLatitude : 0.0;
    const double longitude = std::fabs(readLongitude) <= 180.0 ? readLongitude : 0.0;
    double frequency = s.Double("Frequency", "1296.0");
    const int tracking = s.Integer("TrackingSource", "0");
    // No operating frequency is zero or negative; such a value (or none that
    // reads as a number) is taken as the default one.
    if (!(frequency > 0.0))
        frequency = 1296.0;
    CopyField(home.Callsign, CallsignBytes, callsign);
    CopyField(home.Grid, GridBytes, grid);
    CopyField(home.Location, LocationBytes, location);
    home.Latitude = latitude;
    home.Longitude = longitude;
    home.Frequency = frequency;
    home.TrackingSource = tracking;
    Remember(path, "HOME_DATA", HomeValues(home));
    return 0;
}

int SaveHomeData(const char* fileName, const HomeRecord& home)
{
    SaveGroup(AppDataPath(fileName), "HOME_DATA", HomeValues(home));
    return 0;
}

namespace {

std::vector<KeyValue> OverlayValues(const OverlayRecord& o)
{
    std::vector<KeyValue> values;
    values.reserve(OverlayFieldCount);
    for (const OverlayField& f : OverlayFields)
        values.push_back({f.Key, f.Switch ? BoolValue(o.*f.Switch) : IntegerValue(o.*f.Number)});
    return values;
}

}  // namespace

int LoadOverlaySettings(const char* fileName, OverlayRecord& o)
{
    const QByteArray path = AppDataPath(fileName);
    const QByteArray content = ReadSettings(path);
    std::memset(&o, 0, sizeof o);
    const GroupReader s(content, "OVERLAYS");
    for (const OverlayField& f : OverlayFields) {
        if (f.Switch)
            o.*f.Switch = s.Bool(f.Key, f.Default);
        else
            o.*f.Number = s.Integer(f.Key, f.Default);
    }
    Remember(path, "OVERLAYS", OverlayValues(o));
    return 0;
}

int SaveOverlaySettings(const char* fileName, const OverlayRecord& o)
{
    SaveGroup(AppDataPath(fileName), "OVERLAYS", OverlayValues(o));
    return 0;
}
