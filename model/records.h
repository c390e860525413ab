// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The records the program's state is made of (held by model/model.h) and
// the settings file that keeps them.

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "astro/sources.h"
#include "stations/station_record.h"

struct HomeRecord {
    std::int32_t TrackingSource;  // SourceIndex as stored, even out of range; read through TrackedSource()
    char Callsign[CallsignBytes];
    char Grid[GridBytes];
    char Location[LocationBytes];
    double Latitude;  // degrees, north positive
    double Longitude;  // degrees, east positive
    double Frequency;  // MHz, used for every observer
};

struct OverlayRecord {
    bool Sun, Moon, Mercury, Venus, Mars, Saturn, Jupiter, Neptune, Uranus, Pluto;
    bool SunShading, MoonShading, SkyNoise;
    std::int32_t StarsMagnitude;  // as stored; may lie outside 0-20
    bool Stars, Constellations, LatitudeGridlines, LongitudeGridlines;
    std::int32_t MapOffset;  // hours as stored; may lie outside 0-23, see MapOffsetHours()
    bool StarChart, FavoriteStations;
};

// The choice of lunar theory for every Moon figure the program shows or
// uses: the program's own (false) or libnova's full series of date
// (astro/precise_moon.h). Saved in the group EPHEMERIS (model/ephemeris_settings.h).
struct EphemerisRecord {
    bool PreciseMoon;
};

// The most stations the DX station list holds.
constexpr int DxStationCapacity = 1000;

// The per-user data folder, ending in a slash, and the settings file name.
// A home folder whose name is not valid UTF-8 is used as it is: its bytes
// are AppDataDirBytes(), and AppDataDir() then names it through an open
// descriptor (/proc/self/fd/N/...), so QFile::encodeName(AppDataDir() + name)
// still reaches the file. AppDataPath(name) is AppDataDirBytes() + name.
QString AppDataDir();
QByteArray AppDataDirBytes();
QByteArray AppDataPath(const char* name);
extern const char* const SettingsFile;
// The settings file itself: AppDataDir() + SettingsFile, and the same file
// by its own bytes (AppDataPath(SettingsFile)). Every group of the
// program's settings is read from and saved to it.
QString SettingsFilePath();
QByteArray SettingsFileBytes();

// CopyField (stations/station_record.h) for text held in a QByteArray.
void CopyField(char* field, int capacity, const QByteArray& text);

// The text a station field holds (up to its zero or capacity bytes), as the
// dialogs, tables and panels show it: UTF-8, or Latin-1 when the bytes are
// not valid UTF-8 (fields saved by earlier builds, lists from old editors).
// Typed text goes back into a field as toUtf8().
QString StationText(const char* field, int capacity);

// Settings file routines; all return 0. fileName is inside AppDataDir().
int LoadHomeData(const char* fileName, HomeRecord& home);
int SaveHomeData(const char* fileName, const HomeRecord& home);
int LoadOverlaySettings(const char* fileName, OverlayRecord& overlays);
int SaveOverlaySettings(const char* fileName, const OverlayRecord& overlays);
