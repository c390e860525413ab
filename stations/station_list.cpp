// SPDX-License-Identifier: GPL-3.0-or-later
#include "stations/station_list.h"

#include <cstring>
#include <string>

#include "platform/utf8.h"

namespace stationlist {

namespace {

// Takes one field starting at *pos up to a comma (consumed, not kept), a line
// feed (not consumed, so every later field reads empty) or the end of the
// text. Keeps the whole characters that fit in bytes - 1. Returns how the
// field ended.
enum class Ending { Comma, LineFeed, End };

// With "AB,JO62" and *pos at 0 the field gets "AB", *pos becomes 3 and the result is Comma; the
// next call gets "JO62", leaves *pos at 7 and returns End. A call that starts at the end or on a
// line feed copies nothing and leaves *pos alone, so a caller may go on asking for fields a short
// line lacks.
Ending TakeField(const char* text, int end, int* pos, char* field, int bytes)
{
    // Zeroing the whole field also terminates it, since at most bytes - 1 bytes are copied below.
    // This needs bytes to be at least 1.
    std::memset(field, 0, static_cast<size_t>(bytes));
    const int start = *pos;
    Ending ending = Ending::End;
    int stop = start;
    while (stop < end) {
        if (text[stop] == ',') {
            ending = Ending::Comma;
            break;
        }
        if (text[stop] == '\n') {
            ending = Ending::LineFeed;
            break;
        }
        ++stop;
    }
    // The width limits only what is copied. The comma was searched for over the full field above,
    // so *pos moves past the whole field even when its text is shortened.
    const size_t kept =
        platform::Utf8Prefix(text + start, static_cast<size_t>(stop - start), static_cast<size_t>(bytes - 1));
    std::memcpy(field, text + start, kept);
    *pos = ending == Ending::Comma ? stop + 1 : stop;
    return ending;
}

Line ParseUtf8(const char* text, int end, const Fields& out)
{
    int pos = 0;
    const Ending first = TakeField(text, end, &pos, out.Callsign, out.CallsignBytes);
    // "ZZZZZZ" and its line end is a station called ZZZZZZ, not the marker.
    if (first != Ending::LineFeed && std::strcmp(out.Callsign, "ZZZZZZ") == 0) {
        // The marker's own text is already in Callsign, and Grid and Location have not been
        // written yet, so a record used before would still hold its old texts there.
        std::memset(out.Callsign, 0, static_cast<size_t>(out.CallsignBytes));
        std::memset(out.Grid, 0, static_cast<size_t>(out.GridBytes));
        std::memset(out.Location, 0, static_cast<size_t>(out.LocationBytes));
        return Line::EndMarker;
    }
    TakeField(text, end, &pos, out.Grid, out.GridBytes);
    // Steps over fields 3 to 6. In "A,B,1,2,3,4,Town" pos goes from 4 to 6, 8, 10 and 12, where
    // Town begins. A line that ends earlier leaves pos at its end, and Location is then read as
    // empty.
    for (int skipped = 0; skipped < 4 && pos < end && text[pos] != '\n'; ++skipped) {
        int next = pos;
        while (next < end && text[next] != ',' && text[next] != '\n')
            ++next;
        pos = (next < end && text[next] == ',') ? next + 1 : next;
    }
    TakeField(text, end, &pos, out.Location, out.LocationBytes);
    return Line::Station;
}

}  // namespace

Line ParseLine(const char* text, int length, const Fields& out, bool cut)
{
    if (!text || length <= 0)
        return Line::Comment;
    // The search for a zero byte is bounded by length, so the text need not be terminated.
    const int end = static_cast<int>(strnlen(text, static_cast<size_t>(length)));
    if (end == 0 || text[0] == '/')
        return Line::Comment;
    if (platform::IsValidUtf8(text, static_cast<size_t>(end)))
        return ParseUtf8(text, end, out);
    // A line longer than a piece may be cut inside a character: such a piece
    // is still UTF-8, and the cut character goes with the rest of the line.
    for (int back = 1; cut && back <= 3 && back < end; ++back) {
        const unsigned lead = static_cast<unsigned char>(text[end - back]);
        // The length the character should have by its first byte, or 0 for a byte that cannot
        // start one, in which case the loop looks one byte further back. For a piece ending in e2
        // 82, back 1 finds 82 and gives 0; back 2 finds e2 and gives 3, more than the 2 bytes
        // present, so both are dropped.
        const int needed = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
        if (needed > back && lead <= 0xf4 && platform::IsValidUtf8(text, static_cast<size_t>(end - back))) {
            bool continuations = true;
            for (int k = end - back + 1; k < end; ++k)
                continuations = continuations && (static_cast<unsigned char>(text[k]) & 0xc0) == 0x80;
            if (continuations)
                return ParseUtf8(text, end - back, out);
        }
        // A first byte has been found and does not explain the invalid text as a cut character;
        // bytes before it belong to other characters, so the piece is treated as Latin-1.
        if (needed)
            break;
    }
    // The converted text can be longer than the piece, so its own size is passed on. The fields
    // receive copies, so utf8 may go when this returns.
    const std::string utf8 = platform::Latin1ToUtf8(text, static_cast<size_t>(end));
    return ParseUtf8(utf8.data(), static_cast<int>(utf8.size()), out);
}

bool Reader::Open(const char* path)
{
    // The counters start again with each Open, so one Reader can walk several files in turn.
    BytesRead = 0;
    Cut = 0;
    StoppedAtLimit = false;
    return File.Open(path);
}

bool Reader::Next(const Fields& out)
{
    static const char ByteOrderMark[] = "\xef\xbb\xbf";
    char piece[PieceBytes];
    int length = 0;
    while (File.IsOpen()) {
        if (BytesRead >= MaxFileBytes) {
            // At the limit one more line is tried, only to learn whether the file goes on. It is
            // not parsed, and a file that ends exactly here does not count as unfinished.
            StoppedAtLimit = File.ReadLine(piece, PieceBytes, &length) != nullptr;
            break;
        }
        if (!File.ReadLine(piece, PieceBytes, &length))
            break;
        // Worked out before the byte-order mark is removed, because that shortens length and a
        // full piece would no longer look full.
        const bool full = length == PieceCharacters && piece[length - 1] != '\n';
        const char* text = piece;
        if (BytesRead == 0 && length >= 3 && std::memcmp(piece, ByteOrderMark, 3) == 0) {
            text += 3;
            length -= 3;
        }
        // Adds the 3 bytes of a dropped mark back in, so the limit counts what was read and not
        // what was parsed.
        BytesRead += length + (text - piece);
        // A line longer than the piece: the rest of it goes, line end and all.
        bool cut = false;
        if (full) {
            // The skip gets only what remains of the limit, so one endless line cannot take the
            // reader far past it. A rest of 0 means nothing was lost, and the line is not counted
            // as cut.
            const long long rest = File.SkipLine(MaxFileBytes - BytesRead);
            cut = rest > 0;
            BytesRead += rest + 1;
        }
        switch (ParseLine(text, length, out, cut)) {
        // This continues the while loop, so comments are passed over until a station, the marker
        // or the end turns up.
        case Line::Comment: continue;
        case Line::Station: Cut += cut ? 1 : 0; return true;
        case Line::EndMarker: File.Close(); return false;
        }
    }
    File.Close();
    return false;
}

int ReadStations(const char* path, StationRecord* stations, int capacity, ListTally* tally)
{
    Reader reader;
    if (!reader.Open(path))
        return -1;
    std::memset(stations, 0, sizeof *stations * static_cast<size_t>(capacity > 0 ? capacity : 0));
    int count = 0;
    // The count is tested first, so no record past the array is touched and no station is read
    // that has no place to go.
    while (count < capacity && reader.Next(FieldsOf(stations[count])))
        ++count;
    if (tally) {
        tally->Kept = count;
        // Taken before the rest of the list is counted, since the reader's count goes on growing
        // with lines that were not kept.
        tally->CutLines = reader.CutLines();
        int listed = count;
        StationRecord scratch{};
        // If the end marker or the end of the file was already met, the reader has closed the file
        // and this loop ends at once.
        while (reader.Next(FieldsOf(scratch)))
            ++listed;
        tally->Stations = listed;
        tally->Unfinished = reader.Unfinished();
    }
    reader.Close();
    return count;
}

std::string Grouped(long long n)
{
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Works from the right, so the positions still to come do not shift: 1234567 becomes 1234,567
    // at 4 and 1,234,567 at 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), 1, ',');
    return n < 0 ? "-" + digits : digits;
}

// Builds up to three independent sentences, each putting a space before itself only when text came
// before. When reading stopped at the size limit the total is a lower bound, so the first one says
// "at least" and "the rest" instead of an exact difference.
std::string LeftOutText(const ListTally& tally, int capacity, const char* shown, const char* holder)
{
    std::string text;
    if (tally.Stations > tally.Kept)
        text = Grouped(tally.Kept) + " of " + (tally.Unfinished ? "at least " : "") + Grouped(tally.Stations)
            + " stations " + shown + ", "
            + (tally.Unfinished ? std::string("the rest") : Grouped(tally.Stations - tally.Kept)) + " left out; "
            + holder + " at most " + Grouped(capacity) + ".";
    if (tally.Unfinished)
        text += std::string(text.empty() ? "" : " ") + "Only the first " + Grouped(Reader::MaxFileBytes >> 20)
            + " MiB of the file are read.";
    if (tally.CutLines > 0)
        text += std::string(text.empty() ? "" : " ") + Grouped(tally.CutLines)
            + (tally.CutLines == 1 ? " line" : " lines") + " over " + std::to_string(PieceCharacters)
            + " characters: the rest of " + (tally.CutLines == 1 ? "it" : "each") + " left out.";
    return text;
}

}  // namespace stationlist
