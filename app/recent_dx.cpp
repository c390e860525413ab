/*
 * Keeps a short list of DX stations, newest first, in memory and in one group of the settings
 * file. RecordDxStation takes the station from the current DX record, has WithRecentDx put it in
 * front and saves the outcome; LoadRecentDx reads the same numbered keys back. The grid is what
 * makes an entry: one without it is not recorded, and a slot without it ends the list on loading.
 * Slots in the file count from 1, the list from 0.
 */
#include "app/recent_dx.h"

#include <string>

#include "app/ini_text.h"
#include "app/records.h"
#include "platform/files.h"

QVector<RecentDxEntry> RecentDx;

namespace {

const char* const Group = "RECENT_DX";

// Larger than any settings file of ours: something else, left alone.
constexpr std::size_t MaxSettingsBytes = std::size_t(16) << 20;

// Key("Grid", 3) gives "Grid3".
QByteArray Key(const char* name, int number) { return QByteArray(name) + QByteArray::number(number); }

// A file that is missing, too large or unreadable comes back as empty text, which LoadRecentDx
// turns into an empty list.
QByteArray ReadSettingsText(const QByteArray& path)
{
    std::string bytes;
    if (!platform::ReadRegularFile(path.constData(), MaxSettingsBytes, &bytes))
        return QByteArray();
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A missing key and a blank value both come back empty, so callers need only one test.
QString Value(const QByteArray& content, const QByteArray& key)
{
    QString value;
    if (!ini::Find(content, Group, key.constData(), &value))
        return QString();
    return value.trimmed();
}

}  // namespace

// Both fields must match, so the same call from another grid is a station of its own; "FN31" and
// "fn31" are the same grid.
bool RecentDxEntry::SameStation(const RecentDxEntry& other) const
{
    return Callsign.compare(other.Callsign, Qt::CaseInsensitive) == 0 &&
           Grid.compare(other.Grid, Qt::CaseInsensitive) == 0;
}

// Returns a new list and leaves the given one alone. Choosing B from A, B, C gives B, A, C. With
// room for three, adding D to A, B, C gives D, A, B: the new entry counts towards the capacity, so
// the oldest drops out.
QVector<RecentDxEntry> WithRecentDx(const QVector<RecentDxEntry>& list, const RecentDxEntry& entry)
{
    if (entry.Grid.isEmpty())
        return list;
    QVector<RecentDxEntry> result{entry};
    for (const RecentDxEntry& e : list) {
        if (result.size() >= RecentDxCapacity)
            break;
        if (!e.SameStation(entry))
            result.push_back(e);
    }
    return result;
}

QString RecentDxText(const RecentDxEntry& entry)
{
    return entry.Callsign.isEmpty() ? entry.Grid : entry.Callsign + QLatin1Char(' ') + entry.Grid;
}

QVector<RecentDxEntry> LoadRecentDx(const QByteArray& path)
{
    const QByteArray content = ReadSettingsText(path);
    QVector<RecentDxEntry> list;
    for (int i = 1; i <= RecentDxCapacity; ++i) {
        const RecentDxEntry e{Value(content, Key("Callsign", i)), Value(content, Key("Grid", i))};
        // The first gap ends the list: with slots 1, 2 and 4 filled, only two entries load.
        if (e.Grid.isEmpty())
            break;
        list.push_back(e);
    }
    return list;
}

bool SaveRecentDx(const QByteArray& path, const QVector<RecentDxEntry>& list)
{
    const platform::FileKind kind = platform::KindOf(path.constData());
    // A missing file is fine and gets created; a directory or other special file is refused, not
    // replaced.
    if (kind != platform::FileKind::Regular && kind != platform::FileKind::Missing)
        return false;
    QByteArray content;
    if (kind == platform::FileKind::Regular) {
        std::string bytes;
        // Going on with empty content here would replace the whole file with this group alone and
        // lose every other setting in it.
        if (!platform::ReadRegularFile(path.constData(), MaxSettingsBytes, &bytes))
            return false;
        content = QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    // Every slot is written, so an entry that fell off leaves nothing behind;
    // a key that already holds its value is left as it stands.
    bool changed = false;
    for (int i = 1; i <= RecentDxCapacity; ++i) {
        // With two entries, slot 3 and those after it get empty texts, which blanks whatever an
        // earlier, longer list left there.
        const bool used = i <= list.size();
        const QString texts[2] = {used ? list[i - 1].Callsign : QString(), used ? list[i - 1].Grid : QString()};
        const QByteArray keys[2] = {Key("Callsign", i), Key("Grid", i)};
        for (int k = 0; k < 2; ++k) {
            QString stored;
            // Presence is tested apart from the text, because a missing key would otherwise equal
            // an empty one and never be written.
            const bool present = ini::Find(content, Group, keys[k].constData(), &stored);
            if (present && stored == texts[k])
                continue;
            // Each change builds on the last, so the text carries all of them, with the other
            // groups, into one replacement at the end.
            content = ini::WithValue(content, Group, keys[k].constData(), ini::Escape(texts[k]));
            changed = true;
        }
    }
    // Recording the station already in front thus costs a read but no write.
    if (!changed)
        return true;
    return platform::ReplaceFile(path.constData(), content.constData(), static_cast<std::size_t>(content.size()));
}

QByteArray RecentDxPath() { return AppDataPath(SettingsFile); }

void RecordDxStation()
{
    // A list line may leave its line end in the grid; the menu wants neither.
    const RecentDxEntry entry{StationText(DxData.Callsign, CallsignBytes).trimmed(),
                              StationText(DxData.Grid, GridBytes).trimmed()};
    if (entry.Grid.isEmpty())
        return;
    const QVector<RecentDxEntry> updated = WithRecentDx(RecentDx, entry);
    RecentDx = updated;
    // A file that cannot be written keeps the list for this run only.
    SaveRecentDx(RecentDxPath(), RecentDx);
}
