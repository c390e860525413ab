// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers as the panels and tables show them: printf formats, but never a
// "-0" (a value that rounds to zero shows as zero, whatever its sign) and
// never "inf" or "nan" (a figure that is not finite shows as an empty text).

#include <QString>
#include <cstddef>

// Formats value with a printf format holding one double conversion into
// buffer (size bytes, always zero-terminated).
void FormatNumber(char* buffer, std::size_t size, const char* format, double value);

// The same as a text, for any double in a "%f" conversion without a width
// or precision of its own above 40.
QString NumberText(const char* format, double value);
