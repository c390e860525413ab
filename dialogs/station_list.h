#pragma once
// The station list line format shared by the band lists, the favourites and
// the DX station list, and the reader that walks such a file. Plain C++ with
// no Qt, so the fuzzer builds it on its own.
//
// A list file is read in pieces of at most 255 characters (a line feed ends a
// piece early; CR LF reads as one line feed). Each piece is a line. A piece
// that starts with "/" or with a zero byte is a comment. Every other piece is
// one station: comma-separated fields, of which field 1 is the call sign (or
// prefix), field 2 the grid, fields 3 to 6 are skipped and field 7 is the
// location. A field 1 of exactly "ZZZZZZ" ends the list.
//
// Widths: a field takes at most 12, 8 and 64 characters from the line (the
// next character then starts the following field), but the records hold 11,
// 7 and 63 characters plus the terminating zero. A field that fills its whole
// width keeps its first 11, 7 or 63 characters; the last one is dropped, so
// where each field starts never depends on the size of the record.

#include "platform/text_file.h"

namespace stationlist {

constexpr int PieceBytes = 256;  // 255 characters and the terminating zero
constexpr int CallsignWidth = 12;
constexpr int GridWidth = 8;
constexpr int LocationWidth = 64;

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

// The fields of any record with Callsign, Grid and Location arrays.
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
    // False when path cannot be opened or is not a regular file.
    bool Open(const char* path);
    // Reads pieces until the next station and parses it into out. False (and
    // the file closed) at the end marker or the end of the file.
    bool Next(const Fields& out);
    void Close() { File.Close(); }
    bool IsOpen() const { return File.IsOpen(); }

    // A list holds at most 1000 stations on lines of at most 255 characters;
    // a file past this size is not a station list, and reading it to the end
    // would stall the map, which reads the favourites on every rebuild.
    static constexpr long long MaxFileBytes = 4LL * 1024 * 1024;

private:
    platform::TextFile File;
    long long BytesRead = 0;
};

}  // namespace stationlist
