/*
 * Keeps the station, overlay and time-offset globals, and moves the home station and the overlay
 * switches between their records and INI files under the user's home directory. Loading clears the
 * record and then fills it, with a default for each missing key; saving writes the same keys back
 * and syncs the file. Text sits in fixed-size byte fields, which CopyField fills and StationText
 * reads. Simulated time is the system clock plus TimeOffset, so changing that one number moves it.
 */
#include "app/records.h"

#include <cmath>
#include <cstring>

#include <QDir>
#include <QSettings>

#include "astro/ephemeris_cache.h"
#include "platform/time64.h"

HomeRecord HomeData;
StationRecord DxData;
OverlayRecord OverlaySettings;
EphemerisRecord EphemerisSettings;
// Seconds added to the system clock by SimulatedTime: 0 is real time, a negative value the past.
std::int32_t TimeOffset = 0;
int HomeValid = 0;
int DxValid = 0;

SourceTable HomeSources;
SourceTable DxSources;

int PanelElapsedMs = 0;
int HoverElapsedMs = 0;
int PlayElapsedMs = 0;
int OverlayElapsedMs = 60000;
bool FirstTick = true;
bool FullUpdateRequest = true;
int HomeSourceVisible = 0;
int DxSourceVisible = 0;

int TimeConfigMonth = 1;
int TimeConfigDay = 1;
int TimeConfigYear = 2000;
int TimeConfigHours = 0;
int TimeConfigMinutes = 0;
int TimeConfigSeconds = 0;

StationRecord DxStations[DxStationCapacity];
std::int32_t DxStationCount = 0;

const char* const SettingsFile = "Halvorin.ini";

// The cache is built at the first call and then shared. The PreciseMoon setting is passed on at
// every call, so a changed setting reaches the cache the next time it is asked for.
EphemerisCache& Ephemerides()
{
    static EphemerisCache cache;
    cache.SetPreciseMoon(EphemerisSettings.PreciseMoon);
    return cache;
}

// LoadHomeData stores TrackingSource without a range check, so the check is made here: -1 or
// SourceCount itself gives Moon. Use this rather than the field when indexing a table by source.
int TrackedSource()
{
    const int s = HomeData.TrackingSource;
    return (s >= 0 && s < SourceCount) ? s : Moon;
}

QString AppDataDir()
{
    // The closing slash is needed: SettingsPath appends the file name directly.
    return QDir::homePath() + "/AppData/Roaming/Halvorin/";
}

// The field ends up zero-terminated, with text cut to capacity - 1 bytes: "JJ00aabb" into 7 bytes
// leaves "JJ00aa". A null text leaves the field empty.
void CopyField(char* field, int capacity, const char* text)
{
    if (!field || capacity <= 0)
        return;
    // Clearing the whole field supplies the terminator and removes the tail of a longer old text.
    // It comes before the copy, so text must not point into field.
    std::memset(field, 0, static_cast<size_t>(capacity));
    if (!text)
        return;
    const size_t n = strnlen(text, static_cast<size_t>(capacity - 1));
    std::memcpy(field, text, n);
}

void CopyField(char* field, int capacity, const QByteArray& text)
{
    // The copy goes by the terminator, not the array's size, so a zero byte inside the text ends
    // it.
    CopyField(field, capacity, text.constData());
}

std::int64_t SimulatedTime()
{
    return _time64(nullptr) + TimeOffset;
}

struct tm SimulatedUtc()
{
    const __time64_t t = SimulatedTime();
    struct tm utc {};
    // The result points to a buffer that later time calls may overwrite, hence the copy. If the
    // time cannot be converted, the date becomes 1 January 1970: years count from 1900, the month
    // is already 0, and the day must be set because days start at 1.
    if (const struct tm* p = _gmtime64(&t))
        utc = *p;
    else
        utc.tm_year = 70, utc.tm_mday = 1;
    return utc;
}

namespace {

QString SettingsPath(const char* fileName)
{
    return AppDataDir() + QString::fromLatin1(fileName);
}

// A number that does not parse reads as 0; so do "nan", "inf" and values
// beyond a double's range, which would otherwise reach every figure.
double ReadDouble(QSettings& s, const char* key, const char* fallback)
{
    bool ok = false;
    const double v = s.value(key, fallback).toString().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

bool ReadBool(QSettings& s, const char* key, const char* fallback)
{
    // Text counts as false only when it is empty, "0" or "false" in any case; "no" and "off" read
    // as true.
    return s.value(key, fallback).toBool();
}

}  // namespace

// Fields hold Latin-1 bytes (the dialogs store typed text that way); written
// as text, never as a byte array, so the file stays plain INI.
QString StationText(const char* field, int capacity)
{
    // The length is bounded by capacity, so a field without a terminator is not read past its end.
    return QString::fromLatin1(field, static_cast<int>(strnlen(field, static_cast<size_t>(capacity))));
}

// A missing file is no error: the record then holds the defaults given below.
int LoadHomeData(const char* fileName, HomeRecord& home)
{
    QSettings s(SettingsPath(fileName), QSettings::IniFormat);
    // Clearing by bytes requires HomeRecord to stay a plain struct, without members such as
    // QString.
    std::memset(&home, 0, sizeof home);
    s.beginGroup("HOME_DATA");
    // Latin-1 both ways, as the fields hold it: the value's own bytes would be
    // UTF-8 and grow a non-ASCII letter at every save.
    const QByteArray callsign = s.value("Callsign", "").toString().toLatin1();
    const QByteArray grid = s.value("Grid", "JJ00aa").toString().toLatin1();
    const QByteArray location = s.value("Location", "Ocean").toString().toLatin1();
    // A position off the globe (a hand edit such as 1e300) reads as missing,
    // as a non-number does: every figure and panel would show it.
    const double readLatitude = ReadDouble(s, "Latitude", "");
    const double readLongitude = ReadDouble(s, "Longitude", "");
    // Each coordinate is checked on its own: latitude 91 becomes 0 while a valid longitude beside
    // it is kept. The limits themselves, 90 and 180, are accepted.
    const double latitude = std::fabs(readLatitude) <= 90.0 ? readLatitude : 0.0;
    const double longitude = std::fabs(readLongitude) <= 180.0 ? readLongitude : 0.0;
    const double frequency = ReadDouble(s, "Frequency", "1296.0");
    const int tracking = s.value("TrackingSource", "0").toString().toInt();
    s.endGroup();
    CopyField(home.Callsign, CallsignBytes, callsign);
    CopyField(home.Grid, GridBytes, grid);
    CopyField(home.Location, LocationBytes, location);
    home.Latitude = latitude;
    home.Longitude = longitude;
    home.Frequency = frequency;
    home.TrackingSource = tracking;
    return 0;
}

// Group and key names must match those in LoadHomeData, or a saved value comes back as its
// default.
int SaveHomeData(const char* fileName, const HomeRecord& home)
{
    QSettings s(SettingsPath(fileName), QSettings::IniFormat);
    s.beginGroup("HOME_DATA");
    s.setValue("Callsign", StationText(home.Callsign, CallsignBytes));
    s.setValue("Grid", StationText(home.Grid, GridBytes));
    s.setValue("Location", StationText(home.Location, LocationBytes));
    s.setValue("TrackingSource", home.TrackingSource);
    s.setValue("Latitude", home.Latitude);
    s.setValue("Longitude", home.Longitude);
    s.setValue("Frequency", home.Frequency);
    s.endGroup();
    s.sync();
    return 0;
}

// A switch missing from the file starts on, except SunShading, Constellations and StarChart. A new
// switch needs the same key here and in SaveOverlaySettings, or its saved state is lost.
int LoadOverlaySettings(const char* fileName, OverlayRecord& o)
{
    QSettings s(SettingsPath(fileName), QSettings::IniFormat);
    std::memset(&o, 0, sizeof o);
    s.beginGroup("OVERLAYS");
    o.Sun = ReadBool(s, "SunOverlay", "true");
    o.Moon = ReadBool(s, "MoonOverlay", "true");
    o.Mercury = ReadBool(s, "MercuryOverlay", "true");
    o.Venus = ReadBool(s, "VenusOverlay", "true");
    o.Mars = ReadBool(s, "MarsOverlay", "true");
    o.Saturn = ReadBool(s, "SaturnOverlay", "true");
    o.Jupiter = ReadBool(s, "JupiterOverlay", "true");
    o.Neptune = ReadBool(s, "NeptuneOverlay", "true");
    o.Uranus = ReadBool(s, "UranusOverlay", "true");
    o.Pluto = ReadBool(s, "PlutoOverlay", "true");
    o.SunShading = ReadBool(s, "SunShadingOverlay", "false");
    o.MoonShading = ReadBool(s, "MoonShadingOverlay", "true");
    o.SkyNoise = ReadBool(s, "SkyNoiseOverlay", "true");
    // The default 6 applies only to a missing key; text that is not an integer gives 0.
    o.StarsMagnitude = s.value("StarsMagnitude", "6").toString().toInt();
    o.Stars = ReadBool(s, "StarsOverlay", "true");
    o.Constellations = ReadBool(s, "ConstellationsOverlay", "false");
    o.LatitudeGridlines = ReadBool(s, "LatitudeGridlines", "true");
    o.LongitudeGridlines = ReadBool(s, "LongitudeGridlines", "true");
    o.MapOffset = s.value("MapOffset", "0").toString().toInt();
    o.StarChart = ReadBool(s, "StarChartOverlay", "false");
    o.FavoriteStations = ReadBool(s, "FavoriteStationsOverlay", "true");
    s.endGroup();
    return 0;
}

// Only keys in the OVERLAYS group are set, so other groups in the same file, such as HOME_DATA,
// keep their values.
int SaveOverlaySettings(const char* fileName, const OverlayRecord& o)
{
    QSettings s(SettingsPath(fileName), QSettings::IniFormat);
    s.beginGroup("OVERLAYS");
    s.setValue("SunOverlay", o.Sun);
    s.setValue("MoonOverlay", o.Moon);
    s.setValue("MercuryOverlay", o.Mercury);
    s.setValue("VenusOverlay", o.Venus);
    s.setValue("MarsOverlay", o.Mars);
    s.setValue("SaturnOverlay", o.Saturn);
    s.setValue("JupiterOverlay", o.Jupiter);
    s.setValue("NeptuneOverlay", o.Neptune);
    s.setValue("UranusOverlay", o.Uranus);
    s.setValue("PlutoOverlay", o.Pluto);
    s.setValue("SunShadingOverlay", o.SunShading);
    s.setValue("MoonShadingOverlay", o.MoonShading);
    s.setValue("SkyNoiseOverlay", o.SkyNoise);
    s.setValue("StarsMagnitude", o.StarsMagnitude);
    s.setValue("StarsOverlay", o.Stars);
    s.setValue("ConstellationsOverlay", o.Constellations);
    s.setValue("LatitudeGridlines", o.LatitudeGridlines);
    s.setValue("LongitudeGridlines", o.LongitudeGridlines);
    s.setValue("MapOffset", o.MapOffset);
    s.setValue("StarChartOverlay", o.StarChart);
    s.setValue("FavoriteStationsOverlay", o.FavoriteStations);
    s.endGroup();
    s.sync();
    return 0;
}
