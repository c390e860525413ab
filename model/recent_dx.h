// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The last DX stations set, newest first, kept in the settings file's own
// group "RECENT_DX" so that a restart can pick one back. The program still
// starts with no DX station: the list only offers them.
//
// Group layout: "Callsign1" and "Grid1" hold the newest station, up to
// "Callsign10" and "Grid10"; an empty or missing grid ends the list. Texts
// are UTF-8. Only this group's twenty keys are ever written.

#include <QByteArray>
#include <QString>
#include <QVector>

constexpr int RecentDxCapacity = 10;

struct RecentDxEntry {
    QString Callsign;  // may be empty
    QString Grid;  // never empty

    // The same station: call sign and grid alike, whatever their case.
    bool SameStation(const RecentDxEntry& other) const;
};

// An entry that can stand for a station: its grid gives a position
// (astro/locator.h's LocatorGivesPosition) and neither text holds a control
// character (NUL, line ends, tabs, Unicode's other controls and line or
// paragraph separators). Any other entry is neither kept, offered nor applied.
bool UsableRecentDx(const RecentDxEntry& entry);

// The list with `entry` on top: an earlier entry of the same station is
// dropped, and the list keeps its RecentDxCapacity newest. An entry that is
// not usable (no grid among others) leaves the list as it was.
QVector<RecentDxEntry> WithRecentDx(const QVector<RecentDxEntry>& list, const RecentDxEntry& entry);

// The menu text: "CALL GRID", or "GRID" alone without a call sign.
QString RecentDxText(const RecentDxEntry& entry);

// The group of the settings file at path. A missing file or group is an
// empty list; at most RecentDxCapacity entries are read, and an entry that is
// not usable (a hand-edited grid, a control character) is passed over.
// Only a regular file is read or written. A save writes just the keys of
// this group whose value this run changed; every other line stays byte for
// byte (see settings/settings_file.h).
QVector<RecentDxEntry> LoadRecentDx(const QByteArray& path);
void SaveRecentDx(const QByteArray& path, const QVector<RecentDxEntry>& list);

// The settings file in the data folder, by its own bytes.
QByteArray RecentDxPath();

class Model;

// Puts the DX station as state.DxData now holds it on top of state.RecentDx
// and saves the group. Every path that sets the DX station calls this once it
// is set. A grid that does not convert to a position is not kept.
void RecordDxStation(Model& state);
