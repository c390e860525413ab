// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Buffered text-mode file input as the station list reader expects it: CR LF,
// LF and a lone CR each end a line and read as a single line feed, whatever
// the platform and whichever editor wrote the file. Everything else (NUL
// bytes, bytes above 127) is passed through unchanged.

#include <cstdio>

#include "platform/files.h"

namespace platform {

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens path (8-bit, as the C library takes it) for reading. False when it
    // is missing, cannot be opened or is not a regular file (a folder, a named
    // pipe, a device); such a path is refused before it is opened, so nothing
    // waits on it. Kind() then tells which.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return File != nullptr; }
    // What the last Open found at its path.
    FileKind Kind() const { return LastKind; }

    // fgets semantics: reads up to size - 1 characters, stopping after a line
    // end (stored as one line feed), and terminates with a zero byte. Returns
    // buffer, or null at end of file when nothing was read. The count of bytes
    // stored (which may include NUL bytes from the file) is written to
    // *length when it is not null.
    char* ReadLine(char* buffer, int size, int* length = nullptr);

    // Reads past the rest of the current line and its line end (to the end
    // of the file if it has none), or past maxBytes of it, whichever comes
    // first; returns the count of bytes passed before the line end. After a
    // ReadLine that filled its buffer without reaching a line end, 0 means
    // the line ended right there.
    long long SkipLine(long long maxBytes);

private:
    std::FILE* File = nullptr;
    FileKind LastKind = FileKind::Missing;
};

}  // namespace platform
