// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the station list line parser and the file reader.
// Every buffer is allocated at its exact size, so AddressSanitizer catches a
// single byte read or written past a piece or a field.

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "platform/utf8.h"
#include "stations/station_list.h"

namespace {

constexpr int Capacity = 500;

using Record = StationRecord;

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

void CheckField(const char* field, int bytes)
{
    const size_t n = strnlen(field, static_cast<size_t>(bytes));
    Check(n < static_cast<size_t>(bytes), "field not terminated inside its size");
    Check(std::memchr(field, ',', n) == nullptr, "comma inside a field");
    Check(std::memchr(field, '\n', n) == nullptr, "line feed inside a field");
    Check(platform::IsValidUtf8(field, n), "field not valid UTF-8");
}

// One piece straight into fields of any size from 1 byte up, as the first
// input byte chooses.
void ParsePiece(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const int small = 1 + data[0] % 16;
    const bool realSizes = (data[0] & 0x80) != 0;
    const int callBytes = realSizes ? CallsignBytes : small;
    const int gridBytes = realSizes ? GridBytes : 1 + (small * 7) % 16;
    const int locationBytes = realSizes ? LocationBytes : 1 + (small * 5) % 70;
    ++data;
    --size;
    const int length = static_cast<int>(size < 255 ? size : 255);
    std::unique_ptr<char[]> piece(new char[static_cast<size_t>(length) + 1]);
    std::memcpy(piece.get(), data, static_cast<size_t>(length));
    std::unique_ptr<char[]> call(new char[static_cast<size_t>(callBytes)]);
    std::unique_ptr<char[]> grid(new char[static_cast<size_t>(gridBytes)]);
    std::unique_ptr<char[]> location(new char[static_cast<size_t>(locationBytes)]);
    std::memset(call.get(), 'c', static_cast<size_t>(callBytes));
    const stationlist::Fields out{call.get(), callBytes, grid.get(), gridBytes, location.get(), locationBytes};
    // No terminating zero: only length bytes may be looked at.
    const stationlist::Line line = stationlist::ParseLine(piece.get(), length, out);
    if (line == stationlist::Line::Comment)
        return;
    CheckField(call.get(), callBytes);
    CheckField(grid.get(), gridBytes);
    CheckField(location.get(), locationBytes);
    if (line == stationlist::Line::EndMarker)
        Check(call[0] == '\0' && grid[0] == '\0' && location[0] == '\0', "end marker left fields set");
}

// The whole input as a list file, read until the entry limit.
void ReadFile(const uint8_t* data, size_t size)
{
    static int fd = -1;
    static char path[64];
    if (fd < 0) {
        fd = memfd_create("station_list", 0);
        Check(fd >= 0, "memfd_create");
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    }
    Check(ftruncate(fd, 0) == 0, "ftruncate");
    Check(pwrite(fd, data, size, 0) == static_cast<ssize_t>(size), "pwrite");

    std::unique_ptr<Record[]> records(new Record[Capacity]());
    stationlist::Reader reader;
    Check(reader.Open(path), "open");
    int count = 0;
    while (count < Capacity && reader.Next(stationlist::FieldsOf(records[count])))
        ++count;
    reader.Close();
    Check(!reader.IsOpen(), "file left open");
    std::unique_ptr<Record[]> listed(new Record[Capacity]);
    Check(stationlist::ReadStations(path, listed.get(), Capacity) == count, "whole-list read counts differently");
    Check(std::memcmp(listed.get(), records.get(), sizeof(Record) * Capacity) == 0, "whole-list read differs");
    for (int i = 0; i < count; ++i) {
        CheckField(records[i].Callsign, CallsignBytes);
        CheckField(records[i].Grid, GridBytes);
        CheckField(records[i].Location, LocationBytes);
        Check(std::memchr(records[i].Callsign, '\r', sizeof records[i].Callsign) == nullptr, "CR in a field");
    }

    // The same stations from a plain model of text mode: CR LF pairs and
    // lone CRs become line feeds, then each line is its first 255 characters
    // (with its line feed when shorter); a byte-order mark opening the first
    // piece is dropped.
    std::unique_ptr<char[]> text(new char[size + 1]);
    size_t n = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
            continue;
        text[n++] = data[i] == '\r' ? '\n' : static_cast<char>(data[i]);
    }
    int expected = 0;
    Record model{};
    for (size_t start = 0; start < n && expected < count + 1;) {
        size_t end = start;
        while (end < n && end - start < 255 && text[end] != '\n')
            ++end;
        size_t next = end;
        if (end < n && end - start < 255) {
            ++end;  // the line feed belongs to the piece
            next = end;
        } else if (end - start == 255) {
            // The rest of a longer line goes, with its line feed.
            while (next < n && text[next] != '\n')
                ++next;
            if (next < n)
                ++next;
        }
        size_t from = start;
        if (start == 0 && end - start >= 3 && std::memcmp(text.get(), "\xef\xbb\xbf", 3) == 0)
            from = 3;
        // The reader's piece is cut when the line goes on past it.
        const bool cut = end - start == 255 && next > end && text[end] != '\n';
        const stationlist::Line line =
            stationlist::ParseLine(text.get() + from, static_cast<int>(end - from), stationlist::FieldsOf(model), cut);
        start = next;
        if (line == stationlist::Line::EndMarker)
            break;
        if (line == stationlist::Line::Comment)
            continue;
        if (expected < count) {
            Check(std::memcmp(&model, &records[expected], CallsignBytes + GridBytes + LocationBytes) == 0,
                  "reader and text-mode model disagree");
        }
        ++expected;
        if (expected == Capacity)
            break;
    }
    Check(expected == count, "reader and text-mode model count differently");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ParsePiece(data, size);
    ReadFile(data, size);
    return 0;
}
