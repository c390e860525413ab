// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The station list line format shared by the band lists, the favourites and
// the DX station list, and the reader that walks such a file. Plain C++ with
// no Qt, so the fuzzer builds it on its own.
//
// A list file is read line by line (CR LF, LF and a lone CR each read as one
// line feed), each line as its first piece of at most 255 characters: the
// rest of a longer line is dropped, so it is still one station (its first
// fields), never several. A UTF-8 byte-order mark at the start of the file is
// dropped. A line that starts with "/" or with a zero byte is a comment.
// Every other line is one station: comma-separated fields, of which field 1 is the call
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

#include <string>

#include "platform/text_file.h"
#include "stations/station_record.h"

namespace stationlist {

constexpr int PieceBytes = 256;  // 255 characters and the terminating zero
constexpr int PieceCharacters = PieceBytes - 1;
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
// out untouched. cut tells that the piece is the start of a longer line, so
// its last character may be cut in two; a whole line's last letter is kept
// whatever it is.
Line ParseLine(const char* text, int length, const Fields& out, bool cut = false);

// Walks one list file. The file is closed as soon as the end marker or the
// end of the file is reached, by Close() and by the destructor, so a caller
// that stops early at its entry limit never leaks a handle.
class Reader {
public:
    // False when path is missing, cannot be opened or is not a regular file
    // (nothing is opened then, so a named pipe never blocks); Kind() tells
    // which.
    bool Open(const char* path);
    // Reads lines until the next station and parses it into out. False (and
    // the file closed) at the end marker, the end of the file or MaxFileBytes.
    bool Next(const Fields& out);
    void Close() { File.Close(); }
    bool IsOpen() const { return File.IsOpen(); }
    // What the last Open found: Missing tells "no such list" from a list that
    // is there but holds no station (Regular).
    platform::FileKind Kind() const { return File.Kind(); }
    // Stations so far whose line was longer than a piece (and was cut).
    int CutLines() const { return Cut; }
    // The file went on past MaxFileBytes, where reading stopped.
    bool Unfinished() const { return StoppedAtLimit; }

    // The largest list (the planner's 10,000 stations) on lines of at most
    // 255 characters; a file past this size is not a station list, and
    // reading it to the end would stall the window that reads it.
    static constexpr long long MaxFileBytes = 4LL * 1024 * 1024;

private:
    platform::TextFile File;
    long long BytesRead = 0;
    int Cut = 0;
    bool StoppedAtLimit = false;
};

// What a reading of a whole list found, for telling the user what was left out.
struct ListTally {
    int Kept = 0;  // stations read into the records
    int Stations = 0;  // stations the file lists up to its end marker, kept or not
    int CutLines = 0;  // kept stations whose line was longer than a piece
    bool Unfinished = false;  // the file goes on past MaxFileBytes: Stations counts what was read
};

// Reads the list file at path into stations[0 .. capacity): the whole array
// zeroed, then one record per station in file order until the end marker,
// the end of the file or capacity stations. Latitude and Longitude stay 0
// (a grid's position is its reader's business). Returns the number of
// stations, or -1 with nothing written when the file cannot be opened
// (Reader::Open's rules). With a tally the rest of the file is read too, to
// count the stations left out.
int ReadStations(const char* path, StationRecord* stations, int capacity, ListTally* tally = nullptr);

// What the user is told of a list reading that left anything out, or an
// empty text: "500 of 2,317 stations shown, 1,817 left out; the list holds at
// most 500." (shown and holder name the reader: "shown", "the list holds"),
// then how many lines were cut ("3 lines over 255 characters: the rest of
// each left out.").
std::string LeftOutText(const ListTally& tally, int capacity, const char* shown, const char* holder);

// A count as the texts show it: 2317 as "2,317".
std::string Grouped(long long n);

}  // namespace stationlist
