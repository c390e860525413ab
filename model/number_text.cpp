// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/number_text.h"

#include <cmath>
#include <cstdio>

namespace {

bool HasNonZeroDigit(const char* text)
{
    for (; *text; ++text)
        if (*text >= '1' && *text <= '9')
            return true;
    return false;
}

}  // namespace

void FormatNumber(char* buffer, std::size_t size, const char* format, double value)
{
    if (size == 0)
        return;
    if (!std::isfinite(value)) {
        buffer[0] = '\0';
        return;
    }
    std::snprintf(buffer, size, format, value);
    // -0.004 in "%0.2f" is "-0.00": shown as the zero it rounds to, in the
    // width a zero takes.
    if (std::signbit(value) && !HasNonZeroDigit(buffer))
        std::snprintf(buffer, size, format, 0.0);
}

QString NumberText(const char* format, double value)
{
    // 309 digits before the point for the largest double, and room to spare.
    char buffer[400];
    FormatNumber(buffer, sizeof buffer, format, value);
    return QString::fromLatin1(buffer);
}
