// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Station texts are UTF-8 bytes in fixed fields. Files written by earlier
// builds and lists kept in old editors hold Latin-1 instead; these helpers
// tell the two apart and cut texts without splitting a character. Plain C++,
// so the list reader and its fuzzer use them too.

#include <cstddef>
#include <string>

namespace platform {

// True when the n bytes at s are well-formed UTF-8 (no overlong forms, no
// surrogates, nothing above U+10FFFF). Any ASCII text is.
bool IsValidUtf8(const char* s, std::size_t n);

// The longest prefix of the n bytes at s that has at most max bytes and does
// not end inside a character. For text that is not valid UTF-8 the bytes are
// single characters, so this is min(n, max).
std::size_t Utf8Prefix(const char* s, std::size_t n, std::size_t max);

// The n Latin-1 bytes at s as UTF-8.
std::string Latin1ToUtf8(const char* s, std::size_t n);

}  // namespace platform
