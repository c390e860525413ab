// SPDX-License-Identifier: GPL-3.0-or-later
// The settings group EPHEMERIS: its one key, its default, and the groups
// around it left alone.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "astro/ephemeris_cache.h"
#include "model/ephemeris_settings.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/test_support.h"

namespace {

// Makes the data folder first, since neither writing a file nor saving settings can be relied on
// to create it. The name is appended directly, so AppDataDir() has to end in a separator.
QString Path(const char* name)
{
    QDir().mkpath(AppDataDir());
    return AppDataDir() + name;
}

// A failed QVERIFY returns only from this helper: the test is marked as failed, but its caller
// carries on. The file is closed when f goes out of scope, so the text is on disk before the
// caller loads it.
void Write(const QString& path, const char* text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

}  // namespace

class EphemerisSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void OffWithoutFile()
    {
        const QString path = Path("missing-ephemeris.ini");
        QVERIFY(!LoadEphemerisSettings(path).PreciseMoon);
        // Loading must not create the file as a side effect; a missing one simply gives the
        // default, off.
        QVERIFY(!QFile::exists(path));
        QCOMPARE(EphemerisSettingsPath(), AppDataDir() + "Halvorin.ini");
    }

    void RoundTrip_data()
    {
        QTest::addColumn<bool>("precise");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void RoundTrip()
    {
        QFETCH(bool, precise);
        const QString path = Path("roundtrip-ephemeris.ini");
        EphemerisRecord e = {};
        // The opposite value is saved first, so the second save has to replace a key that is
        // already there. With a single save, the "off" row would pass even if nothing were
        // written, because off is also the default.
        e.PreciseMoon = !precise;
        SaveEphemerisSettings(path, e);
        e.PreciseMoon = precise;
        SaveEphemerisSettings(path, e);
        QCOMPARE(LoadEphemerisSettings(path).PreciseMoon, precise);
    }

    // Only the one key is written; the other groups stay as they were.
    void WritesOnlyItsKey()
    {
        const QString path = Path("shared-ephemeris.ini");
        Write(path, "[HOME_DATA]\nGrid=JO65mm\nFrequency=10368\n\n[OVERLAYS]\nStarsMagnitude=9\n");
        EphemerisRecord e = {};
        e.PreciseMoon = true;
        SaveEphemerisSettings(path, e);
        // The file is read back through QSettings and not through the loader under test, so an
        // error shared by saving and loading cannot hide. It is opened only after the save.
        QSettings s(path, QSettings::IniFormat);
        QCOMPARE(s.childGroups(), QStringList({"EPHEMERIS", "HOME_DATA", "OVERLAYS"}));
        s.beginGroup("EPHEMERIS");
        QCOMPARE(s.childKeys(), QStringList({"PreciseMoon"}));
        QCOMPARE(s.value("PreciseMoon").toString(), QString("true"));
        // Without this the keys below would be looked up inside EPHEMERIS, as
        // EPHEMERIS/HOME_DATA/Grid, and come back empty.
        s.endGroup();
        QCOMPARE(s.value("HOME_DATA/Grid").toString(), QString("JO65mm"));
        QCOMPARE(s.value("HOME_DATA/Frequency").toString(), QString("10368"));
        QCOMPARE(s.value("OVERLAYS/StarsMagnitude").toString(), QString("9"));
    }

    // Only "true" in either case and "1" turn the option on here; "yes" and "prec!se" leave it
    // off. This is stricter than settings::GroupReader::Bool, which takes any text other than
    // empty, "0" and "false" as true, so the two are not interchangeable.
    void HandEditedValues_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("precise");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("TRUE") << QByteArray("TRUE") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("empty") << QByteArray("") << false;
        QTest::newRow("yes") << QByteArray("yes") << false;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("garbage") << QByteArray("prec!se") << false;
    }
    void HandEditedValues()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, precise);
        const QString path = Path("edited-ephemeris.ini");
        Write(path, ("[EPHEMERIS]\nPreciseMoon=" + value + "\n").constData());
        QCOMPARE(LoadEphemerisSettings(path).PreciseMoon, precise);
    }

    // The state's record reaches every caller through the state's cache.
    void RecordReachesTheCache()
    {
        Model state;
        state.EphemerisSettings.PreciseMoon = true;
        // The cache is fetched anew through the state after each change, because the record is a
        // plain field and assigning to it notifies nobody. Switching on and then off shows that
        // the second value replaces the first.
        QVERIFY(state.Ephemerides().PreciseMoon());
        state.EphemerisSettings.PreciseMoon = false;
        QVERIFY(!state.Ephemerides().PreciseMoon());
    }
};

HALVORIN_TEST_MAIN(EphemerisSettingsTest)
#include "test_ephemeris_settings.moc"
