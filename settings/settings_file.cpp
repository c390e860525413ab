// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"

#include <QLocale>
#include <map>
#include <string>

#include "platform/files.h"
#include "settings/ini_text.h"

namespace settings {

namespace {

// A settings file is a few hundred bytes; one past this is not ours, and is
// neither read nor rewritten.
constexpr std::size_t MaxSettingsBytes = std::size_t(16) << 20;

// One key's text as this run last read it from the file or wrote it there,
// per file and "GROUP/Key".
std::map<std::string, std::map<std::string, QByteArray>>& Known()
{
    // Shared by Remember and SaveGroup for the whole run. The path's bytes are the key, so one
    // file must be named the same way in both calls.
    static std::map<std::string, std::map<std::string, QByteArray>> known;
    return known;
}

}  // namespace

QByteArray ReadFile(const QByteArray& path)
{
    std::string bytes;
    // Failure and an empty file look alike to the caller; SaveGroup, which must tell them apart,
    // does its own reading.
    if (!platform::ReadRegularFile(path.constData(), MaxSettingsBytes, &bytes))
        return QByteArray();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

void Remember(const QByteArray& path, const char* group, const std::vector<KeyValue>& values)
{
    auto& known = Known()[path.toStdString()];
    for (const KeyValue& kv : values)
        known[std::string(group) + "/" + kv.key] = kv.value;
}

void SaveGroup(const QByteArray& path, const char* group, const std::vector<KeyValue>& values)
{
    const platform::FileKind kind = platform::KindOf(path.constData());
    if (kind != platform::FileKind::Regular && kind != platform::FileKind::Missing)
        return;
    QByteArray content;
    if (kind == platform::FileKind::Regular) {
        std::string bytes;
        // Going on with empty content would replace an existing file by these few keys alone.
        if (!platform::ReadRegularFile(path.constData(), MaxSettingsBytes, &bytes))
            return;
        content = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // Looked up with find, as operator[] would add an entry and make a file this run never read
    // look like a known one.
    const auto known = Known().find(path.toStdString());
    bool changed = false;
    for (const KeyValue& kv : values) {
        bool write = kind == platform::FileKind::Missing || known == Known().end();
        if (!write) {
            const auto was = known->second.find(std::string(group) + "/" + kv.key);
            // Compares with what this run remembers, not with the file. If it read 3, still holds
            // 3 and another instance has since stored 5, the key is skipped and the 5 stays.
            write = was == known->second.end() || was->second != kv.value;
        }
        if (write) {
            // Each edit works on the result of the one before, so all changed keys reach the file
            // in a single replacement.
            content = ini::WithValue(content, group, kv.key, kv.value);
            changed = true;
        }
    }
    if (!changed)
        return;
    // Remembered only once the file is replaced: after a failed write the values still count as
    // changed, and the next save tries them again.
    if (platform::ReplaceFile(path.constData(), content.constData(), static_cast<std::size_t>(content.size())))
        Remember(path, group, values);
}

QString Text(const QByteArray& content, const char* group, const char* key, const QString& fallback)
{
    QString value;
    return ini::Find(content, group, key, &value) ? value : fallback;
}

QByteArray TextValue(const QString& text)
{
    return ini::Escape(text);
}

QByteArray NumberValue(double value)
{
    // The fewest digits that read back as the same double: 0.1 is stored as "0.1".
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
