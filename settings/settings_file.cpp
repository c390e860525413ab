// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QLockFile>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "platform/files.h"
#include "platform/utf8.h"
#include "settings/ini_text.h"

namespace settings {

namespace {

// One key's text as this run last read it from the file or wrote it there,
// per file and "GROUP/Key".
std::map<std::string, std::map<std::string, QByteArray>>& Known()
{
    // SaveGroup writes just the keys that differ from this record, so it has to match what was
    // last read or written, not what is merely in use.
    static std::map<std::string, std::map<std::string, QByteArray>> known;
    return known;
}

// What the user is told about, and which of it has been told: per file, the
// conditions already handed to the handler.
struct Notices {
    // Returns whether the notice was delivered; false leaves the condition untold.
    NoticeHandler Handler;
    // Keyed by path, then by the strings of ConditionOf.
    std::map<std::string, std::set<std::string>> Told;
};

Notices& TheNotices()
{
    static Notices notices;
    return notices;
}

// Hands text to the handler unless condition was already told for path.
void Tell(const QByteArray& path, const char* condition, const QString& text)
{
    Notices& n = TheNotices();
    std::set<std::string>& told = n.Told[path.toStdString()];
    // With no handler set the condition is not marked as told, so it can still be reported once
    // there is one.
    if (told.count(condition) || !n.Handler)
        return;
    // A notice the handler turns down is offered again the next time the condition comes up.
    if (n.Handler(text))
        told.insert(condition);
}

// Forgets conditions that no longer hold, so that the user hears of them again if they return.
void Clear(const QByteArray& path, std::initializer_list<const char*> conditions)
{
    const auto it = TheNotices().Told.find(path.toStdString());
    if (it == TheNotices().Told.end())
        return;
    for (const char* c : conditions)
        it->second.erase(c);
}

QString Shown(const QByteArray& path)
{
    // The path is held as encoded file name bytes and has to be decoded before it goes into a
    // message.
    return QDir::toNativeSeparators(QFile::decodeName(path));
}

// A group as the user knows it.
QString GroupWords(const char* group)
{
    static const std::pair<const char*, const char*> words[] = {
        {"HOME_DATA", "the home station settings"}, {"OVERLAYS", "the overlay settings"},
        {"PLANNER", "the planner settings"},        {"CONTROL", "the station control settings"},
        {"EPHEMERIS", "the lunar theory setting"},  {"RECENT_DX", "the recent DX list"}};
    for (const auto& w : words)
        if (std::strcmp(w.first, group) == 0)
            return QString::fromLatin1(w.second);
    // A group without an entry in the table is shown by its name in the file.
    return QString("the [%1] settings").arg(QString::fromLatin1(group));
}

// "the home station settings (Frequency, Grid)": what a refused save leaves out.
QString WhatWasNotSaved(const char* group, const std::vector<const KeyValue*>& changed)
{
    // Keeps the message short: with eight changed keys it names six and ends with "2 more".
    constexpr std::size_t NamedKeys = 6;
    QStringList keys;
    for (std::size_t i = 0; i < changed.size() && i < NamedKeys; ++i)
        keys << QString::fromLatin1(changed[i]->key);
    if (changed.size() > NamedKeys)
        keys << QString("%1 more").arg(changed.size() - NamedKeys);
    return QString("%1 (%2)").arg(GroupWords(group), keys.join(QLatin1String(", ")));
}

// These strings are the keys of the told conditions. ReadFile and Refused both take them from
// here, so a file reported as too large on reading is not reported again by a refused save.
const char* ConditionOf(SaveResult result)
{
    switch (result) {
    case SaveResult::ReadOnly: return "read-only";
    case SaveResult::TooLarge: return "too large";
    case SaveResult::NotAFile: return "not a file";
    case SaveResult::Unreadable: return "unreadable";
    case SaveResult::Busy: return "busy";
    case SaveResult::Failed: return "failed";
    case SaveResult::Saved:
    case SaveResult::Unchanged: break;
    }
    return "";
}

QString TooLargeText(const QByteArray& path)
{
    // The shift turns bytes into whole MiB.
    return QString("The settings file %1 is larger than %2 MiB, the most a settings file may hold")
        .arg(Shown(path))
        .arg(MaxBytes >> 20);
}

// Reports a save that did not happen and hands the result back, so that SaveGroup can return the
// call directly. The why text is used for Failed alone.
SaveResult Refused(const QByteArray& path, SaveResult result, const char* group,
                   const std::vector<const KeyValue*>& changed, const QString& why = QString())
{
    QString reason;
    switch (result) {
    case SaveResult::ReadOnly: reason = QString("The settings file %1 is read-only.").arg(Shown(path)); break;
    case SaveResult::TooLarge: reason = TooLargeText(path) + '.'; break;
    case SaveResult::NotAFile: reason = QString("%1 is not a regular file.").arg(Shown(path)); break;
    case SaveResult::Unreadable:
        reason =
            QString("The settings file %1 cannot be read, so its other settings could not be kept.").arg(Shown(path));
        break;
    case SaveResult::Busy:
        reason = QString("Another copy of Halvorin kept the settings file %1 locked for over %2 seconds.")
                     .arg(Shown(path))
                     .arg(LockWaitMs / 1000);
        break;
    case SaveResult::Failed:
        reason = QString("The settings file %1 could not be written (%2).").arg(Shown(path), why);
        break;
    case SaveResult::Saved:
    case SaveResult::Unchanged: return result;
    }
    // A file that stays as it is refuses every later save too; a lock or a
    // full disk may clear by the next one.
    const bool lasting = result != SaveResult::Busy && result != SaveResult::Failed;
    const QString later = lasting ? QString("no other setting is saved into that file until it can be written")
                                  : QString("each later save tries again");
    Tell(path, ConditionOf(result),
         QString("Not saved: %1. %2 What you changed stays in use until Halvorin ends; %3.")
             .arg(WhatWasNotSaved(group, changed), reason, later));
    return result;
}

QString LockPath(const QByteArray& path)
{
    // The lock is named after ReplacedPath's answer, the same path whose parent folders SaveGroup
    // creates for a missing file.
    const std::string lock = platform::ReplacedPath(path.constData()) + ".lock";
    if (platform::IsValidUtf8(lock.data(), lock.size()))
        return QFile::decodeName(QByteArray::fromStdString(lock));
    // Qt names files by text: a folder whose name is not UTF-8 is reached
    // through the descriptor held for it.
    const std::size_t slash = lock.rfind('/');
    const std::string folder = platform::TextPathToFolder(slash == std::string::npos ? "." : lock.substr(0, slash));
    return QFile::decodeName(QByteArray::fromStdString(folder + lock.substr(slash == std::string::npos ? 0 : slash)));
}

// Takes the lock, taking over a stale one; false with *result set when it
// cannot be had.
bool Acquire(QLockFile& lock, SaveResult* result, QString* why)
{
    // A lock older than this counts as left behind, so a copy that ended without unlocking does
    // not block saving for good.
    lock.setStaleLockTime(StaleLockMs);
    QElapsedTimer waited;
    waited.start();
    // QLockFile's own wait sleeps 100 ms at the first miss; saves take about
    // a millisecond, so the retries here start far shorter.
    int pauseMs = 1;
    while (!lock.tryLock(0)) {
        // LockFailedError means that another holder has the lock, which waiting can cure. The
        // other errors are reported at once.
        if (lock.error() != QLockFile::LockFailedError) {
            *result = SaveResult::Failed;
            *why = lock.error() == QLockFile::PermissionError ? QString("its folder cannot be written")
                                                              : QString("its lock file cannot be made");
            return false;
        }
        // Checked after a failed try, so the lock is tried at least once, and the last pause can
        // carry the wait slightly past the limit.
        if (waited.elapsed() >= LockWaitMs) {
            *result = SaveResult::Busy;
            return false;
        }
        QThread::msleep(static_cast<unsigned long>(pauseMs));
        // The pauses run 1, 2, 4, 8, 16 and then 32 ms, so a short save elsewhere costs little and
        // a long one is not polled hard.
        pauseMs = std::min(pauseMs * 2, 32);
    }
    return true;
}

}  // namespace

// Clears the told conditions of all files, not just of one.
void SetNoticeHandler(NoticeHandler handler)
{
    // A new handler (a new window) has told the user nothing yet.
    TheNotices().Handler = std::move(handler);
    TheNotices().Told.clear();
}

// Returns empty bytes on failure as well as for an empty file; the result tells them apart.
// Reading does not fill the record of known values: the caller passes what it took from the
// content to Remember, otherwise SaveGroup treats those keys as changed.
QByteArray ReadFile(const QByteArray& path, ReadResult* result)
{
    std::string bytes;
    platform::FileKind kind = platform::FileKind::Missing;
    ReadResult r = ReadResult::Read;
    if (!platform::ReadRegularFile(path.constData(), std::size_t(MaxBytes), &bytes, &kind)) {
        r = kind == platform::FileKind::Missing      ? ReadResult::Missing
            : kind == platform::FileKind::TooLarge   ? ReadResult::TooLarge
            : kind == platform::FileKind::NotRegular ? ReadResult::NotAFile
                                                     : ReadResult::Unreadable;
        // No partial content reaches the caller after a failed read.
        bytes.clear();
    }
    if (result)
        *result = r;
    // Of the failures, TooLarge alone is reported here; the others come up when a save is refused.
    // A file that was read, or is missing, ends the three conditions that this disproves.
    // Read-only stays told, since a successful read says nothing about writing.
    if (r == ReadResult::TooLarge)
        Tell(path, ConditionOf(SaveResult::TooLarge),
             TooLargeText(path)
                 + QString(", so it was not read: Halvorin runs with its default settings and saves "
                           "nothing into that file."));
    else if (r == ReadResult::Read || r == ReadResult::Missing)
        Clear(path,
              {ConditionOf(SaveResult::TooLarge), ConditionOf(SaveResult::Unreadable),
               ConditionOf(SaveResult::NotAFile)});
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The values must be in the encoded form that SaveGroup receives, because Changed compares them
// byte for byte.
void Remember(const QByteArray& path, const char* group, const std::vector<KeyValue>& values)
{
    // Creates the entry for the file even when values is empty; from then on Changed compares key
    // by key instead of taking the file as never read.
    auto& known = Known()[path.toStdString()];
    for (const KeyValue& kv : values)
        known[std::string(group) + "/" + kv.key] = kv.value;
}

namespace {

// The values whose text differs from what this run last read or wrote; all
// of them for a file that is not there (or never read).
std::vector<const KeyValue*> Changed(const QByteArray& path, const char* group, const std::vector<KeyValue>& values,
                                     bool missing)
{
    // The pointers refer into the caller's values, which must outlive the result and not be
    // resized meanwhile.
    std::vector<const KeyValue*> changed;
    const auto known = Known().find(path.toStdString());
    for (const KeyValue& kv : values) {
        bool write = missing || known == Known().end();
        if (!write) {
            const auto was = known->second.find(std::string(group) + "/" + kv.key);
            // A key that was never remembered counts as changed, even if the file already holds
            // the same text.
            write = was == known->second.end() || was->second != kv.value;
        }
        if (write)
            changed.push_back(&kv);
    }
    return changed;
}

}  // namespace

// Finds the changed keys, takes the lock, reads the file afresh, edits those keys in its text and
// replaces the file. Since unchanged keys are left alone, two running copies can save different
// keys without undoing each other: if one changes Frequency and the other Grid, both changes end
// up in the file.
SaveResult SaveGroup(const QByteArray& path, const char* group, const std::vector<KeyValue>& values)
{
    using platform::FileKind;
    FileKind kind = platform::KindOf(path.constData());
    std::vector<const KeyValue*> changed = Changed(path, group, values, kind == FileKind::Missing);
    // Comes before the checks on the file, so a save with nothing to write neither takes the lock
    // nor raises a notice, even for a read-only file.
    if (changed.empty())
        return SaveResult::Unchanged;
    // These early refusals spare the wait for the lock; the kind is determined again once the lock
    // is held.
    if (kind == FileKind::NotRegular)
        return Refused(path, SaveResult::NotAFile, group, changed);
    if (kind == FileKind::Unreachable)
        return Refused(path, SaveResult::Unreadable, group, changed);
    if (kind == FileKind::Regular && platform::IsReadOnlyFile(path.constData()))
        return Refused(path, SaveResult::ReadOnly, group, changed);
    // Has to precede the lock, whose own file lies in that folder.
    if (kind == FileKind::Missing)
        platform::MakeParentFolders(platform::ReplacedPath(path.constData()).c_str());

    // Held until the function returns, by whichever path, so that reading, editing and replacing
    // form one step for other copies using the same lock.
    QLockFile lock(LockPath(path));
    SaveResult result = SaveResult::Saved;
    QString why;
    if (!Acquire(lock, &result, &why))
        return Refused(path, result, group, changed, why);

    // Under the lock the file is what the last save of any copy left.
    std::string bytes;
    // A missing file is no failure here: the edit then starts from empty content.
    if (!platform::ReadRegularFile(path.constData(), std::size_t(MaxBytes), &bytes, &kind)
        && kind != FileKind::Missing) {
        const SaveResult refusal = kind == FileKind::TooLarge ? SaveResult::TooLarge
            : kind == FileKind::NotRegular                    ? SaveResult::NotAFile
                                                              : SaveResult::Unreadable;
        return Refused(path, refusal, group, changed);
    }
    // The file may have gone since the first look. The new one would lack the group's unchanged
    // keys, so all of the values are written.
    if (kind == FileKind::Missing)
        changed = Changed(path, group, values, true);
    QByteArray content(bytes.data(), static_cast<qsizetype>(bytes.size()));
    // Each pass edits the result of the one before, and the values go in as they stand, so they
    // must already be escaped.
    for (const KeyValue* kv : changed)
        content = ini::WithValue(content, group, kv->key, kv->value);

    platform::RemoveStaleTemporaries(path.constData(), StaleTemporarySeconds);
    // The errno text is made while the arguments are evaluated, before Refused does work that
    // could change errno.
    if (!platform::ReplaceFile(path.constData(), content.constData(), static_cast<std::size_t>(content.size())))
        return Refused(path, SaveResult::Failed, group, changed, QString::fromLocal8Bit(std::strerror(errno)));
    // Done after the replacement has succeeded: a failed save leaves the old record, so the same
    // keys count as changed the next time.
    Remember(path, group, values);
    // A successful save disproves all the conditions told for this file, so any of them is
    // reported anew if it returns.
    const auto told = TheNotices().Told.find(path.toStdString());
    if (told != TheNotices().Told.end())
        told->second.clear();
    return SaveResult::Saved;
}

// The fallback stands in for an absent key or "@Invalid()"; a key that is present with an empty
// value gives an empty text.
QString Text(const QByteArray& content, const char* group, const char* key, const QString& fallback)
{
    QString value;
    return ini::Find(content, group, key, &value) ? value : fallback;
}

// Makes the form that KeyValue carries, ready for WithValue to insert unchanged.
QByteArray TextValue(const QString& text)
{
    return ini::Escape(text);
}

// Writes the fewest digits that read back as the same double, so 0.1 is stored as "0.1". Equal
// numbers thus give equal text, on which the comparison in Changed depends.
QByteArray NumberValue(double value)
{
    return QByteArray::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray IntegerValue(long long value)
{
    return QByteArray::number(value);
}

QByteArray BoolValue(bool value)
{
    return value ? QByteArray("true") : QByteArray("false");
}

}  // namespace settings
