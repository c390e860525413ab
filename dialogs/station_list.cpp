#include "dialogs/station_list.h"

#include <cstring>

namespace stationlist {

namespace {

// Takes one field starting at *pos: at most width characters, stopping after
// a comma (consumed, not kept) or at the end of the text (not consumed, so
// every later field reads empty). With stopAtLineFeed a line feed also ends
// the field without being kept. Keeps the first bytes - 1 characters.
void TakeField(const char* text, int end, int* pos, int width, bool stopAtLineFeed, char* field,
               int bytes)
{
    std::memset(field, 0, static_cast<size_t>(bytes));
    int taken = 0;
    while (taken < width && *pos < end) {
        const char c = text[*pos];
        if (stopAtLineFeed && c == '\n')
            return;
        ++*pos;
        if (c == ',')
            return;
        if (taken < bytes - 1)
            field[taken] = c;
        ++taken;
    }
}

}  // namespace

Line ParseLine(const char* text, int length, const Fields& out)
{
    if (!text || length <= 0)
        return Line::Comment;
    const int end = static_cast<int>(strnlen(text, static_cast<size_t>(length)));
    if (end == 0 || text[0] == '/')
        return Line::Comment;

    int pos = 0;
    TakeField(text, end, &pos, CallsignWidth, false, out.Callsign, out.CallsignBytes);
    if (std::strcmp(out.Callsign, "ZZZZZZ") == 0) {
        std::memset(out.Callsign, 0, static_cast<size_t>(out.CallsignBytes));
        std::memset(out.Grid, 0, static_cast<size_t>(out.GridBytes));
        std::memset(out.Location, 0, static_cast<size_t>(out.LocationBytes));
        return Line::EndMarker;
    }
    TakeField(text, end, &pos, GridWidth, false, out.Grid, out.GridBytes);
    for (int skipped = 0; skipped < 4 && pos < end; ++skipped) {
        const void* comma = std::memchr(text + pos, ',', static_cast<size_t>(end - pos));
        pos = comma ? static_cast<int>(static_cast<const char*>(comma) - text) + 1 : end;
    }
    TakeField(text, end, &pos, LocationWidth, true, out.Location, out.LocationBytes);
    return Line::Station;
}

bool Reader::Open(const char* path)
{
    BytesRead = 0;
    return File.Open(path);
}

bool Reader::Next(const Fields& out)
{
    char piece[PieceBytes];
    int length = 0;
    while (File.IsOpen()) {
        if (BytesRead >= MaxFileBytes || !File.ReadLine(piece, PieceBytes, &length))
            break;
        BytesRead += length;
        switch (ParseLine(piece, length, out)) {
        case Line::Comment:
            continue;
        case Line::Station:
            return true;
        case Line::EndMarker:
            File.Close();
            return false;
        }
    }
    File.Close();
    return false;
}

}  // namespace stationlist
