// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file as every part of the program reads and saves it: one
// group at a time, each value as the text the file holds. A save rereads the
// file and writes only the keys whose value this run changed (differs from
// what it last read or wrote there), editing those lines in place, so what
// another instance or a hand edit put in the file meanwhile stays, comments
// and unknown keys included. Nothing but a regular file is ever opened, so a
// named pipe in its place cannot stop the program.

#include <QByteArray>
#include <QString>
#include <cmath>
#include <vector>

namespace settings {

// One key and its stored text, already escaped (see ini::Escape).
struct KeyValue {
    const char* key;
    QByteArray value;
};

// The file's content; empty when it is missing, is not a regular file or is
// larger than any settings file of ours (16 MiB).
QByteArray ReadFile(const QByteArray& path);

// Notes values as this run has read them from the file at path.
void Remember(const QByteArray& path, const char* group, const std::vector<KeyValue>& values);

// Writes the keys of group whose value this run changed into the file as it
// is at this moment. A missing file gets every key. A file that cannot be
// read, or something that is not a regular file, is left alone.
void SaveGroup(const QByteArray& path, const char* group, const std::vector<KeyValue>& values);

// The decoded text of key in group of content, or fallback when it is absent.
QString Text(const QByteArray& content, const char* group, const char* key, const QString& fallback);

// One group of the file as it is now, with the defaults for missing keys.
class GroupReader {
public:
    GroupReader(const QByteArray& content, const char* group) : Content(content), Group(group) {}

    QString Text(const char* key, const char* fallback) const
    {
        return settings::Text(Content, Group, key, QString::fromLatin1(fallback));
    }
    // A number that does not parse reads as 0; so do "nan", "inf" and values
    // beyond a double's range, which would otherwise reach every figure.
    double Double(const char* key, const char* fallback) const
    {
        bool ok = false;
        const double v = Text(key, fallback).trimmed().toDouble(&ok);
        return ok && std::isfinite(v) ? v : 0.0;
    }
    int Integer(const char* key, const char* fallback) const { return Text(key, fallback).trimmed().toInt(); }
    // As QVariant reads a text: empty, "0" and "false" (any case) are false.
    bool Bool(const char* key, const char* fallback) const
    {
        const QString t = Text(key, fallback).trimmed();
        return !(t.isEmpty() || t == QLatin1String("0") || t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    }

private:
    const QByteArray& Content;
    const char* Group;
};

// Stored texts of the common kinds of value.
QByteArray TextValue(const QString& text);
QByteArray NumberValue(double value);
QByteArray IntegerValue(long long value);
QByteArray BoolValue(bool value);

}  // namespace settings
