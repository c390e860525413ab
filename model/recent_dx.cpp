// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/recent_dx.h"
#include "model/model.h"

#include <vector>

#include "astro/locator.h"
#include "settings/settings_file.h"

namespace {

const char* const Group = "RECENT_DX";

const char* const CallsignKeys[RecentDxCapacity] = {"Callsign1", "Callsign2", "Callsign3", "Callsign4", "Callsign5",
                                                    "Callsign6", "Callsign7", "Callsign8", "Callsign9", "Callsign10"};
const char* const GridKeys[RecentDxCapacity] = {"Grid1", "Grid2", "Grid3", "Grid4", "Grid5",
                                                "Grid6", "Grid7", "Grid8", "Grid9", "Grid10"};

// Every slot, so an entry that fell off leaves nothing behind.
std::vector<settings::KeyValue> GroupValues(const QVector<RecentDxEntry>& list)
{
    std::vector<settings::KeyValue> values;
    for (int i = 0; i < RecentDxCapacity; ++i) {
        const bool used = i < list.size();
        values.push_back({CallsignKeys[i], settings::TextValue(used ? list[i].Callsign : QString())});
        values.push_back({GridKeys[i], settings::TextValue(used ? list[i].Grid : QString())});
    }
    return values;
}

bool HoldsControlCharacter(const QString& text)
{
    for (const QChar c : text) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

}  // namespace

bool UsableRecentDx(const RecentDxEntry& entry)
{
    return !entry.Grid.isEmpty() && !HoldsControlCharacter(entry.Callsign) && !HoldsControlCharacter(entry.Grid)
        && LocatorGivesPosition(entry.Grid.toUtf8().constData());
}

bool RecentDxEntry::SameStation(const RecentDxEntry& other) const
{
    return Callsign.compare(other.Callsign, Qt::CaseInsensitive) == 0
        && Grid.compare(other.Grid, Qt::CaseInsensitive) == 0;
}

QVector<RecentDxEntry> WithRecentDx(const QVector<RecentDxEntry>& list, const RecentDxEntry& entry)
{
    if (!UsableRecentDx(entry))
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
    const QByteArray content = settings::ReadFile(path);
    const settings::GroupReader reader(content, Group);
    std::vector<settings::KeyValue> read;
    QVector<RecentDxEntry> list;
    bool ended = false;
    for (int i = 0; i < RecentDxCapacity; ++i) {
        const QString call = reader.Text(CallsignKeys[i], "");
        const QString grid = reader.Text(GridKeys[i], "");
        read.push_back({CallsignKeys[i], settings::TextValue(call)});
        read.push_back({GridKeys[i], settings::TextValue(grid)});
        ended = ended || grid.trimmed().isEmpty();
        // Controls are looked for before the blanks are cut, so a line end
        // at either end of a hand-edited text counts too.
        const RecentDxEntry entry{call.trimmed(), grid.trimmed()};
        if (!ended && !HoldsControlCharacter(call) && !HoldsControlCharacter(grid) && UsableRecentDx(entry))
            list.push_back(entry);
    }
    settings::Remember(path, Group, read);
    return list;
}

void SaveRecentDx(const QByteArray& path, const QVector<RecentDxEntry>& list)
{
    settings::SaveGroup(path, Group, GroupValues(list));
}

QByteArray RecentDxPath()
{
    return SettingsFileBytes();
}

void RecordDxStation(Model& State)
{
    // A list line may leave its line end in the grid; the menu wants neither.
    const RecentDxEntry entry{StationText(State.DxData.Callsign, CallsignBytes).trimmed(),
                              StationText(State.DxData.Grid, GridBytes).trimmed()};
    // A grid that does not convert has no place to bring back.
    if (!UsableRecentDx(entry))
        return;
    const QVector<RecentDxEntry> updated = WithRecentDx(State.RecentDx, entry);
    State.RecentDx = updated;
    // A file that cannot be written (or is not a regular file) keeps the
    // list for this run only.
    SaveRecentDx(RecentDxPath(), State.RecentDx);
}
