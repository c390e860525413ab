// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/horizon_settings.h"

#include <QFile>
#include <utility>
#include <vector>

#include "settings/ini_text.h"
#include "settings/settings_file.h"

namespace {

// Moves horizon profiles between the settings file and memory, and picks the one that applies to a
// station. Loading scans the group for station keys, looks up each value, parses it and reports
// what it read to the settings layer, which saving later relies on to tell changed values from
// unchanged ones. StationProfile works on the loaded map alone and does not touch the file.
const char* const Group = "HORIZON";
const char* const HomeKey = "Home";

// The station keys of the group as the file holds them; only those that
// a call sign or grid would make (nothing else can steer a key).
std::vector<std::string> StationKeys(const QByteArray& content)
{
    std::vector<std::string> keys;
    QByteArray current;
    for (const QByteArray& line : content.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith('[')) {
            const int close = t.indexOf(']');
            // A header without its closing bracket takes the rest of the line as the name, since a
            // length of -1 means up to the end.
            current = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
            continue;
        }
        const int equals = t.indexOf('=');
        if (current != Group || equals <= 0)
            continue;
        const std::string key = t.left(equals).trimmed().toStdString();
        // Building the key again from its own tail must give the same text, so a key spelled in
        // any other form than GridMaskKey produces is passed over.
        const bool grid = key.rfind("Grid_", 0) == 0 && GridMaskKey(key.substr(5)) == key;
        const bool call = key.rfind("Call_", 0) == 0 && CallMaskKey(key.substr(5)) == key;
        if (grid || call)
            keys.push_back(key);
    }
    return keys;
}

}  // namespace

HorizonProfiles LoadHorizonProfiles(const QString& path)
{
    HorizonProfiles p;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray content = settings::ReadFile(file);
    std::vector<std::string> keys = StationKeys(content);
    keys.push_back(HomeKey);
    // The values as read count as saved, so a save writes only what changed.
    std::vector<std::pair<std::string, QByteArray>> read;
    for (const std::string& key : keys) {
        QString text;
        if (!ini::Find(content, Group, key.c_str(), &text))
            continue;
        // Noted before parsing, so a value that is empty or does not parse still counts as read.
        read.push_back({key, settings::TextValue(text)});
        HorizonMask mask;
        std::string error;
        if (text.trimmed().isEmpty() || !ParseMaskText(text.toStdString(), &mask, &error))
            continue;
        if (key == HomeKey)
            p.Home = mask;
        else
            p.Stations[key] = mask;
    }
    std::vector<settings::KeyValue> stored;
    // The c_str() pointers lead into the strings in read, which must not grow or go away before
    // Remember returns.
    for (const auto& [key, value] : read)
        stored.push_back({key.c_str(), value});
    settings::Remember(file, Group, stored);
    return p;
}

void SaveHorizonProfiles(const QString& path, const HorizonProfiles& profiles, const std::vector<std::string>& removed)
{
    std::vector<std::string> keys{HomeKey};
    std::vector<QByteArray> values{settings::TextValue(QString::fromStdString(MaskText(profiles.Home)))};
    for (const auto& [key, mask] : profiles.Stations) {
        keys.push_back(key);
        values.push_back(settings::TextValue(QString::fromStdString(MaskText(mask))));
    }
    // A key that is both removed and present in Stations keeps its profile; only those gone from
    // the map are blanked.
    for (const std::string& key : removed)
        if (profiles.Stations.count(key) == 0) {
            keys.push_back(key);
            values.push_back(QByteArray());
        }
    // Built only once keys is complete: a later push_back could move the strings and leave these
    // pointers dangling.
    std::vector<settings::KeyValue> kv;
    for (size_t i = 0; i < keys.size(); ++i)
        kv.push_back({keys[i].c_str(), values[i]});
    settings::SaveGroup(QFile::encodeName(path), Group, kv);
}

HorizonMask StationProfile(const HorizonProfiles& profiles, const std::string& call, const std::string& grid)
{
    const std::string callKey = CallMaskKey(call);
    if (!callKey.empty()) {
        const auto found = profiles.Stations.find(callKey);
        if (found != profiles.Stations.end())
            return found->second;
    }
    // JO65MM is tried whole, then as JO65; a grid of five characters is tried by its first four
    // only.
    for (const size_t length : {size_t{6}, size_t{4}}) {
        if (grid.size() < length)
            continue;
        const std::string key = GridMaskKey(grid.substr(0, length));
        const auto found = key.empty() ? profiles.Stations.end() : profiles.Stations.find(key);
        if (found != profiles.Stations.end())
            return found->second;
    }
    return {};
}
