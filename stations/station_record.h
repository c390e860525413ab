// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One station of a list (or the DX station): three fixed text fields and the
// position. Plain C++ with no Qt, so the list reader and the fuzzer use the
// program's own record.

// Field widths in bytes, the terminating zero included.
constexpr int CallsignBytes = 12;
constexpr int GridBytes = 8;
constexpr int LocationBytes = 64;

// One station: the DX station, and one entry of a station list file.
struct StationRecord {
    char Callsign[CallsignBytes];
    char Grid[GridBytes];
    char Location[LocationBytes];
    double Latitude;  // degrees, north positive
    double Longitude;  // degrees, east positive
};

// Copies text into a fixed field of `capacity` bytes, keeping at most
// capacity - 1 bytes; UTF-8 text is cut before the character that does not
// fit whole. Always zero-terminated, never written past the field. A null
// field or a capacity of 0 or less writes nothing; a null text empties it.
void CopyField(char* field, int capacity, const char* text);
