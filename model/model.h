// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's state: the stations, the sky figures computed for them, the
// preferences the map follows and the clock. main() makes one and hands it by
// reference to the main window, which hands it on to the map, the dialogs,
// the planner and the Moon Data window; nothing else holds program state.
// Everything here is read and written on the GUI thread.
//
// Conventions: latitudes north-positive and longitudes east-positive in
// degrees, frequencies in MHz, times UTC seconds since 1970.

#include <cstdint>
#include <ctime>
#include <memory>

#include "astro/ephemeris_cache.h"
#include "astro/sources.h"
#include "model/clock.h"
#include "model/recent_dx.h"
#include "model/records.h"
#include "model/rise_set_basis.h"
#include "model/station_edit.h"
#include "stations/station_record.h"

class Model {
public:
    Model();
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // The stations. HomeValid: a home grid is set; DxValid: a DX station is
    // chosen. The DX station is never saved.
    HomeRecord HomeData{};
    StationRecord DxData{};
    bool HomeValid = false;
    bool DxValid = false;

    // The station dialog's edit while one is open (model/station_edit.h):
    // the stations then hold its unconfirmed edits, which nothing is to
    // send to the station control.
    const StationEdit* OpenStationEdit = nullptr;
    bool StationsUnconfirmed() const { return OpenStationEdit && OpenStationEdit->Edited(); }

    // The preferences the map and the figures follow.
    OverlayRecord OverlaySettings{};
    EphemerisRecord EphemerisSettings{};

    // The DX stations chosen lately, newest first, as the settings file
    // holds them (loaded at start, kept in step with the file).
    QVector<RecentDxEntry> RecentDx;

    // Seconds added to the system clock; the clock moves it.
    std::int32_t TimeOffset = 0;
    Clock TimeClock{TimeOffset};

    // Every source as each station sees it, and whether the tracked source
    // stands above the horizon there, as the last panel step found.
    SourceTable HomeSources{};
    SourceTable DxSources{};
    int HomeSourceVisible = 0;
    int DxSourceVisible = 0;

    // How fresh the rise and set figures are: what the panels' times were
    // last worked out for, and whether the Moon's entries of the home and
    // the DX table were just computed in full for this moment (then its
    // rise and set need no second search).
    RiseSetBasis ShownRiseSet;
    bool HomeMoonFresh = false, DxMoonFresh = false;
    // The basis the stations and the tracked source stand for now.
    RiseSetBasis CurrentRiseSetBasis() const;
    bool RiseSetStale() const { return ShownRiseSet != CurrentRiseSetBasis(); }

    // The DX station list, filled by the DX station list dialog.
    StationRecord DxStations[DxStationCapacity]{};
    std::int32_t DxStationCount = 0;

    // The Moon and Sun positions that every observer at one instant shares,
    // carrying EphemerisSettings' choice of lunar theory.
    EphemerisCache& Ephemerides();

    // The tracked source: a TrackingSource outside 0-23 (possible only from a
    // hand-edited settings file) is kept as read but tracked as the Moon.
    SourceId TrackedSource() const;

    // The simulated time in whole seconds and its UTC breakdown (1970-01-01
    // for a moment that cannot be broken down).
    std::int64_t SimulatedTime() const { return TimeClock.Now(); }
    struct tm SimulatedUtc() const { return TimeClock.NowUtc(); }

private:
    EphemerisCache Cache;
};
