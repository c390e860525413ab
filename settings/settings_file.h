// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings file as every part of the program reads and saves it: one
// group at a time, each value as the text the file holds. A save rereads the
// file and writes only the keys whose value this run changed (differs from
// what it last read or wrote there), editing those lines in place, so what
// another instance or a hand edit put in the file meanwhile stays, comments
// and unknown keys included. Nothing but a regular file is ever opened, so a
// named pipe in its place cannot stop the program.
//
// Several copies of the program save into one file: a save holds a lock file
// beside it ("Halvorin.ini.lock") from the reread to the rename, so no copy
// ever replaces the file with content read before another copy's save. A lock
// whose holder has died is taken over at once; one that does not name its
// holder (killed while writing it) after StaleLockMs. A live holder keeps its
// lock however long its save takes (QLockFile also holds an flock on it). A file the user cannot
// write (see platform::IsReadOnlyFile) is never replaced.

#include <QByteArray>
#include <QString>
#include <cmath>
#include <functional>
#include <vector>

namespace settings {

// A settings file is a few kilobytes; one past this is not ours, and is
// neither read nor rewritten.
constexpr long long MaxBytes = 16LL << 20;
// A save waits this long for another copy's save to finish.
constexpr int LockWaitMs = 6000;
constexpr int StaleLockMs = 1000;
// Temporary files a killed save left beside the file go at the next save
// once they are this old (a save in progress is never that slow).
constexpr long long StaleTemporarySeconds = 60;

enum class ReadResult {
    Read,  // the content is the file's
    Missing,  // no file yet: the defaults
    TooLarge,  // past MaxBytes: not read, the defaults
    NotAFile,  // a folder, pipe, device or socket there: the defaults
    Unreadable  // no permission to read it: the defaults
};

enum class SaveResult {
    Saved,  // the changed keys are in the file
    Unchanged,  // this run changed nothing in the group: the file is as it was
    ReadOnly,  // the user cannot write the file: refused
    TooLarge,  // past MaxBytes: refused
    NotAFile,  // not a regular file: left alone
    Unreadable,  // cannot be read, so its other settings could not be kept: refused
    Busy,  // another copy held the lock for LockWaitMs: not saved
    Failed  // the folder cannot be written or the disk is full: the old file stays
};

// Each condition the user must hear of is handed to the handler once per file
// (as a sentence naming the file and what was not read or saved) until it
// clears: a save that succeeds, or a read within the size limit. The handler
// returns whether the user has been told; until one is set, or while it
// returns false, the condition is handed over again the next time it occurs.
// Setting a handler starts afresh: it is told every condition anew.
// Refused saves and a file over the size limit are such conditions.
using NoticeHandler = std::function<bool(const QString& text)>;
void SetNoticeHandler(NoticeHandler handler);

// One key and its stored text, already escaped (see ini::Escape).
struct KeyValue {
    const char* key;
    QByteArray value;
};

// The file's content; empty when it is missing, is not a regular file or is
// larger than MaxBytes. *result (when not null) tells which.
QByteArray ReadFile(const QByteArray& path, ReadResult* result = nullptr);

// Notes values as this run has read them from the file at path.
void Remember(const QByteArray& path, const char* group, const std::vector<KeyValue>& values);

// Writes the keys of group whose value this run changed into the file as it
// is at this moment, under the lock. A missing file gets every key. A file
// that cannot be read or written, or something that is not a regular file, is
// left alone. The keys not saved stay "changed", so a later save writes them.
SaveResult SaveGroup(const QByteArray& path, const char* group, const std::vector<KeyValue>& values);

// The decoded text of key in group of content, or fallback when it is absent.
QString Text(const QByteArray& content, const char* group, const char* key, const QString& fallback);

// One group of the file as it is now, with the defaults for missing keys.
class GroupReader {
public:
    GroupReader(const QByteArray& content, const char* group)
        : Content(content),
          Group(group)
    { }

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
