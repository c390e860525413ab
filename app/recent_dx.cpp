#include "app/recent_dx.h"

#include <QSettings>

#include "app/records.h"

QVector<RecentDxEntry> RecentDx;

namespace {

const char* const Group = "RECENT_DX";

QString Key(const char* name, int number) { return QString::fromLatin1(name) + QString::number(number); }

}  // namespace

bool RecentDxEntry::SameStation(const RecentDxEntry& other) const
{
    return Callsign.compare(other.Callsign, Qt::CaseInsensitive) == 0 &&
           Grid.compare(other.Grid, Qt::CaseInsensitive) == 0;
}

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

QVector<RecentDxEntry> LoadRecentDx(const QString& path)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(Group);
    QVector<RecentDxEntry> list;
    for (int i = 1; i <= RecentDxCapacity; ++i) {
        RecentDxEntry e{settings.value(Key("Callsign", i)).toString().trimmed(),
                        settings.value(Key("Grid", i)).toString().trimmed()};
        if (e.Grid.isEmpty())
            break;
        list.push_back(e);
    }
    settings.endGroup();
    return list;
}

void SaveRecentDx(const QString& path, const QVector<RecentDxEntry>& list)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(Group);
    // Every slot is written, so an entry that fell off leaves nothing behind.
    for (int i = 1; i <= RecentDxCapacity; ++i) {
        const bool used = i <= list.size();
        settings.setValue(Key("Callsign", i), used ? list[i - 1].Callsign : QString());
        settings.setValue(Key("Grid", i), used ? list[i - 1].Grid : QString());
    }
    settings.endGroup();
    settings.sync();
}

QString RecentDxPath() { return AppDataDir() + QString::fromLatin1(SettingsFile); }

void RecordDxStation()
{
    // A list line may leave its line end in the grid; the menu wants neither.
    const RecentDxEntry entry{StationText(DxData.Callsign, CallsignBytes).trimmed(),
                              StationText(DxData.Grid, GridBytes).trimmed()};
    if (entry.Grid.isEmpty())
        return;
    const QVector<RecentDxEntry> updated = WithRecentDx(RecentDx, entry);
    RecentDx = updated;
    SaveRecentDx(RecentDxPath(), RecentDx);
}
