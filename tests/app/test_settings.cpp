// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: defaults, round trip, what a hand-edited file may hold.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <cstring>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "dialogs/favoritesdialog.h"
#include "model/model.h"
#include "model/records.h"
#include "tests/platform/watchdog.h"
#include "tests/test_support.h"

namespace {

// The text is a C string and ends at its first zero byte, so rows with a NUL cannot go through
// here. QVERIFY leaves this helper only; the calling test goes on.
void WriteSettings(const char* fileName, const char* text)
{
    QDir().mkpath(AppDataDir());
    QFile f(AppDataDir() + fileName);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// The marker text keeps a file that cannot be read apart from one that is empty, so a comparison
// cannot pass by accident.
QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The key names of each group as they stand in the file, in file order.
QStringList KeysIn(const QByteArray& ini)
{
    // The current group is carried from line to line, and each key comes out as "GROUP/Key". A key
    // that stands twice is listed twice, so a save that adds a line instead of replacing one shows
    // up.
    QStringList keys;
    QString group;
    for (const QByteArray& raw : ini.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith('['))
            group = line.mid(1, line.indexOf(']') - 1);
        else if (line.contains('='))
            keys << group + "/" + line.left(line.indexOf('=')).trimmed();
    }
    return keys;
}

// strnlen stops at the capacity, so a field without a terminating zero is not read past its end.
QByteArray Field(const char* field, int capacity)
{
    return QByteArray(field, static_cast<int>(strnlen(field, static_cast<size_t>(capacity))));
}

}  // namespace

// Load and save calls take a bare file name and find it in AppDataDir(), while the tests add the
// folder themselves when they look at the file directly.
class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void dataFolderIsBelowHome()
    {
        // The trailing slash is part of the contract: paths are built by appending a file name
        // with nothing between.
        QCOMPARE(AppDataDir(), QDir::homePath() + "/AppData/Roaming/Halvorin/");
        QCOMPARE(QString(SettingsFile), QString("Halvorin.ini"));
        QCOMPARE(SettingsFilePath(), AppDataDir() + "Halvorin.ini");
    }

    void homeDefaultsWithoutFile()
    {
        HomeRecord home;
        // Every byte starts as garbage, so a field the load forgets to set cannot pass as a
        // default of zero or empty text.
        std::memset(&home, 0x5a, sizeof home);
        QCOMPARE(LoadHomeData("missing-home.ini", home), 0);
        QCOMPARE(home.Callsign, "");
        QCOMPARE(home.Grid, "JJ00aa");
        QCOMPARE(home.Location, "Ocean");
        QCOMPARE(home.TrackingSource, 0);
        // QCOMPARE on doubles allows a relative error, which is nothing at zero: this passes for
        // an exact zero alone.
        QCOMPARE(home.Latitude, 0.0);
        QCOMPARE(home.Longitude, 0.0);
        QCOMPARE(home.Frequency, 1296.0);
        // Loading defaults must not create the file; that is left to a save.
        QVERIFY(!QFile::exists(AppDataDir() + "missing-home.ini"));
    }

    void overlayDefaultsWithoutFile()
    {
        OverlayRecord o;
        std::memset(&o, 0x5a, sizeof o);
        QCOMPARE(LoadOverlaySettings("missing-overlays.ini", o), 0);
        // The defaults are on for each flag but three: SunShading, Constellations and StarChart
        // start off.
        QVERIFY(o.Sun && o.Moon && o.Mercury && o.Venus && o.Mars && o.Saturn && o.Jupiter && o.Neptune && o.Uranus
                && o.Pluto);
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
        HomeRecord out{};
        out.TrackingSource = 17;
        CopyField(out.Callsign, CallsignBytes, "DL0ABC/P");
        CopyField(out.Grid, GridBytes, "JO62qm");
        // An unquoted comma makes Qt's INI reader split a value into a list, so a place with a
        // comma tests the quoting.
        CopyField(out.Location, LocationBytes, "Rooftop, Berlin");
        // QCOMPARE accepts doubles that agree to about one part in 10^12, so the file must hold
        // the number with about that many digits; rounding to four decimals would fail.
        out.Latitude = 52.520833;
        out.Longitude = -13.375;
        out.Frequency = 10368.1;
        SaveHomeData("roundtrip.ini", out);

        HomeRecord in{};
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
        OverlayRecord out{};
        // The flags that are not set here are saved as false, although many of them, such as Moon
        // and Stars, are on by default.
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
        // Garbage in the record means that each false checked below must have been stored by the
        // load.
        std::memset(&in, 0x5a, sizeof in);
        LoadOverlaySettings("roundtrip.ini", in);
        QVERIFY(in.Sun && in.Saturn && in.Neptune && in.SunShading && in.Constellations && in.StarChart);
        // Moon, Jupiter and the others default to on, so they read as off here because the save
        // wrote "false" explicitly. A save that left out false values would turn them on again.
        QVERIFY(!in.Moon && !in.Jupiter && !in.Uranus && !in.MoonShading && !in.SkyNoise && !in.Stars);
        QVERIFY(!in.LatitudeGridlines && !in.LongitudeGridlines && !in.FavoriteStations);
        QCOMPARE(in.StarsMagnitude, 11);
        QCOMPARE(in.MapOffset, 23);
    }

    // Texts are stored as UTF-8 and come back the same through any number of
    // saves; Qt's own reader (an outside reader of the file) sees the same text.
    void textsSurviveRoundTrips_data()
    {
        QTest::addColumn<QByteArray>("location");  // UTF-8 bytes
        QTest::addColumn<QByteArray>("callsign");
        QTest::newRow("ASCII") << QByteArray("Shack") << QByteArray("DL0ABC/P");
        QTest::newRow("accented") << QByteArray("G\xc3\xb6teborg") << QByteArray("SM6\xc3\x85X");
        // The literal is split before the "d", which is a hex digit and would otherwise become
        // part of the \xb3 escape. The same split recurs in later rows.
        QTest::newRow("outside Latin-1") << QByteArray("\xc5\x81\xc3\xb3"
                                                       "d\xc5\xba")
                                         << QByteArray("SP\xc5\x81");
        // Three-byte and four-byte characters. The emoji lies beyond 16 bits, so a QString holds
        // it as a surrogate pair that must come back as one character.
        QTest::newRow("CJK and emoji") << QByteArray("\xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x93\xa1")
                                       << QByteArray("JA1\xe6\x9d\xb1");
        QTest::newRow("comma") << QByteArray("Boston, MA") << QByteArray("W1,X");
        QTest::newRow("INI syntax") << QByteArray("a;b=c #d [e]") << QByteArray("=;#");
        // Each sign alone, so that quoting for one of the others cannot hide it.
        QTest::newRow("semicolon alone") << QByteArray("a;b") << QByteArray(";Q0");
        QTest::newRow("hash alone") << QByteArray("a #b") << QByteArray("#Q0");
        QTest::newRow("equals alone") << QByteArray("a=b") << QByteArray("=Q0");
        QTest::newRow("bracket alone") << QByteArray("[a]") << QByteArray("[Q0]");
        QTest::newRow("quotes and backslashes") << QByteArray("5\" dish \\\\ \"x\"") << QByteArray("\\\"");
        // Blanks round an unquoted value are dropped on reading, so these survive only when the
        // value is quoted.
        QTest::newRow("blanks at both ends") << QByteArray("  roof  ") << QByteArray(" Q0 ");
        // Qt marks typed values with a leading at sign, as in @Invalid(), and doubles the sign for
        // plain text. Text that starts with one or two of them must neither gain nor lose any.
        QTest::newRow("at signs") << QByteArray("@home") << QByteArray("@@Invalid()");
        // The character after each of the first two odd bytes is a hex digit: 0x01 is followed by
        // "1" and 0x7f by "f". An escape such as \x1 written straight before the "1" would be read
        // back as \x11.
        QTest::newRow("control characters") << QByteArray("tab\there\x01"
                                                          "1\x7f"
                                                          "f")
                                            << QByteArray("a\nb");
        // An empty location that is stored must stay empty; the default "Ocean" is for a key that
        // is absent.
        QTest::newRow("empty") << QByteArray("") << QByteArray("");
    }
    void textsSurviveRoundTrips()
    {
        QFETCH(QByteArray, location);
        QFETCH(QByteArray, callsign);
        // The row's tag becomes the file name, "comma" giving text-comma.ini, so each row works on
        // a file of its own.
        const QByteArray name = "text-" + QByteArray(QTest::currentDataTag()).replace(' ', '-') + ".ini";
        QFile::remove(AppDataDir() + name);
        HomeRecord out{};
        CopyField(out.Grid, GridBytes, "JO57");
        CopyField(out.Location, LocationBytes, location);
        CopyField(out.Callsign, CallsignBytes, callsign);
        // Text that gains an escape or loses a blank in one round may still look right after the
        // first, so load and save are repeated on their own output.
        for (int i = 0; i < 3; ++i) {
            SaveHomeData(name.constData(), out);
            HomeRecord in{};
            LoadHomeData(name.constData(), in);
            QCOMPARE(Field(in.Location, LocationBytes), location);
            QCOMPARE(Field(in.Callsign, CallsignBytes), callsign);
            QSettings qt(AppDataDir() + name, QSettings::IniFormat);
            QCOMPARE(qt.value("HOME_DATA/Location").toString(), QString::fromUtf8(location));
            QCOMPARE(qt.value("HOME_DATA/Callsign").toString(), QString::fromUtf8(callsign));
            // A change between saves makes every save write the texts again.
            out = in;
            // Passes two and three save 100 and 101. The first one saves the zero of the empty
            // record, which is then overwritten here.
            out.Frequency = 100.0 + i;
            CopyField(out.Location, LocationBytes, location);
        }
    }

    // What a file may hold, written by hand or by an earlier build, and the
    // UTF-8 text it reads as. Latin-1 bytes (not valid UTF-8) read as Latin-1.
    void storedTextsReadAsTheyAre_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("location");
        QTest::newRow("comma, unquoted") << QByteArray("Location=Boston, MA") << QByteArray("Boston, MA");
        QTest::newRow("comma without blank") << QByteArray("Location=Boston,MA") << QByteArray("Boston,MA");
        QTest::newRow("three commas") << QByteArray("Location=a, b, c") << QByteArray("a, b, c");
        QTest::newRow("quoted") << QByteArray("Location=\"Boston, MA\"") << QByteArray("Boston, MA");
        QTest::newRow("blanks round the sign") << QByteArray("Location  =  Roof top  ") << QByteArray("Roof top");
        QTest::newRow("raw UTF-8") << QByteArray("Location=G\xc3\xb6teborg") << QByteArray("G\xc3\xb6teborg");
        // A lone 0xf6 is not valid UTF-8, so the value is taken as Latin-1: ö, which is held in
        // the record as the two bytes c3 b6.
        QTest::newRow("raw Latin-1") << QByteArray("Location=G\xf6teborg") << QByteArray("G\xc3\xb6teborg");
        QTest::newRow("Latin-1 with comma") << QByteArray("Location=K\xf6ln, S\xfc"
                                                          "d")
                                            << QByteArray("K\xc3\xb6ln, S\xc3\xbc"
                                                          "d");
        // The file holds a written-out escape, a backslash and x00f6. It ends at the "t", which is
        // no hex digit.
        QTest::newRow("escaped letter") << QByteArray("Location=G\\x00f6teborg") << QByteArray("G\xc3\xb6teborg");
        // Together with the "\n" added by the test, this line ends in CR LF; the CR must not end
        // up in the text.
        QTest::newRow("CR LF file") << QByteArray("Location=Shack\r") << QByteArray("Shack");
        // This row and the next read the same: a doubled sign is undone, a single one that begins
        // no known type stays.
        QTest::newRow("doubled at sign") << QByteArray("Location=@@home") << QByteArray("@home");
        QTest::newRow("single at sign") << QByteArray("Location=@home") << QByteArray("@home");
        // The last line of a key counts. A save must therefore change that line too, as the "key
        // twice" row of saveEditsOnlyItsLine demands.
        QTest::newRow("later line wins") << QByteArray("Location=first\nLocation=second") << QByteArray("second");
        // The line opens a group of its own, so HOME_DATA has no Location and the default applies.
        QTest::newRow("key of another group") << QByteArray("[OTHER]\nLocation=elsewhere") << QByteArray("Ocean");
    }
    void storedTextsReadAsTheyAre()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, location);
        // The hash just gives each row a file name free of the odd characters in the line.
        const QByteArray name = "stored-" + QByteArray::number(qHash(line)) + ".ini";
        WriteSettings(name.constData(), ("[HOME_DATA]\nGrid=JO57\n" + line + "\n").constData());
        HomeRecord home{};
        LoadHomeData(name.constData(), home);
        QCOMPARE(Field(home.Location, LocationBytes), location);
        // The next save of another change keeps the text as it was read.
        home.Frequency = 50.1;
        // The frequency gives the save something to write, so the file is really rewritten while
        // the location, in whatever form it was stored, has to read the same afterwards.
        SaveHomeData(name.constData(), home);
        HomeRecord again{};
        LoadHomeData(name.constData(), again);
        QCOMPARE(Field(again.Location, LocationBytes), location);
        QCOMPARE(again.Frequency, 50.1);
    }

    // CR LF, LF and a lone CR each end a line: a file from an old Mac editor
    // reads as the lines it shows.
    void lineEndsOfEveryKind_data()
    {
        QTest::addColumn<QByteArray>("ending");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("CR alone") << QByteArray("\r");
        // Each line end becomes CR LF, CR LF, CR, so there are two blank lines between entries,
        // and a CR LF pair must count as one end rather than two.
        QTest::newRow("mixed") << QByteArray("\r\n\r\n\r");
    }
    void lineEndsOfEveryKind()
    {
        QFETCH(QByteArray, ending);
        // A reader that does not move on at a lone CR would never finish. The guard lives to the
        // end of the function and so covers both loads.
        testsupport::Watchdog watchdog(10, "a settings file of odd line ends");
        const QByteArray name = "ends-" + QByteArray::number(qHash(ending)) + ".ini";
        QByteArray text = "[HOME_DATA]\nCallsign=Q0CR\nGrid=FN42kl\nFrequency=432.1\n[OVERLAYS]\nMapOffset=7\n";
        // If a lone CR were not seen as a line end, the whole file would be one long header line
        // and no key would be found.
        text.replace("\n", ending);
        WriteSettings(name.constData(), text.constData());
        HomeRecord home{};
        LoadHomeData(name.constData(), home);
        QCOMPARE(home.Callsign, "Q0CR");
        QCOMPARE(home.Grid, "FN42kl");
        QCOMPARE(home.Frequency, 432.1);
        OverlayRecord o{};
        LoadOverlaySettings(name.constData(), o);
        // MapOffset is the last line and in the second group, so it is read only if every line end
        // before it was recognised.
        QCOMPARE(o.MapOffset, 7);
    }

    // A text longer than its field keeps the whole characters that fit.
    void textsCutAtCharacterBoundaries_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("capacity");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("ASCII fits") << QByteArray("JO62qm") << GridBytes << QByteArray("JO62qm");
        // The capacity includes the terminating zero: a grid field of 8 bytes keeps seven
        // characters.
        QTest::newRow("ASCII cut") << QByteArray("JO62qm1234") << GridBytes << QByteArray("JO62qm1");
        // Ten letters and a two-byte one need 12 bytes, and a callsign field has room for 11.
        // Cutting at the byte would leave a lone 0xc3, so the letter goes as a whole.
        QTest::newRow("two-byte letter across the end")
            << QByteArray("ABCDEFGHIJ\xc3\xb6") << CallsignBytes << QByteArray("ABCDEFGHIJ");
        // Nine letters and a two-byte one fill the 11 bytes exactly; it is the Z that no longer
        // fits.
        QTest::newRow("two-byte letter just fits")
            << QByteArray("ABCDEFGHI\xc3\xb6Z") << CallsignBytes << QByteArray("ABCDEFGHI\xc3\xb6");
        // Six letters leave one free byte of seven, too few for a three-byte character, so the
        // byte stays unused.
        QTest::newRow("three-byte across the end")
            << QByteArray("ABCDEF\xe6\x9d\xb1") << GridBytes << QByteArray("ABCDEF");
        QTest::newRow("four-byte across the end")
            << QByteArray("ABCDEFGH\xf0\x9f\x93\xa1") << CallsignBytes << QByteArray("ABCDEFGH");
        // Six letters of two bytes need 12 bytes. Five of them, 10 bytes, are kept, and the
        // eleventh byte stays unused.
        QTest::newRow("only multi-byte") << QByteArray("\xc3\x96\xc3\x96\xc3\x96\xc3\x96\xc3\x96\xc3\x96")
                                         << CallsignBytes << QByteArray("\xc3\x96\xc3\x96\xc3\x96\xc3\x96\xc3\x96");
        // Not UTF-8: every byte is a letter of its own, nothing is dropped.
        QTest::newRow("Latin-1 cut by bytes")
            << QByteArray("ABCDEFGHIJ\xb6\xf6") << CallsignBytes << QByteArray("ABCDEFGHIJ\xb6");
    }
    void textsCutAtCharacterBoundaries()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, capacity);
        QFETCH(QByteArray, kept);
        // The buffer is larger than the capacities used in the rows and filled with 'Z', so a
        // write beyond the capacity shows in the loop below.
        char field[80];
        std::memset(field, 'Z', sizeof field);
        CopyField(field, capacity, text);
        QCOMPARE(Field(field, capacity), kept);
        for (int i = capacity; i < int(sizeof field); ++i)
            QCOMPARE(field[i], 'Z');
        // Through the file: a location of 62 letters and an "ö" keeps the 62.
        const QByteArray location = QByteArray(62, 'L') + "\xc3\xb6";
        // 62 letters and a two-byte ö make 64 bytes, which together with the terminating zero is
        // more than the field holds. The load must cut at a character just as a direct CopyField
        // does.
        WriteSettings("cut.ini", "[HOME_DATA]\nLocation=" + location + "\n");
        HomeRecord home{};
        LoadHomeData("cut.ini", home);
        QCOMPARE(Field(home.Location, LocationBytes), QByteArray(62, 'L'));
    }

    // How a field's bytes are shown: UTF-8, else Latin-1.
    void stationTextDecodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ASCII") << QByteArray("FN42kl") << QString("FN42kl");
        QTest::newRow("UTF-8") << QByteArray("Z\xc3\xbcrich") << QString::fromUtf16(u"Z\u00fcrich");
        QTest::newRow("Latin-1") << QByteArray("Z\xfcrich") << QString::fromUtf16(u"Z\u00fcrich");
        QTest::newRow("UTF-8 outside Latin-1") << QByteArray("\xc5\x81\xc3\xb3"
                                                             "d\xc5\xba")
                                               << QString::fromUtf16(u"\u0141\u00f3d\u017a");
        // A lead byte with nothing after it makes the text invalid UTF-8, and the whole field
        // falls back to Latin-1: 0xc3 is shown as Ã. This is why CopyField must not cut a
        // character in half.
        QTest::newRow("cut UTF-8 is Latin-1") << QByteArray("ab\xc3") << QString::fromUtf16(u"ab\u00c3");
        // c0 af is a two-byte spelling of "/", which UTF-8 forbids because the one-byte form
        // exists.
        QTest::newRow("overlong form is Latin-1") << QByteArray("\xc0\xaf") << QString::fromUtf16(u"\u00c0\u00af");
        // ed a0 80 would be U+D800, half of a surrogate pair, and UTF-8 does not allow those.
        QTest::newRow("surrogate is Latin-1")
            << QByteArray("\xed\xa0\x80") << QString::fromUtf16(u"\u00ed\u00a0\u0080");
    }
    void stationTextDecodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // The zeroed array supplies the end of the text, since memcpy copies the bytes without
        // one.
        char field[LocationBytes] = {};
        std::memcpy(field, bytes.constData(), size_t(bytes.size()));
        QCOMPARE(StationText(field, LocationBytes), shown);
        // A field filled to its last byte has no zero; nothing past it is read.
        char full[4] = {'A', 'B', 'C', 'D'};
        QCOMPARE(StationText(full, 4), QString("ABCD"));
    }

    // Both groups live in one file: saving one keeps the other.
    void groupsShareOneFile()
    {
        HomeRecord home{};
        CopyField(home.Grid, GridBytes, "FN42kl");
        home.Frequency = 144.1;
        SaveHomeData("shared.ini", home);
        OverlayRecord o{};
        o.MapOffset = 5;
        // This save must add its group to the file as it stands. One that wrote a fresh file would
        // lose the home data, and the grid below would read as the default JJ00aa.
        SaveOverlaySettings("shared.ini", o);

        HomeRecord back{};
        LoadHomeData("shared.ini", back);
        QCOMPARE(back.Grid, "FN42kl");
        QCOMPARE(back.Frequency, 144.1);
        OverlayRecord oBack{};
        LoadOverlaySettings("shared.ini", oBack);
        QCOMPARE(oBack.MapOffset, 5);
    }

    void malformedNumbersReadAsZero_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("latitude words") << QByteArray("[HOME_DATA]\nLatitude=north\nLongitude=12.5\n");
        QTest::newRow("latitude empty") << QByteArray("[HOME_DATA]\nLatitude=\nLongitude=12.5\n");
        // The whole text must be a number: 48.1x reads as zero and not as 48.1.
        QTest::newRow("latitude trailing text") << QByteArray("[HOME_DATA]\nLatitude=48.1x\nLongitude=12.5\n");
    }
    void malformedNumbersReadAsZero()
    {
        QFETCH(QByteArray, text);
        const QByteArray name = "malformed-" + QByteArray::number(qHash(text)) + ".ini";
        WriteSettings(name.constData(), text.constData());
        HomeRecord home{};
        LoadHomeData(name.constData(), home);
        QCOMPARE(home.Latitude, 0.0);
        // The longitude follows the bad line in the file, so one bad value does not stop the
        // reading of the rest.
        QCOMPARE(home.Longitude, 12.5);
        // Keys that are absent still take their defaults.
        QCOMPARE(home.Frequency, 1296.0);
        QCOMPARE(home.Grid, "JJ00aa");
    }

    void malformedIntegersReadAsZero()
    {
        // A bad integer reads as zero, not as the default: StarsMagnitude gives 0 although an
        // absent key gives 6. MapOffset=3.5 is not an integer either and gives 0, not 3.
        WriteSettings(
            "malformed-int.ini",
            "[HOME_DATA]\nTrackingSource=Sun\nFrequency=fast\n[OVERLAYS]\nStarsMagnitude=bright\nMapOffset=3.5\n");
        HomeRecord home{};
        LoadHomeData("malformed-int.ini", home);
        QCOMPARE(home.TrackingSource, 0);
        // A frequency that is not a number is no frequency: the default one.
        QCOMPARE(home.Frequency, 1296.0);
        OverlayRecord o{};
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
        // The guard bytes lie directly behind the record, where a write running over the end of it
        // would land.
        struct Guarded {
            HomeRecord home;
            char guard[16];
        } g;
        // The fill holds no zero byte, so the strlen below ends in the right place only if the
        // load itself terminated the text.
        std::memset(&g, 0x7e, sizeof g);
        LoadHomeData("overlong.ini", g.home);
        QCOMPARE(g.home.Callsign, "ABCDEFGHIJK");
        QCOMPARE(g.home.Grid, "JO62qm1");
        // The stored text has 70 characters, more than the field holds, so the field must be full
        // up to the last byte, which is the zero.
        QCOMPARE(std::strlen(g.home.Location), size_t(LocationBytes - 1));
        QVERIFY(std::strncmp(g.home.Location, "0123456789012345678901234567890123456789012345678901234567890", 61)
                == 0);
        for (char c : g.guard)
            QCOMPARE(int(c), 0x7e);
    }

    void copyFieldNeverWritesPastTheField()
    {
        char field[GridBytes + 4];
        std::memset(field, 'Z', sizeof field);
        CopyField(field, GridBytes, "1234567890");
        // Eight bytes keep seven digits and the zero.
        QCOMPARE(field, "1234567");
        for (int i = GridBytes; i < int(sizeof field); ++i)
            QCOMPARE(field[i], 'Z');
        // A null pointer is accepted and empties the field. The cast gives the null its pointer
        // type, so that this call tests the const char* form.
        CopyField(field, GridBytes, static_cast<const char*>(nullptr));
        QCOMPARE(field, "");
    }

    void outOfRangeTrackingSourceIsKeptButTrackedAsMoon_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("loaded");
        QTest::addColumn<SourceId>("tracked");
        // 23 is the last valid source and 24 the first number past it, so these two rows pin the
        // upper edge of the range.
        QTest::newRow("24") << QByteArray("24") << 24 << SourceId::Moon;
        QTest::newRow("-1") << QByteArray("-1") << -1 << SourceId::Moon;
        QTest::newRow("huge") << QByteArray("2147483647") << 2147483647 << SourceId::Moon;
        QTest::newRow("23 in range") << QByteArray("23") << 23 << SourceId::UserRaDec;
    }
    void outOfRangeTrackingSourceIsKeptButTrackedAsMoon()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, loaded);
        QFETCH(SourceId, tracked);
        const QByteArray name = "tracking-" + stored + ".ini";
        WriteSettings(name.constData(), ("[HOME_DATA]\nTrackingSource=" + stored + "\n").constData());
        Model state;
        LoadHomeData(name.constData(), state.HomeData);
        // The load keeps the number as stored, and TrackedSource() is where a bad one turns into
        // the Moon. Code that uses HomeData.TrackingSource directly can therefore meet any int,
        // negative ones included.
        QCOMPARE(state.HomeData.TrackingSource, loaded);
        QCOMPARE(state.TrackedSource(), tracked);
    }

    void outOfRangeOverlayNumbersAreKept()
    {
        // The loader does no range check here either. Whoever uses MapOffset or StarsMagnitude has
        // to cope with values such as -7 or 99.
        WriteSettings("offset.ini", "[OVERLAYS]\nMapOffset=-7\nStarsMagnitude=99\n");
        OverlayRecord o{};
        LoadOverlaySettings("offset.ini", o);
        QCOMPARE(o.MapOffset, -7);
        QCOMPARE(o.StarsMagnitude, 99);
    }

    // No operating frequency is zero, negative or not a number.
    void unusableFrequencyReadsAsDefault_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<double>("frequency");
        QTest::newRow("zero") << QByteArray("0") << 1296.0;
        QTest::newRow("zero with decimals") << QByteArray("0.000") << 1296.0;
        // Minus zero compares equal to zero, so a test for "less than zero" alone would let it
        // through.
        QTest::newRow("minus zero") << QByteArray("-0") << 1296.0;
        QTest::newRow("negative") << QByteArray("-5") << 1296.0;
        QTest::newRow("words") << QByteArray("abc") << 1296.0;
        // A leading number is not enough: reading just the 144 would fail this row.
        QTest::newRow("with unit") << QByteArray("144 MHz") << 1296.0;
        QTest::newRow("empty") << QByteArray("") << 1296.0;
        // Qt's number conversion accepts "nan" and "inf" as valid texts, so a successful
        // conversion does not yet mean a usable number. NaN also fails every comparison, so it
        // slips past a check written as "reject if not above zero" in the wrong sense.
        QTest::newRow("not a number") << QByteArray("nan") << 1296.0;
        QTest::newRow("infinite") << QByteArray("inf") << 1296.0;
        // A double ends near 1.8e308, so this overflows.
        QTest::newRow("beyond double range") << QByteArray("1e400") << 1296.0;
        QTest::newRow("decimal comma") << QByteArray("1296,1") << 1296.0;
        QTest::newRow("usable") << QByteArray("144.1") << 144.1;
        // The limit is zero itself, with no smallest sensible frequency above it.
        QTest::newRow("tiny but positive") << QByteArray("1e-3") << 0.001;
    }
    void unusableFrequencyReadsAsDefault()
    {
        QFETCH(QByteArray, stored);
        QFETCH(double, frequency);
        const QByteArray name = "frequency-" + QByteArray::number(qHash(stored)) + ".ini";
        WriteSettings(name.constData(), ("[HOME_DATA]\nFrequency=" + stored + "\n").constData());
        HomeRecord home{};
        LoadHomeData(name.constData(), home);
        QCOMPARE(home.Frequency, frequency);
    }

    // The key texts of the settings file, written out here and not taken from
    // the code that saves and loads them: a key renamed in both would still
    // round-trip, but another build's file would no longer be read.
    void fileHoldsTheKeyNames()
    {
        // The order counts as well: the groups stand in the order of the two saves below, and the
        // keys in the order in which each save writes them.
        const QStringList expected = {"HOME_DATA/Callsign",
                                      "HOME_DATA/Grid",
                                      "HOME_DATA/Location",
                                      "HOME_DATA/TrackingSource",
                                      "HOME_DATA/Latitude",
                                      "HOME_DATA/Longitude",
                                      "HOME_DATA/Frequency",
                                      "OVERLAYS/SunOverlay",
                                      "OVERLAYS/MoonOverlay",
                                      "OVERLAYS/MercuryOverlay",
                                      "OVERLAYS/VenusOverlay",
                                      "OVERLAYS/MarsOverlay",
                                      "OVERLAYS/SaturnOverlay",
                                      "OVERLAYS/JupiterOverlay",
                                      "OVERLAYS/NeptuneOverlay",
                                      "OVERLAYS/UranusOverlay",
                                      "OVERLAYS/PlutoOverlay",
                                      "OVERLAYS/SunShadingOverlay",
                                      "OVERLAYS/MoonShadingOverlay",
                                      "OVERLAYS/SkyNoiseOverlay",
                                      "OVERLAYS/StarsMagnitude",
                                      "OVERLAYS/StarsOverlay",
                                      "OVERLAYS/ConstellationsOverlay",
                                      "OVERLAYS/LatitudeGridlines",
                                      "OVERLAYS/LongitudeGridlines",
                                      "OVERLAYS/MapOffset",
                                      "OVERLAYS/StarChartOverlay",
                                      "OVERLAYS/FavoriteStationsOverlay"};
        // A file left by an earlier run would keep its lines, and keys no longer written would
        // still be found.
        QFile::remove(AppDataDir() + "keys.ini");
        HomeRecord home{};
        CopyField(home.Grid, GridBytes, "FN42kl");
        SaveHomeData("keys.ini", home);
        OverlayRecord o{};
        // The record is all zeros and false, and still every key is expected: a first save into a
        // file writes the whole group, not just the values that differ from the defaults.
        SaveOverlaySettings("keys.ini", o);
        QCOMPARE(KeysIn(FileBytes(AppDataDir() + "keys.ini")), expected);
    }

    // A file another build wrote, every value away from its default, read
    // through the same key texts.
    void readsEveryKeyByItsName()
    {
        WriteSettings("named.ini",
                      "[HOME_DATA]\nCallsign=Q0KEY\nGrid=FN42kl\nLocation=Named\nTrackingSource=5\n"
                      "Latitude=42.5\nLongitude=-71.25\nFrequency=432.1\n"
                      "[OVERLAYS]\nSunOverlay=false\nMoonOverlay=false\nMercuryOverlay=false\nVenusOverlay=false\n"
                      "MarsOverlay=false\nSaturnOverlay=false\nJupiterOverlay=false\nNeptuneOverlay=false\n"
                      "UranusOverlay=false\nPlutoOverlay=false\nSunShadingOverlay=true\nMoonShadingOverlay=false\n"
                      "SkyNoiseOverlay=false\nStarsMagnitude=9\nStarsOverlay=false\nConstellationsOverlay=true\n"
                      "LatitudeGridlines=false\nLongitudeGridlines=false\nMapOffset=7\nStarChartOverlay=true\n"
                      "FavoriteStationsOverlay=false\n");
        HomeRecord h{};
        LoadHomeData("named.ini", h);
        QCOMPARE(h.Callsign, "Q0KEY");
        QCOMPARE(h.Grid, "FN42kl");
        QCOMPARE(h.Location, "Named");
        QCOMPARE(h.TrackingSource, 5);
        QCOMPARE(h.Latitude, 42.5);
        QCOMPARE(h.Longitude, -71.25);
        QCOMPARE(h.Frequency, 432.1);
        OverlayRecord o;
        // A flag the load does not touch must not pass as false by way of a zeroed record.
        std::memset(&o, 0x5a, sizeof o);
        LoadOverlaySettings("named.ini", o);
        // These are the flags that default to on. If the loader looked for another key name, it
        // would find nothing and fall back to true, so "off" proves that the name matched.
        const bool flags[] = {o.Sun,
                              o.Moon,
                              o.Mercury,
                              o.Venus,
                              o.Mars,
                              o.Saturn,
                              o.Jupiter,
                              o.Neptune,
                              o.Uranus,
                              o.Pluto,
                              o.MoonShading,
                              o.SkyNoise,
                              o.Stars,
                              o.LatitudeGridlines,
                              o.LongitudeGridlines,
                              o.FavoriteStations};
        for (size_t i = 0; i < sizeof flags / sizeof flags[0]; ++i)
            QVERIFY2(!flags[i], qPrintable(QString("flag %1 of the default-on ones read as on").arg(i)));
        // The three flags that default to off are on in the file, for the same reason the other
        // way round.
        QVERIFY(o.SunShading && o.Constellations && o.StarChart);
        QCOMPARE(o.StarsMagnitude, 9);
        QCOMPARE(o.MapOffset, 7);
    }

    // A save writes what this run changed into the file as it is then: what
    // a second instance or a hand edit wrote meanwhile stays.
    void saveKeepsWhatOthersWrote_data()
    {
        QTest::addColumn<int>("change");  // what this run changes before saving
        QTest::addColumn<QByteArray>("expected");
        // This is the file as the others left it, and each expected result is this text with one
        // edit. "Latitude=north" is kept as written although it reads as zero: the value was not
        // changed, so its line is not touched.
        const QByteArray others = "; kept comment\n[HOME_DATA]\nCallsign=Q0MINE\nGrid=FN42kl\nLocation=Theirs\n"
                                  "TrackingSource=0\nLatitude=north\nLongitude=-71.125\nFrequency=2304\n"
                                  "Extra=unknown key\n\n[OVERLAYS]\nMapOffset=9\nSunOverlay=false\n";
        // Nothing was changed here, so the file must come out byte for byte as the others left it.
        QTest::newRow("nothing") << 0 << others;
        QTest::newRow("tracked source") << 1 << QByteArray(others).replace("TrackingSource=0", "TrackingSource=1");
        // Here both sides changed the same key, and the one that saves last wins: 2304 becomes
        // 50.1.
        QTest::newRow("frequency too") << 2 << QByteArray(others).replace("Frequency=2304", "Frequency=50.1");
        QTest::newRow("an overlay") << 3 << QByteArray(others).replace("MapOffset=9", "MapOffset=4");
        // StarsOverlay is absent and was read as on, so turning it off adds one line after the
        // group's last key. The other absent overlays are not written out.
        QTest::newRow("a key not in the file")
            << 4 << QByteArray(others).replace("SunOverlay=false\n", "SunOverlay=false\nStarsOverlay=false\n");
    }
    void saveKeepsWhatOthersWrote()
    {
        QFETCH(int, change);
        QFETCH(QByteArray, expected);
        WriteSettings("shared-run.ini",
                      "; kept comment\n[HOME_DATA]\nCallsign=Q0MINE\nGrid=FN42kl\nLocation=Mine\nTrackingSource=0\n"
                      "Latitude=north\nLongitude=-71.125\nFrequency=144.1\n\n[OVERLAYS]\nMapOffset=2\n");
        HomeRecord home{};
        // The two loads set the state that a later save compares with. The record holds
        // Location=Mine and 144.1 from here on.
        LoadHomeData("shared-run.ini", home);
        OverlayRecord o{};
        LoadOverlaySettings("shared-run.ini", o);
        // Meanwhile another instance saves its frequency, a hand edit its place.
        WriteSettings("shared-run.ini",
                      "; kept comment\n[HOME_DATA]\nCallsign=Q0MINE\nGrid=FN42kl\nLocation=Theirs\nTrackingSource=0\n"
                      "Latitude=north\nLongitude=-71.125\nFrequency=2304\nExtra=unknown key\n\n"
                      "[OVERLAYS]\nMapOffset=9\nSunOverlay=false\n");
        if (change == 1)
            home.TrackingSource = 1;
        if (change == 2)
            home.Frequency = 50.1;
        if (change == 3)
            o.MapOffset = 4;
        if (change == 4)
            o.Stars = false;
        // The record still says Mine and 144.1 while the file says Theirs and 2304. A save that
        // compared the record with the file would take these for changes and write the old values
        // back, so the comparison must be with what was loaded.
        SaveHomeData("shared-run.ini", home);
        SaveOverlaySettings("shared-run.ini", o);
        QCOMPARE(FileBytes(AppDataDir() + "shared-run.ini"), expected);
    }

    // Where a changed value goes in files of every shape: its own line is
    // replaced, or a line is added to its group, or its group to the file;
    // every other byte stays.
    void saveEditsOnlyItsLine_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("in place") << QByteArray("[HOME_DATA]\nGrid=JO57\nFrequency=144\nLocation=X\n")
                                  << QByteArray("[HOME_DATA]\nGrid=JO57\nFrequency=50.1\nLocation=X\n");
        // The last line lacks its line end. It has to be completed first, or the new key would be
        // glued on as "Grid=JO57Frequency=50.1".
        QTest::newRow("no line end at the end")
            << QByteArray("[HOME_DATA]\nGrid=JO57") << QByteArray("[HOME_DATA]\nGrid=JO57\nFrequency=50.1\n");
        // The new line goes directly after Grid, ahead of the blank line, so the gap between the
        // groups stays where it was.
        QTest::newRow("added after the group's last key")
            << QByteArray("[HOME_DATA]\nGrid=JO57\n\n[OVERLAYS]\nMapOffset=2\n")
            << QByteArray("[HOME_DATA]\nGrid=JO57\nFrequency=50.1\n\n[OVERLAYS]\nMapOffset=2\n");
        // A new group is put at the end of the file with one blank line before it.
        QTest::newRow("group not there") << QByteArray("[OVERLAYS]\nMapOffset=2\n")
                                         << QByteArray("[OVERLAYS]\nMapOffset=2\n\n[HOME_DATA]\nFrequency=50.1\n");
        QTest::newRow("CR LF file") << QByteArray("[HOME_DATA]\r\nGrid=JO57\r\nFrequency=144\r\n")
                                    << QByteArray("[HOME_DATA]\r\nGrid=JO57\r\nFrequency=50.1\r\n");
        // An added line takes the line end that the file already uses; the CR-only rows below ask
        // the same of a lone CR.
        QTest::newRow("CR LF, key added") << QByteArray("[HOME_DATA]\r\nGrid=JO57\r\n")
                                          << QByteArray("[HOME_DATA]\r\nGrid=JO57\r\nFrequency=50.1\r\n");
        // An old Mac editor's file: a CR alone ends each line.
        QTest::newRow("CR-only file") << QByteArray("[HOME_DATA]\rGrid=JO57\rFrequency=144\rLocation=X\r")
                                      << QByteArray("[HOME_DATA]\rGrid=JO57\rFrequency=50.1\rLocation=X\r");
        QTest::newRow("CR-only, key added") << QByteArray("[HOME_DATA]\rGrid=JO57\r\r[OVERLAYS]\rMapOffset=2\r")
                                            << QByteArray("[HOME_DATA]\rGrid=JO57\rFrequency=50.1\r\r[OVERLAYS]\r"
                                                          "MapOffset=2\r");
        QTest::newRow("CR-only, group added") << QByteArray("[OVERLAYS]\rMapOffset=2")
                                              << QByteArray("[OVERLAYS]\rMapOffset=2\r\r[HOME_DATA]\rFrequency=50.1\r");
        // The last of two lines is the one a load takes, so that is the one to replace. Changing
        // the first would have no effect on the next load.
        QTest::newRow("key twice: the one read") << QByteArray("[HOME_DATA]\nFrequency=1\nFrequency=144\n")
                                                 << QByteArray("[HOME_DATA]\nFrequency=1\nFrequency=50.1\n");
        // When a group appears twice, the new key goes to the end of its last part.
        QTest::newRow("group twice") << QByteArray(
            "[HOME_DATA]\nGrid=JO57\n[OVERLAYS]\nMapOffset=2\n[HOME_DATA]\nLocation=X\n")
                                     << QByteArray("[HOME_DATA]\nGrid=JO57\n[OVERLAYS]\nMapOffset=2\n[HOME_DATA]\n"
                                                   "Location=X\nFrequency=50.1\n");
        // Blanks inside the brackets do not make it another group. The replaced line loses its own
        // blanks and is written in the plain form, while its neighbours keep theirs.
        QTest::newRow("comments and blanks") << QByteArray("# top\n[ HOME_DATA ]\n; note\n  Frequency = 144  \n; end\n")
                                             << QByteArray("# top\n[ HOME_DATA ]\n; note\nFrequency=50.1\n; end\n");
        QTest::newRow("same key in another group") << QByteArray("[OTHER]\nFrequency=7\n[HOME_DATA]\nGrid=JO57\n")
                                                   << QByteArray("[OTHER]\nFrequency=7\n[HOME_DATA]\nGrid=JO57\n"
                                                                 "Frequency=50.1\n");
    }
    void saveEditsOnlyItsLine()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        WriteSettings("shape.ini", before.constData());
        HomeRecord home{};
        LoadHomeData("shape.ini", home);
        // The frequency loaded in the rows is 144 or the default 1296, so 50.1 is a change in each
        // of them, and the only one.
        home.Frequency = 50.1;
        SaveHomeData("shape.ini", home);
        QCOMPARE(FileBytes(AppDataDir() + "shape.ini"), after);
    }

    // A save after a save writes only what changed since the last one.
    void secondSaveWritesOnlyItsChange()
    {
        QFile::remove(AppDataDir() + "twice.ini");
        HomeRecord home{};
        CopyField(home.Grid, GridBytes, "JO57");
        home.Frequency = 144.0;
        SaveHomeData("twice.ini", home);
        // The edit comes between the two saves and without a load: the file now has KP20 while the
        // record still holds JO57.
        WriteSettings("twice.ini", FileBytes(AppDataDir() + "twice.ini").replace("Grid=JO57", "Grid=KP20").constData());
        home.Frequency = 432.0;
        // The first save has to become the new state to compare with. Otherwise the grid would
        // still count as changed since the start, and JO57 would be written over KP20.
        SaveHomeData("twice.ini", home);
        const QByteArray after = FileBytes(AppDataDir() + "twice.ini");
        QVERIFY2(after.contains("Grid=KP20") && after.contains("Frequency=432\n"), after.constData());
    }

    // Anything but a regular file in place of the settings file is neither
    // opened (a named pipe would stop the program for good) nor replaced.
    void settingsThatAreNoFileAreRefused_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("named pipe") << QByteArray("fifo");
        QTest::newRow("folder") << QByteArray("folder");
        QTest::newRow("socket") << QByteArray("socket");
        QTest::newRow("link to a device") << QByteArray("device");
        QTest::newRow("link to a named pipe") << QByteArray("link to fifo");
    }
    void settingsThatAreNoFileAreRefused()
    {
        QFETCH(QByteArray, kind);
        const QString path = AppDataDir() + "odd.ini";
        const QByteArray native = QFile::encodeName(path);
        QDir().mkpath(AppDataDir());
        // What an earlier run left may be a folder or a file, and each needs its own way of
        // removal. A name still in use would make mkfifo, bind or symlink fail.
        QDir(path).removeRecursively();
        QFile::remove(path);
        QFile::remove(path + ".fifo");
        int socketFd = -1;
        if (kind == "fifo") {
            QCOMPARE(mkfifo(native.constData(), 0644), 0);
        } else if (kind == "folder") {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == "socket") {
            socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The path must be shorter than sun_path by at least one byte: memcpy brings no zero,
            // and the one that ends the path comes from the zeroed struct.
            QVERIFY(size_t(native.size()) < sizeof address.sun_path);
            std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
            // Binding a Unix socket is what creates its entry in the folder.
            QCOMPARE(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        } else if (kind == "device") {
            // Reading /dev/zero never reaches an end, so a loader that followed the link and read
            // to the end of the file would not return.
            QCOMPARE(symlink("/dev/zero", native.constData()), 0);
        } else {
            // The pipe gets a name of its own and odd.ini is a link to it. Looking at the link
            // alone would not reveal the pipe; the target's type is what matters.
            QCOMPARE(mkfifo(QFile::encodeName(path + ".fifo").constData(), 0644), 0);
            QCOMPARE(symlink(QFile::encodeName(path + ".fifo").constData(), native.constData()), 0);
        }
        struct stat before { };
        // lstat describes the link itself, where stat would follow it. A link replaced by a file
        // is noticed only this way.
        QCOMPARE(lstat(native.constData(), &before), 0);
        {
            // The block limits the guard to the loads and saves; setting up and clearing away are
            // not timed.
            testsupport::Watchdog watchdog(10, "a settings file that is not a regular file");
            HomeRecord home;
            std::memset(&home, 0x5a, sizeof home);
            LoadHomeData("odd.ini", home);
            // A refused file counts as absent: the record is filled with the defaults, not left as
            // it was.
            QCOMPARE(home.Grid, "JJ00aa");
            QCOMPARE(home.Frequency, 1296.0);
            OverlayRecord o{};
            LoadOverlaySettings("odd.ini", o);
            QCOMPARE(o.StarsMagnitude, 6);
            // Both records are changed after the load, so the saves have something to write and
            // cannot pass by finding nothing to do.
            home.Frequency = 10368.0;
            SaveHomeData("odd.ini", home);
            o.MapOffset = 3;
            SaveOverlaySettings("odd.ini", o);
        }
        struct stat after { };
        QCOMPARE(lstat(native.constData(), &after), 0);
        // The same inode means the entry was not replaced, as it would be by a new file renamed
        // over it.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        // A save that prepares a second file next to the target must not leave it behind. QDir
        // lists pipes and sockets only with the System filter, and the test's own pipe is needed
        // in the list.
        const QStringList left = QDir(AppDataDir()).entryList({"odd.ini.*"}, QDir::AllEntries | QDir::System);
        QCOMPARE(left, kind == "link to fifo" ? QStringList{"odd.ini.fifo"} : QStringList());
        // Closing the descriptor leaves the socket's entry in the folder; the remove below takes
        // it away.
        if (socketFd >= 0)
            ::close(socketFd);
        QDir(path).removeRecursively();
        QFile::remove(path);
        QFile::remove(path + ".fifo");
    }

    // A home folder whose name is not valid UTF-8 is used under its own name:
    // the settings there are found, and a save goes into that file, not into
    // a second tree under a mangled name beside it.
    void homeFolderNameIsNotUtf8()
    {
        QTemporaryDir parent;
        // A lone 0xf6 is ö in Latin-1 but invalid UTF-8. The path is kept as bytes throughout the
        // setup, because a pass through QString could change the name.
        const QByteArray home = QFile::encodeName(parent.path()) + "/G\xf6teborg";
        QCOMPARE(mkdir(home.constData(), 0755), 0);
        const QByteArray data = home + "/AppData/Roaming/Halvorin/";
        QCOMPARE(system(("mkdir -p '" + data + "'").constData()), 0);
        {
            const QByteArray ini = "[HOME_DATA]\nGrid=JO57xq\nFrequency=432.1\n";
            FILE* f = std::fopen((data + "Halvorin.ini").constData(), "wb");
            QVERIFY(f);
            std::fwrite(ini.constData(), 1, size_t(ini.size()), f);
            std::fclose(f);
        }
        const QByteArray previous = qgetenv("HOME");
        // From here until the value is put back, the program's paths lead into the new folder.
        qputenv("HOME", home);
        // The byte form of the folder must carry the 0xf6 unchanged, compared with a path that was
        // built without the program's help.
        QCOMPARE(AppDataDirBytes(), data);
        QCOMPARE(AppDataPath("Eme144M.txt"), data + "Eme144M.txt");
        HomeRecord record{};
        LoadHomeData(SettingsFile, record);
        QCOMPARE(record.Grid, "JO57xq");
        QCOMPARE(record.Frequency, 432.1);
        // This differs from the 432.1 that was loaded, so the save has to write the line.
        record.Frequency = 1296.5;
        SaveHomeData(SettingsFile, record);
        // The readers that take a text path reach the same folder.
        QVERIFY(QFile::exists(AppDataDir() + "Halvorin.ini"));
        {
            FILE* list = std::fopen((data + "Eme144M.txt").constData(), "wb");
            QVERIFY(list);
            std::fputs("Q0LIST,JO65,,,,,Reached\n", list);
            std::fclose(list);
        }
        // AppDataDir() gives a QString, which cannot hold the byte 0xf6 as it is. Opening by it
        // works only if the text turns back into the very same bytes.
        QFile viaText(AppDataDir() + "Eme144M.txt");
        QVERIFY(viaText.open(QIODevice::ReadOnly));
        QCOMPARE(viaText.readAll(), QByteArray("Q0LIST,JO65,,,,,Reached\n"));
        Model state;
        // The dialog finds the list by its bare name, so this covers one more way to the folder:
        // one line in the file gives one station.
        FavoritesDialog list(state, "Eme144M.txt", false);
        QCOMPARE(list.StationCount, 1);
        QCOMPARE(list.Stations[0].Callsign, "Q0LIST");
        std::remove((data + "Eme144M.txt").constData());
        qputenv("HOME", previous);
        // The result is read through the raw bytes of the path, so a save that went to a
        // differently spelled folder could not be found by the same mistake.
        FILE* f = std::fopen((data + "Halvorin.ini").constData(), "rb");
        QVERIFY(f);
        char buffer[512];
        const size_t n = std::fread(buffer, 1, sizeof buffer, f);
        std::fclose(f);
        QVERIFY2(QByteArray(buffer, int(n)).contains("Frequency=1296.5"), buffer);
        // The parent holds the one folder and nothing under another name.
        QStringList entries;
        // readdir gives the names as bytes, and fromLatin1 maps each byte to one character, so a
        // mangled name cannot look like the right one.
        if (DIR* folder = opendir(QFile::encodeName(parent.path()).constData())) {
            while (const dirent* entry = readdir(folder))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    entries << QString::fromLatin1(entry->d_name);
            closedir(folder);
        }
        // A save under a mangled name would have created a second folder here, next to the first.
        QCOMPARE(entries, QStringList{QString::fromLatin1("G\xf6teborg")});
    }
};

HALVORIN_TEST_MAIN(SettingsTest)
#include "test_settings.moc"
