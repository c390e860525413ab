// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file's INI text, read and edited in place. Qt's own reader
// takes an unquoted comma as a list separator (so "Location=Boston, MA" would
// read as nothing) and decodes every byte as UTF-8 (so a Latin-1 value from
// an older build would lose its letters); and writing through it rewrites
// every key from memory. This reads each value as the text it is and edits
// only the lines of the keys given, keeping every other line byte for byte.
// What it writes, Qt's reader reads back as the same text. CR LF, LF and a
// lone CR each end a line; an added line gets the file's own line end.

#include <QByteArray>
#include <QString>

namespace ini {

// The value of key in [group] of the file content (the last one, if the key
// appears more than once), decoded: quotes removed, backslash escapes
// resolved, a leading "@@" read as "@". Bytes that are not valid UTF-8 are
// read as Latin-1. False when the key is absent or holds "@Invalid()".
bool Find(const QByteArray& content, const char* group, const char* key, QString* value);

// The text as a value that Find (and Qt's reader) decodes back to exactly it.
QByteArray Escape(const QString& text);

// The content with key in [group] set to the already escaped value: the last
// line holding the key is replaced, or a line is added after the group's last
// key, or the group is added at the end.
QByteArray WithValue(const QByteArray& content, const char* group, const char* key, const QByteArray& value);

}  // namespace ini
