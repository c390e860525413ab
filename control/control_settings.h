// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station control's settings, kept in the settings file's [CONTROL] group.

#include <QString>

struct ControlSettings {
    bool RotatorEnabled = false;
    QString RotatorHost = QStringLiteral("127.0.0.1");
    int RotatorPort = 4533;              // rotctld's own default
    double RotatorStep = 1.0;            // degrees: the least change that moves the rotator
    double RotatorMinElevation = 0.0;    // degrees: below it the rotator parks
    double ParkAzimuth = 0.0;            // degrees
    double ParkElevation = 90.0;         // degrees: a dish stowed facing the zenith
    bool RadioEnabled = false;
    QString RadioHost = QStringLiteral("127.0.0.1");
    int RadioPort = 4532;                // rigctld's own default
    int DopplerMode = 0;                 // see DopplerModes
    double DopplerStep = 10.0;           // Hz
    bool Tracking = false;
};

enum DopplerModes {
    DopplerNone = 0,  // the radio is not tuned
    DopplerEcho = 1,  // home frequency plus the home echo Doppler: hear one's own echoes
    DopplerDx = 2     // home frequency plus the mutual Doppler: hear the DX on the home frequency
};

// The ranges the dialog accepts and the loader keeps; a value outside its
// range (a hand-edited file) reads as the default.
namespace ControlLimits {
constexpr int PortMin = 1, PortMax = 65535;
constexpr double RotatorStepMin = 0.1, RotatorStepMax = 45.0;
constexpr double MinElevationMin = -10.0, MinElevationMax = 90.0;
constexpr double ParkAzimuthMin = 0.0, ParkAzimuthMax = 360.0;  // 360 itself refused
constexpr double ParkElevationMin = 0.0, ParkElevationMax = 90.0;
constexpr int DopplerModeMin = 0, DopplerModeMax = 2;
constexpr double DopplerStepMin = 1.0, DopplerStepMax = 10000.0;
constexpr int HostMaxChars = 253;  // the longest DNS name
}  // namespace ControlLimits

// A host name or address the program will connect to: non-empty, at most
// HostMaxChars, letters, digits, '.', '-', ':' (IPv6) and '_' only.
bool ValidHost(const QString& host);

// Reads and writes only the [CONTROL] group of the INI file at path; a save
// writes only the keys this run changed, and other groups are left as they are.
ControlSettings LoadControlSettings(const QString& path);
void SaveControlSettings(const QString& path, const ControlSettings& settings);
