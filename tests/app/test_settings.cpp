// The settings file: defaults, round trip, what a hand-edited file may hold.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstring>

#include "app/records.h"
#include "tests/test_support.h"

namespace {

void WriteSettings(const char* fileName, const char* text)
{
    QDir().mkpath(AppDataDir());
    QFile f(AppDataDir() + fileName);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

}  // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void dataFolderIsBelowHome()
    {
        QCOMPARE(AppDataDir(), QDir::homePath() + "/AppData/Roaming/Halvorin/");
        QCOMPARE(QString(SettingsFile), QString("Halvorin.ini"));
    }

    void homeDefaultsWithoutFile()
    {
        HomeRecord home;
        std::memset(&home, 0x5a, sizeof home);
        QCOMPARE(LoadHomeData("missing-home.ini", home), 0);
        QCOMPARE(home.Callsign, "");
        QCOMPARE(home.Grid, "JJ00aa");
        QCOMPARE(home.Location, "Ocean");
        QCOMPARE(home.TrackingSource, 0);
        QCOMPARE(home.Latitude, 0.0);
        QCOMPARE(home.Longitude, 0.0);
        QCOMPARE(home.Frequency, 1296.0);
        QVERIFY(!QFile::exists(AppDataDir() + "missing-home.ini"));
    }

    void overlayDefaultsWithoutFile()
    {
        OverlayRecord o;
        std::memset(&o, 0x5a, sizeof o);
        QCOMPARE(LoadOverlaySettings("missing-overlays.ini", o), 0);
        QVERIFY(o.Sun && o.Moon && o.Mercury && o.Venus && o.Mars && o.Saturn && o.Jupiter && o.Neptune &&
                o.Uranus && o.Pluto);
        QVERIFY(!o.SunShading);
        QVERIFY(o.MoonShading);
        QVERIFY(o.SkyNoise);
        QCOMPARE(o.StarsMagnitude, 6);
        QVERIFY(o.Stars);
        QVERIFY(!o.Constellations);
        QVERIFY(o.LatitudeGridlines && o.LongitudeGridlines);
        QCOMPARE(o.MapOffset, 0);
        QVERIFY(!o.StarChart);
        QVERIFY(o.FavoriteStations);
    }

    void homeRoundTrip()
    {
        HomeRecord out {};
        out.TrackingSource = 17;
        CopyField(out.Callsign, CallsignBytes, "DL0ABC/P");
        CopyField(out.Grid, GridBytes, "JO62qm");
        CopyField(out.Location, LocationBytes, "Rooftop, Berlin");
        out.Latitude = 52.520833;
        out.Longitude = -13.375;
        out.Frequency = 10368.1;
        SaveHomeData("roundtrip.ini", out);

        HomeRecord in {};
        LoadHomeData("roundtrip.ini", in);
        QCOMPARE(in.TrackingSource, 17);
        QCOMPARE(in.Callsign, "DL0ABC/P");
        QCOMPARE(in.Grid, "JO62qm");
        QCOMPARE(in.Location, "Rooftop, Berlin");
        QCOMPARE(in.Latitude, 52.520833);
        QCOMPARE(in.Longitude, -13.375);
        QCOMPARE(in.Frequency, 10368.1);
    }

    void overlayRoundTrip()
    {
        OverlayRecord out {};
        out.Sun = true;
        out.Saturn = true;
        out.Neptune = true;
        out.SunShading = true;
        out.StarsMagnitude = 11;
        out.Constellations = true;
        out.MapOffset = 23;
        out.StarChart = true;
        SaveOverlaySettings("roundtrip.ini", out);

        OverlayRecord in;
        std::memset(&in, 0x5a, sizeof in);
        LoadOverlaySettings("roundtrip.ini", in);
        QVERIFY(in.Sun && in.Saturn && in.Neptune && in.SunShading && in.Constellations && in.StarChart);
        QVERIFY(!in.Moon && !in.Jupiter && !in.Uranus && !in.MoonShading && !in.SkyNoise && !in.Stars);
        QVERIFY(!in.LatitudeGridlines && !in.LongitudeGridlines && !in.FavoriteStations);
        QCOMPARE(in.StarsMagnitude, 11);
        QCOMPARE(in.MapOffset, 23);
    }

    // The fields hold Latin-1; a non-ASCII letter survives any number of saves.
    void latin1TextSurvivesRoundTrips()
    {
        HomeRecord out {};
        CopyField(out.Grid, GridBytes, "JO30");
        CopyField(out.Location, LocationBytes, "K\xf6ln-S\xfc" "d");
        CopyField(out.Callsign, CallsignBytes, "DL\xd8" "0X");
        for (int i = 0; i < 3; ++i) {
            SaveHomeData("latin1.ini", out);
            HomeRecord in {};
            LoadHomeData("latin1.ini", in);
            QCOMPARE(in.Location, "K\xf6ln-S\xfc" "d");
            QCOMPARE(in.Callsign, "DL\xd8" "0X");
            out = in;
        }
    }

    // Both groups live in one file: saving one keeps the other.
    void groupsShareOneFile()
    {
        HomeRecord home {};
        CopyField(home.Grid, GridBytes, "FN42kl");
        home.Frequency = 144.1;
        SaveHomeData("shared.ini", home);
        OverlayRecord o {};
        o.MapOffset = 5;
        SaveOverlaySettings("shared.ini", o);

        HomeRecord back {};
        LoadHomeData("shared.ini", back);
        QCOMPARE(back.Grid, "FN42kl");
        QCOMPARE(back.Frequency, 144.1);
        OverlayRecord oBack {};
        LoadOverlaySettings("shared.ini", oBack);
        QCOMPARE(oBack.MapOffset, 5);
    }

    void malformedNumbersReadAsZero_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("latitude words") << QByteArray("[HOME_DATA]\nLatitude=north\nLongitude=12.5\n");
        QTest::newRow("latitude empty") << QByteArray("[HOME_DATA]\nLatitude=\nLongitude=12.5\n");
        QTest::newRow("latitude trailing text") << QByteArray("[HOME_DATA]\nLatitude=48.1x\nLongitude=12.5\n");
    }
    void malformedNumbersReadAsZero()
    {
        QFETCH(QByteArray, text);
        const QByteArray name = "malformed-" + QByteArray::number(qHash(text)) + ".ini";
        WriteSettings(name.constData(), text.constData());
        HomeRecord home {};
        LoadHomeData(name.constData(), home);
        QCOMPARE(home.Latitude, 0.0);
        QCOMPARE(home.Longitude, 12.5);
        // Keys that are absent still take their defaults.
        QCOMPARE(home.Frequency, 1296.0);
        QCOMPARE(home.Grid, "JJ00aa");
    }

    void malformedIntegersReadAsZero()
    {
        WriteSettings("malformed-int.ini",
                      "[HOME_DATA]\nTrackingSource=Sun\nFrequency=fast\n[OVERLAYS]\nStarsMagnitude=bright\nMapOffset=3.5\n");
        HomeRecord home {};
        LoadHomeData("malformed-int.ini", home);
        QCOMPARE(home.TrackingSource, 0);
        QCOMPARE(home.Frequency, 0.0);
        OverlayRecord o {};
        LoadOverlaySettings("malformed-int.ini", o);
        QCOMPARE(o.StarsMagnitude, 0);
        QCOMPARE(o.MapOffset, 0);
    }

    // Whatever the file holds is cut at the field's width and stays terminated;
    // the guard bytes after each field show nothing was written past it.
    void overlongTextsAreCut()
    {
        WriteSettings("overlong.ini",
                      "[HOME_DATA]\nCallsign=ABCDEFGHIJKLMNOP\nGrid=JO62qm12345\n"
                      "Location=0123456789012345678901234567890123456789012345678901234567890123456789\n");
        struct Guarded {
            HomeRecord home;
            char guard[16];
        } g;
        std::memset(&g, 0x7e, sizeof g);
        LoadHomeData("overlong.ini", g.home);
        QCOMPARE(g.home.Callsign, "ABCDEFGHIJK");
        QCOMPARE(g.home.Grid, "JO62qm1");
        QCOMPARE(std::strlen(g.home.Location), size_t(LocationBytes - 1));
        QVERIFY(std::strncmp(g.home.Location, "0123456789012345678901234567890123456789012345678901234567890", 61) == 0);
        for (char c : g.guard)
            QCOMPARE(int(c), 0x7e);
    }

    void copyFieldNeverWritesPastTheField()
    {
        char field[GridBytes + 4];
        std::memset(field, 'Z', sizeof field);
        CopyField(field, GridBytes, "1234567890");
        QCOMPARE(field, "1234567");
        for (int i = GridBytes; i < int(sizeof field); ++i)
            QCOMPARE(field[i], 'Z');
        CopyField(field, GridBytes, static_cast<const char*>(nullptr));
        QCOMPARE(field, "");
    }

    void outOfRangeTrackingSourceIsKeptButTrackedAsMoon_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("tracked");
        QTest::newRow("24") << QByteArray("24") << 24 << int(Moon);
        QTest::newRow("-1") << QByteArray("-1") << -1 << int(Moon);
        QTest::newRow("huge") << QByteArray("2147483647") << 2147483647 << int(Moon);
        QTest::newRow("23 in range") << QByteArray("23") << 23 << int(UserRaDec);
    }
    void outOfRangeTrackingSourceIsKeptButTrackedAsMoon()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, loaded);
        QFETCH(int, tracked);
        const QByteArray name = "tracking-" + stored + ".ini";
        WriteSettings(name.constData(), ("[HOME_DATA]\nTrackingSource=" + stored + "\n").constData());
        LoadHomeData(name.constData(), HomeData);
        QCOMPARE(HomeData.TrackingSource, loaded);
        QCOMPARE(TrackedSource(), tracked);
    }

    void outOfRangeOverlayNumbersAreKept()
    {
        WriteSettings("offset.ini", "[OVERLAYS]\nMapOffset=-7\nStarsMagnitude=99\n");
        OverlayRecord o {};
        LoadOverlaySettings("offset.ini", o);
        QCOMPARE(o.MapOffset, -7);
        QCOMPARE(o.StarsMagnitude, 99);
    }
};

HALVORIN_TEST_MAIN(SettingsTest)
#include "test_settings.moc"
