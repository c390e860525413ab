// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/utf8.h"

namespace platform {

bool IsValidUtf8(const char* text, std::size_t n)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < n) {
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        // Only the second byte's range depends on the lead byte: E0 80 80 is refused because 80 is
        // below a0, while E0 A0 80 passes.
        unsigned low = 0x80, high = 0xbf;  // allowed range of the second byte
        if (c >= 0xc2 && c <= 0xdf) {
            length = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            length = 3;
            if (c == 0xe0)
                low = 0xa0;  // overlong
            else if (c == 0xed)
                high = 0x9f;  // surrogates
        } else if (c >= 0xf0 && c <= 0xf4) {
            length = 4;
            if (c == 0xf0)
                low = 0x90;  // overlong
            else if (c == 0xf4)
                high = 0x8f;  // above U+10FFFF
        } else {
            // Stray continuation bytes (80 to bf), c0 and c1, which could only start overlong
            // forms, and leads above f4 end here.
            return false;
        }
        // Must come before s[i + 1] is read: a character cut off by the end of the text is
        // invalid, not read past.
        if (n - i < length)
            return false;
        if (s[i + 1] < low || s[i + 1] > high)
            return false;
        for (std::size_t k = 2; k < length; ++k)
            if ((s[i + k] & 0xc0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

std::size_t Utf8Prefix(const char* s, std::size_t n, std::size_t max)
{
    if (n <= max)
        return n;
    if (!IsValidUtf8(s, n))
        return max;
    // s[cut] is readable because n > max here. For the bytes 61 c3 a9 with max 2, s[2] is a
    // continuation byte, so cut drops to 1, where the lead c3 stops it, and only the 61 is kept.
    std::size_t cut = max;
    // A continuation byte at the cut belongs to the character before it.
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xc0) == 0x80)
        --cut;
    return cut;
}

std::string Latin1ToUtf8(const char* s, std::size_t n)
{
    std::string out;
    out.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // The top two bits go into the lead byte and the low six into the second: e9 becomes
            // c3 a9.
            out += static_cast<char>(0xc0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return out;
}

}  // namespace platform
