// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <unistd.h>

namespace platform {

// Ends the stream with the object; Close does nothing when no file is open.
TextFile::~TextFile()
{
    Close();
}

bool TextFile::Open(const char* path)
{
    Close();
    // A second Open drops the earlier stream first, so a failed Open leaves nothing open.
    const int fd = OpenRegularFile(path, &LastKind);
    if (fd < 0)
        return false;
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        ::close(fd);
        // A failed fdopen does not take over the descriptor, hence the close by hand; the kind is
        // reset so that Kind() does not report a regular file for an Open that returned false.
        LastKind = FileKind::Unreachable;
        return false;
    }
    File = f;
    return true;
}

void TextFile::Close()
{
    if (File) {
        std::fclose(File);
        File = nullptr;
    }
}

char* TextFile::ReadLine(char* buffer, int size, int* length)
{
    if (length)
        *length = 0;
    if (!File || !buffer || size < 1)
        return nullptr;
    int n = 0;
    bool any = false;
    // One byte stays reserved for the terminating zero. With size 1 nothing is read and the result
    // is null even before the end of the file.
    while (n < size - 1) {
        int c = std::getc(File);
        if (c == EOF)
            break;
        any = true;
        if (c == '\r') {
            // CR LF is one line end; a CR alone is one too (old Mac editors).
            const int next = std::getc(File);
            // The byte after a lone CR belongs to the next line, so it goes back.
            if (next != '\n' && next != EOF)
                std::ungetc(next, File);
            c = '\n';
        }
        buffer[n++] = static_cast<char>(c);
        if (c == '\n')
            break;
    }
    buffer[n] = '\0';
    if (length)
        *length = n;
    return any ? buffer : nullptr;
}

long long TextFile::SkipLine(long long maxBytes)
{
    if (!File)
        return 0;
    long long skipped = 0;
    while (skipped < maxBytes) {
        const int c = std::getc(File);
        if (c == EOF || c == '\n')
            return skipped;
        if (c == '\r') {
            const int next = std::getc(File);
            if (next != '\n' && next != EOF)
                std::ungetc(next, File);
            return skipped;
        }
        ++skipped;
    }
    return skipped;
}

}  // namespace platform
