// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkbudget/link_settings.h"

#include <QFile>
#include <QRegularExpression>

#include "model/records.h"
#include "settings/ini_text.h"
#include "settings/settings_file.h"

namespace {

// Keeps link parameters as text in two groups of the settings file, one for home and one shared by
// all DX stations, whose keys carry the call as a prefix. Load starts from the defaults and
// replaces what the file holds in acceptable form, then passes the entries found to
// settings::Remember. Saving goes through Values, which formats a whole StationParameters for
// settings::SaveGroup. Both directions use the same KeyNames, so a set is read under the names it
// was written with.
const char* const HomeGroup = "LINK_BUDGET";
const char* const DxGroup = "LINK_BUDGET_DX";

// The order matters: Load and Values address these by position, so index 5 must remain
// NoiseFigureDb. A new key needs an entry in both functions.
const char* const Keys[] = {"PowerW",        "GainDbi",       "DishDiameterM", "DishEfficiency", "FeedLossDb",
                            "NoiseFigureDb", "ReceiverTempK", "Polarisation",  "Mode",           "BandwidthHz"};
constexpr int KeyCount = sizeof Keys / sizeof Keys[0];

// The key names of one group: the plain names, or behind a call's prefix.
struct KeyNames {
    QByteArray Names[KeyCount];
    explicit KeyNames(const QByteArray& prefix)
    {
        for (int i = 0; i < KeyCount; ++i)
            Names[i] = prefix + Keys[i];
    }
    // The pointer leads into the stored name and is valid only while this object lives.
    const char* operator[](int i) const { return Names[i].constData(); }
};

// Case and outer spaces are dropped so that one call always finds the same set: " dl1abc/p"
// becomes "DL1ABC.P_".
QByteArray CallPrefix(const QString& call)
{
    return call.trimmed().toUpper().replace(QLatin1Char('/'), QLatin1Char('.')).toLatin1() + '_';
}

// Leaves the value untouched on failure, so the caller's default survives. Missing and empty text
// both fail the conversion; the result tells whether a number was accepted.
bool ReadNumber(const settings::GroupReader& s, const char* key, const ParameterLimits& limits, double* value)
{
    bool ok = false;
    const double v = s.Text(key, "").trimmed().toDouble(&ok);
    if (!ok || !WithinLimits(v, limits))
        return false;
    *value = v;
    return true;
}

std::vector<settings::KeyValue> Values(const KeyNames& k, const StationParameters& p)
{
    using settings::NumberValue;
    // The rows follow the order of Keys. A gain or noise figure not in use is written empty, which
    // is how Load recognises the choice, so its number is not kept. Mode must be a valid index
    // into LinkModes.
    return {{k[0], NumberValue(p.PowerW)},
            {k[1], p.UseGain ? NumberValue(p.GainDbi) : QByteArray()},
            {k[2], NumberValue(p.DishDiameterM)},
            {k[3], NumberValue(p.DishEfficiency)},
            {k[4], NumberValue(p.FeedLossDb)},
            {k[5], p.UseNoiseFigure ? NumberValue(p.NoiseFigureDb) : QByteArray()},
            {k[6], NumberValue(p.ReceiverTempK)},
            {k[7], settings::TextValue(QString::fromLatin1(PolarisationName(p.Pol)))},
            {k[8], settings::TextValue(QString::fromLatin1(LinkModes[p.Mode].Name))},
            {k[9], p.BandwidthHz > 0.0 ? NumberValue(p.BandwidthHz) : QByteArray()}};
}

// Reads one set of keys; found tells whether any of them is in the file.
StationParameters Load(const QString& path, const char* group, const KeyNames& k, bool* found)
{
    StationParameters p;
    const QByteArray file = QFile::encodeName(path);
    const QByteArray content = settings::ReadFile(file);
    const settings::GroupReader s(content, group);
    ReadNumber(s, k[0], PowerLimits, &p.PowerW);
    // An empty or refused gain leaves the dish, the default.
    p.UseGain = ReadNumber(s, k[1], GainLimits, &p.GainDbi);
    ReadNumber(s, k[2], DiameterLimits, &p.DishDiameterM);
    ReadNumber(s, k[3], EfficiencyLimits, &p.DishEfficiency);
    ReadNumber(s, k[4], FeedLossLimits, &p.FeedLossDb);
    ReadNumber(s, k[6], ReceiverTempLimits, &p.ReceiverTempK);
    QString text;
    // The reader's text is empty both for a missing key and for an empty one, so the key is looked
    // up separately to tell them apart.
    const bool figureStored = ini::Find(content, group, k[5], &text);
    if (!ReadNumber(s, k[5], NoiseFigureLimits, &p.NoiseFigureDb))
        // Stored empty: the temperature; missing or refused: the default.
        p.UseNoiseFigure = !(figureStored && text.trimmed().isEmpty());
    const QString pol = s.Text(k[7], "").trimmed();
    for (Polarisation candidate : {Polarisation::Linear, Polarisation::Circular, Polarisation::AdjustableLinear})
        if (pol.compare(QLatin1String(PolarisationName(candidate)), Qt::CaseInsensitive) == 0)
            p.Pol = candidate;
    // An unknown mode name gives a negative index and leaves the default.
    const int mode = FindLinkMode(s.Text(k[8], "").trimmed().toLatin1().constData());
    if (mode >= 0)
        p.Mode = mode;
    ReadNumber(s, k[9], BandwidthLimits, &p.BandwidthHz);

    // Only keys present in the file are collected, with the values now in effect: a refused PowerW
    // is passed on as its default.
    std::vector<settings::KeyValue> stored;
    for (const settings::KeyValue& kv : Values(k, p))
        if (ini::Find(content, group, kv.key, &text))
            stored.push_back(kv);
    settings::Remember(file, group, stored);
    // Presence of a key counts, not its content, so a set whose values were all refused is still
    // reported as found.
    if (found)
        *found = !stored.empty();
    return p;
}

}  // namespace

// Values writes these texts and Load matches them ignoring case; changing one would make stored
// settings fall back to the default.
const char* PolarisationName(Polarisation p)
{
    switch (p) {
    case Polarisation::Linear: return "Linear";
    case Polarisation::AdjustableLinear: return "AdjustableLinear";
    case Polarisation::Circular: break;
    }
    return "Circular";
}

QString LinkSettingsPath()
{
    return SettingsFilePath();
}

StationParameters LoadHomeLinkParameters(const QString& path)
{
    return Load(path, HomeGroup, KeyNames(QByteArray()), nullptr);
}

void SaveHomeLinkParameters(const QString& path, const StationParameters& p)
{
    settings::SaveGroup(QFile::encodeName(path), HomeGroup, Values(KeyNames(QByteArray()), p));
}

bool StorableCall(const QString& call)
{
    // Letters, digits and "/" exclude the underscore that ends the prefix, so one call's keys
    // cannot be mistaken for another's.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9/]+$"));
    return pattern.match(call.trimmed()).hasMatch();
}

StationParameters LoadDxLinkParameters(const QString& path, const QString& call, bool* found)
{
    if (!StorableCall(call)) {
        if (found)
            *found = false;
        return StationParameters();
    }
    return Load(path, DxGroup, KeyNames(CallPrefix(call)), found);
}

void SaveDxLinkParameters(const QString& path, const QString& call, const StationParameters& p)
{
    // A call that cannot be stored is skipped silently; nothing is written.
    if (StorableCall(call))
        settings::SaveGroup(QFile::encodeName(path), DxGroup, Values(KeyNames(CallPrefix(call)), p));
}
