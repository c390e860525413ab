// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ephemeris_settings.h"

#include <QFile>

#include "settings/ini_text.h"
#include "settings/settings_file.h"

namespace {

const char* const Group = "EPHEMERIS";
const char* const PreciseMoonKey = "PreciseMoon";

std::vector<settings::KeyValue> Values(const EphemerisRecord& e)
{
    return {{PreciseMoonKey, settings::BoolValue(e.PreciseMoon)}};
}

}  // namespace

QString EphemerisSettingsPath()
{
    return SettingsFilePath();
}

EphemerisRecord LoadEphemerisSettings(const QString& path)
{
    const QByteArray file = QFile::encodeName(path);
    const QByteArray content = settings::ReadFile(file);
    const settings::GroupReader s(content, Group);
    EphemerisRecord e = {};
    // As the station control reads its switches: true or 1 turns it on;
    // anything else, a hand-edited "yes" included, leaves the default.
    const QString v = s.Text(PreciseMoonKey, "").trimmed().toLower();
    e.PreciseMoon = v == QLatin1String("true") || v == QLatin1String("1");
    // What the file holds is what this run has read, so a save writes the
    // key only once the user changes it.
    QString text;
    if (ini::Find(content, Group, PreciseMoonKey, &text))
        settings::Remember(file, Group, Values(e));
    return e;
}

void SaveEphemerisSettings(const QString& path, const EphemerisRecord& e)
{
    settings::SaveGroup(QFile::encodeName(path), Group, Values(e));
}
