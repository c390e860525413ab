// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station control's settings, kept in the settings file's [CONTROL] group.

#include <QString>

// f is the home frequency; a Doppler figure is positive while the path
// shortens, and a signal sent on F arrives on F + Doppler. Dh and Dd are the
// home and DX echo Dopplers, Dm = (Dh + Dd) / 2 the mutual one (home uplink
// plus DX downlink, or the reverse). The numbers are the settings file's and
// the order of the dialog's list.
enum class DopplerCorrection {
    None = 0,  // the radio is not tuned
    Echo = 1,  // own echo: receive f + Dh, transmit f
    Dx = 2,  // DX (mutual): receive f + Dm, transmit f
    Moon = 3,  // constant on the Moon: transmit f - Dh/2, receive f + Dh/2
    Full = 4,  // full to the DX: transmit f - Dm (the DX hears f), receive f + Dm
    OnDxEcho = 5  // a DX on own echo (it hears f + Dd): transmit f + Dd - Dm, receive f + Dm
};

struct ControlSettings {
    bool RotatorEnabled = false;
    QString RotatorHost = QStringLiteral("127.0.0.1");
    int RotatorPort = 4533;  // rotctld's own default
    double RotatorStep = 1.0;  // degrees: the least change that moves the rotator
    double RotatorMinElevation = 0.0;  // degrees: below it the rotator parks
    double RotatorMaxElevation = 90.0;  // degrees: the highest elevation ever sent
    // The rotator's own azimuth range, degrees on its scale (its zero is
    // RotatorAzimuthOffset): 0..360, -180..180, or wider than 360 where it
    // overlaps (0..450).
    double RotatorMinAzimuth = 0.0;
    double RotatorMaxAzimuth = 360.0;
    double RotatorAzimuthOffset = 0.0;  // degrees: the true azimuth of the rotator's zero
    double ParkAzimuth = 0.0;  // degrees
    double ParkElevation = 90.0;  // degrees: a dish stowed facing the zenith
    bool RadioEnabled = false;
    QString RadioHost = QStringLiteral("127.0.0.1");
    int RadioPort = 4532;  // rigctld's own default
    DopplerCorrection DopplerMode = DopplerCorrection::None;
    double DopplerStep = 10.0;  // Hz
    bool Tracking = false;
};

// The ranges the dialog accepts and the loader keeps; a value outside its
// range (a hand-edited file) reads as the default; a host or port that is
// not valid is kept as it stands (a port as 0), for AddressProblem to refuse.
namespace ControlLimits {
constexpr int PortMin = 1, PortMax = 65535;
constexpr double RotatorStepMin = 0.1, RotatorStepMax = 45.0;
constexpr double MinElevationMin = -10.0, MinElevationMax = 90.0;
constexpr double MaxElevationMin = 1.0, MaxElevationMax = 90.0;
// The azimuth range spans at least a full turn and at most two.
constexpr double AzimuthRangeMin = -360.0, AzimuthRangeMax = 720.0;
constexpr double AzimuthSpanMin = 360.0, AzimuthSpanMax = 720.0;
constexpr double AzimuthOffsetMin = -180.0, AzimuthOffsetMax = 180.0;
constexpr double ParkAzimuthMin = 0.0, ParkAzimuthMax = 360.0;  // 360 itself refused
constexpr double ParkElevationMin = 0.0, ParkElevationMax = 90.0;
constexpr int DopplerModeMin = 0, DopplerModeMax = 5;  // DopplerCorrection's numbers
constexpr double DopplerStepMin = 1.0, DopplerStepMax = 10000.0;
constexpr int HostMaxChars = 253;  // the longest DNS name
}  // namespace ControlLimits

// The mode a number from the settings file or the dialog's list stands for;
// a number outside DopplerModeMin..DopplerModeMax reads as the default.
DopplerCorrection DopplerModeFromInt(int value);
constexpr int DopplerModeToInt(DopplerCorrection mode)
{
    return static_cast<int>(mode);
}

// A host name or address the program will connect to: non-empty, at most
// HostMaxChars, letters, digits, '.', '-', ':' (IPv6) and '_' only.
bool ValidHost(const QString& host);

// Why the settings cannot work together, for the dialog and the status:
// empty when they can. The limits one by one are the ranges above; together
// the azimuth range must span AzimuthSpanMin..AzimuthSpanMax, the lowest
// elevation lie below the highest, and the park elevation within the limits.
QString RotatorRangeProblem(const ControlSettings& settings);

// Why the daemon at host:port cannot be reached as set ("" when it can): a
// host or port the settings file holds but no daemon can have is refused,
// never replaced by the defaults. which: "rotator" or "radio".
QString AddressProblem(const char* which, const QString& host, int port);

// Reads and writes only the [CONTROL] group of the INI file at path; a save
// writes only the keys this run changed, and other groups are left as they are.
ControlSettings LoadControlSettings(const QString& path);
void SaveControlSettings(const QString& path, const ControlSettings& settings);
