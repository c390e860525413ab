#include "platform/text_file.h"

#include <sys/stat.h>

namespace platform {

TextFile::~TextFile()
{
    Close();
}

bool TextFile::Open(const char* path)
{
    Close();
    if (!path)
        return false;
    std::FILE* f = std::fopen(path, "rb");
    if (!f)
        return false;
    struct stat st;
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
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
    while (n < size - 1) {
        int c = std::getc(File);
        if (c == EOF)
            break;
        any = true;
        if (c == '\r') {
            const int next = std::getc(File);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, File);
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

}  // namespace platform
