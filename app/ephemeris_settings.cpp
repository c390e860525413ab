#include "app/ephemeris_settings.h"

#include <QSettings>

namespace {

const char* const Group = "EPHEMERIS";
const char* const PreciseMoonKey = "PreciseMoon";

}  // namespace

QString EphemerisSettingsPath()
{
    return AppDataDir() + QString::fromLatin1(SettingsFile);
}

EphemerisRecord LoadEphemerisSettings(const QString& path)
{
    EphemerisRecord e = {};
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(Group);
    // Only the word the save writes turns it on: a hand-edited "yes" or "2" is
    // not mistaken for a choice.
    e.PreciseMoon = s.value(PreciseMoonKey).toString().trimmed().compare("true", Qt::CaseInsensitive) == 0;
    s.endGroup();
    return e;
}

void SaveEphemerisSettings(const QString& path, const EphemerisRecord& e)
{
    QSettings s(path, QSettings::IniFormat);
    s.beginGroup(Group);
    s.setValue(PreciseMoonKey, e.PreciseMoon);
    s.endGroup();
}
