// SPDX-License-Identifier: GPL-3.0-or-later
#include "stations/station_record.h"

#include <cstddef>
#include <cstring>

#include "platform/utf8.h"

void CopyField(char* field, int capacity, const char* text)
{
    if (!field || capacity <= 0)
        return;
    std::memset(field, 0, static_cast<size_t>(capacity));
    if (!text)
        return;
    // Whether the text is UTF-8 (and so where its characters begin) is a
    // property of the whole text, not of the part that fits.
    const size_t length = strnlen(text, size_t(1) << 20);
    const size_t n = platform::Utf8Prefix(text, length, static_cast<size_t>(capacity - 1));
    std::memcpy(field, text, n);
}
