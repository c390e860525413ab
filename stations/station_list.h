// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station list line format shared by the band lists, the favourites and
// the DX station list, and the reader that walks such a file. Plain C++ with
// no Qt, so the fuzzer builds it on its own.
//
// A list file is read in pieces of at most 255 characters (a line end ends a
// piece early; CR LF, LF and a lone CR each read as one line feed). A UTF-8
// byte-order mark at the start of the file is dropped. Each piece is a line.
// A piece that starts with "/" or with a zero byte is a comment. Every other
// piece is one station: comma-separated fields, of which field 1 is the call
// sign (or prefix), field 2 the grid, fields 3 to 6 are skipped and field 7 is
// the location. A field 1 of exactly "ZZZZZZ", followed by a comma or by the
// end of the file, ends the list.
//
// Texts: a piece that is valid UTF-8 is taken as it is (a character cut at
// the end of a full piece is left out); any other piece is Latin-1 (an older
// editor's file) and is turned into UTF-8 first, so the fields always hold
// UTF-8.
//
// Widths: a field runs to its comma or the line end, however long it is, so
// an over-long call sign or grid never moves the fields after it. The records
// hold 11, 7 and 63 bytes plus the terminating zero; a longer field keeps as
// many whole characters as fit. No field keeps a line end.

#include "platform/text_file.h"
#include "stations/station_record.h"

namespace stationlist {

constexpr int PieceBytes = 256;  // 255 characters and the terminating zero
constexpr int CallsignWidth = 12;
constexpr int GridWidth = 8;
constexpr int LocationWidth = 64;
// A band or favourites list shows (and the map marks) at most this many
// stations; the DX station list has a capacity of its own (model/records.h).
constexpr int FavoritesCapacity = 500;

// Where one station goes: three fixed fields of the given sizes in bytes
// (terminating zero included, each at least 1).
struct Fields {
    char* Callsign;
    int CallsignBytes;
    char* Grid;
    int GridBytes;
    char* Location;
    int LocationBytes;
};

// The fields of any record with Callsign, Grid and Location arrays (the
// program's StationRecord; the fuzzer's odd-sized ones go through Fields).
template <typename Record>
Fields FieldsOf(Record& record)
{
    return {record.Callsign, static_cast<int>(sizeof record.Callsign),
            record.Grid,     static_cast<int>(sizeof record.Grid),
            record.Location, static_cast<int>(sizeof record.Location)};
}

enum class Line { Comment, EndMarker, Station };

// Parses one piece: length bytes at text, ending early at a zero byte (the
// reader's "end of the text"); nothing past text + length is read. For a
// Station every field of out is rewritten (zero-filled, then the kept
// characters); for the end marker all three are left zero; a Comment leaves
// out untouched.
Line ParseLine(const char* text, int length, const Fields& out);

// Walks one list file. The file is closed as soon as the end marker or the
// end of the file is reached, by Close() and by the destructor, so a caller
// that stops early at its entry limit never leaks a handle.
class Reader {
public:
    // False when path is missing, cannot be opened or is not a regular file
    // (nothing is opened then, so a named pipe never blocks); Kind() tells
    // which.
    bool Open(const char* path);
    // Reads pieces until the next station and parses it into out. False (and
    // the file closed) at the end marker or the end of the file.
    bool Next(const Fields& out);
    void Close() { File.Close(); }
    bool IsOpen() const { return File.IsOpen(); }
    // What the last Open found: Missing tells "no such list" from a list that
    // is there but holds no station (Regular).
    platform::FileKind Kind() const { return File.Kind(); }

    // A list holds at most 1000 stations on lines of at most 255 characters;
    // a file past this size is not a station list, and reading it to the end
    // would stall the map, which reads the favourites on every rebuild.
    static constexpr long long MaxFileBytes = 4LL * 1024 * 1024;

private:
    platform::TextFile File;
    long long BytesRead = 0;
};

// Reads the list file at path into stations[0 .. capacity): the whole array
// zeroed, then one record per station in file order until the end marker,
// the end of the file or capacity stations. Latitude and Longitude stay 0
// (a grid's position is its reader's business). Returns the number of
// stations, or -1 with nothing written when the file cannot be opened
// (Reader::Open's rules).
int ReadStations(const char* path, StationRecord* stations, int capacity);

}  // namespace stationlist
