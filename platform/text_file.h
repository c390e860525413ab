#pragma once
// Buffered text-mode file input as the station list reader expects it: a
// CR LF pair reads as a single line feed, whatever the platform. Everything
// else (a lone CR, NUL bytes, bytes above 127) is passed through unchanged.

#include <cstdio>

namespace platform {

class TextFile {
public:
    TextFile() = default;
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens path (8-bit, as the C library takes it) for reading. False when it
    // cannot be opened or is not a regular file (a directory, say).
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return File != nullptr; }

    // fgets semantics: reads up to size - 1 characters, stopping after a line
    // feed, and terminates with a zero byte. Returns buffer, or null at end of
    // file when nothing was read. The count of bytes stored (which may include
    // NUL bytes from the file) is written to *length when it is not null.
    char* ReadLine(char* buffer, int size, int* length = nullptr);

private:
    std::FILE* File = nullptr;
};

}  // namespace platform
