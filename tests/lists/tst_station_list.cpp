// The list line format and the two loaders, file by file.

#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <random>
#include <unistd.h>

#include "app/records.h"
#include "dialogs/dxstationdialog.h"
#include "dialogs/favoritesdialog.h"
#include "dialogs/station_list.h"
#include "list_files.h"
#include "tests/test_support.h"

using listtest::NumberedStations;
using listtest::WriteList;

namespace {

bool Terminated(const char* field, size_t size)
{
    return strnlen(field, size) < size;
}

}  // namespace

class StationListTest : public QObject {
    Q_OBJECT
private slots:
    void parseCases_data();
    void parseCases();
    void stopsAtFiveHundredStations();
    void stopsAtOneThousandDxEntries();
    void hugeFileStopsAtTheLimit();
    void fileWithoutLineEnds();
    void binaryBytesStayInsideTheFields();
    void missingFileAndDirectory();
    void dxRecordsClearedOnlyOnceOpen();
    void commentPieceLeavesFieldsAlone();
    void twoThousandOpeningsKeepNoHandles();
};

void StationListTest::parseCases_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");  // which station the three texts describe
    QTest::addColumn<QByteArray>("callsign");
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<QByteArray>("location");

    const QByteArray none;
    QTest::newRow("comment lines only") << QByteArray("/ first\n/ second\n/\n") << 0 << 0 << none << none << none;
    QTest::newRow("plain station") << QByteArray("Q0ABC,JO65,4x17el,1kW,H,JT65,Example Island\n") << 1 << 0
                                   << QByteArray("Q0ABC") << QByteArray("JO65") << QByteArray("Example Island");
    QTest::newRow("end marker with comma")
        << QByteArray("Q0A,JO65,,,,,One\nZZZZZZ,,,,,,end\nQ0B,FN31,,,,,Two\n") << 1 << 0 << QByteArray("Q0A")
        << QByteArray("JO65") << QByteArray("One");
    QTest::newRow("end marker as the last bytes") << QByteArray("Q0A,JO65,,,,,One\nZZZZZZ") << 1 << 0
                                                  << QByteArray("Q0A") << QByteArray("JO65") << QByteArray("One");
    QTest::newRow("ZZZZZZ with a line end is a station")
        << QByteArray("Q0A,JO65,,,,,One\nZZZZZZ\nQ0B,FN31,,,,,Two\n") << 3 << 1 << QByteArray("ZZZZZZ\n") << none
        << none;
    QTest::newRow("reading goes on after ZZZZZZ with a line end")
        << QByteArray("ZZZZZZ\nQ0B,FN31,,,,,Two\n") << 2 << 1 << QByteArray("Q0B") << QByteArray("FN31")
        << QByteArray("Two");
    QTest::newRow("14-character call sign field")
        << QByteArray("Q0ABCDEFGHIJKL,FN31,f3,f4,f5,f6,f7\n") << 1 << 0 << QByteArray("Q0ABCDEFGHI")
        << QByteArray("KL") << QByteArray("f6");
    QTest::newRow("line ends right after the grid") << QByteArray("Q0TEST,FN31\n") << 1 << 0 << QByteArray("Q0TEST")
                                                    << QByteArray("FN31\n") << none;
    QTest::newRow("blank line") << QByteArray("\n") << 1 << 0 << QByteArray("\n") << none << none;
    QTest::newRow("CR LF line ends")
        << QByteArray("/ comment\r\nQ0A,JO65,,,,,Example\r\nQ0B,FN31\r\n") << 2 << 0 << QByteArray("Q0A")
        << QByteArray("JO65") << QByteArray("Example");
    QTest::newRow("CR LF after the grid") << QByteArray("Q0A,JO65,,,,,Example\r\nQ0B,FN31\r\n") << 2 << 1
                                          << QByteArray("Q0B") << QByteArray("FN31\n") << none;
    QTest::newRow("no line end at all") << QByteArray("Q0A,JO65,,,,,Last") << 1 << 0 << QByteArray("Q0A")
                                        << QByteArray("JO65") << QByteArray("Last");
    QTest::newRow("separator line") << QByteArray(",JO65,,,,,Band") << 1 << 0 << none << QByteArray("JO65")
                                    << QByteArray("Band");
    QTest::newRow("12-character call keeps 11") << QByteArray("Q0ABCDEFGHIJ,FN31,,,,,Loc\n") << 1 << 0
                                                << QByteArray("Q0ABCDEFGHI") << none << none;
    QTest::newRow("11-character call kept whole") << QByteArray("Q0ABCDEFGHI,FN31,,,,,Loc\n") << 1 << 0
                                                  << QByteArray("Q0ABCDEFGHI") << QByteArray("FN31")
                                                  << QByteArray("Loc");
    QTest::newRow("8-character grid keeps 7") << QByteArray("Q0A,JO65ab12,f3,f4,f5,f6,f7\n") << 1 << 0
                                              << QByteArray("Q0A") << QByteArray("JO65ab1") << QByteArray("f6");
    QTest::newRow("64-character location keeps 63")
        << QByteArray("Q0A,JO65,,,,," + QByteArray(64, 'L') + "tail\n") << 1 << 0 << QByteArray("Q0A")
        << QByteArray("JO65") << QByteArray(63, 'L');
    QTest::newRow("text after the location is ignored")
        << QByteArray("Q0A,JO65,,,,,Place,more,text\n") << 1 << 0 << QByteArray("Q0A") << QByteArray("JO65")
        << QByteArray("Place");
    QTest::newRow("line over 255 characters continues as a station")
        << QByteArray("Q0A,JO65,,,,," + QByteArray(300, 'x') + "\n") << 2 << 1 << QByteArray(11, 'x')
        << QByteArray(7, 'x') << none;
    QTest::newRow("NUL byte ends the line text") << QByteArray("Q0A,JO\0" "65,,,,,Loc\n", 18) << 1 << 0
                                                 << QByteArray("Q0A") << QByteArray("JO") << none;
    QTest::newRow("piece starting with NUL is skipped") << QByteArray("\0abc\nQ0B,FN31,,,,,B\n", 20) << 1 << 0
                                                        << QByteArray("Q0B") << QByteArray("FN31")
                                                        << QByteArray("B");
    QTest::newRow("lone CR stays in the text") << QByteArray("Q0A,JO65,,,,,Loc\rmore\n") << 1 << 0
                                               << QByteArray("Q0A") << QByteArray("JO65")
                                               << QByteArray("Loc\rmore");
}

void StationListTest::parseCases()
{
    QFETCH(QByteArray, content);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QByteArray, callsign);
    QFETCH(QByteArray, grid);
    QFETCH(QByteArray, location);

    const QByteArray path = WriteList("Parse.txt", content);
    FavoritesDialog list("Parse.txt", false);
    QCOMPARE(list.StationCount, count);
    QCOMPARE(LoadDxStations(path.constData()), 0);
    QCOMPARE(DxStationCount, count);
    if (count == 0)
        return;
    for (const StationRecord* s : {&list.Stations[index], &DxStations[index]}) {
        QCOMPARE(QByteArray(s->Callsign), callsign);
        QCOMPARE(QByteArray(s->Grid), grid);
        QCOMPARE(QByteArray(s->Location), location);
        QVERIFY(!QByteArray(s->Callsign).contains('\r'));
    }
}

void StationListTest::stopsAtFiveHundredStations()
{
    WriteList("Many.txt", NumberedStations(600));
    FavoritesDialog list("Many.txt", false);
    QCOMPARE(list.StationCount, 500);
    QCOMPARE(QByteArray(list.Stations[499].Callsign), QByteArray("Q0N499"));
    QCOMPARE(QByteArray(list.Stations[499].Location), QByteArray("Place 499"));
}

void StationListTest::stopsAtOneThousandDxEntries()
{
    const QByteArray path = WriteList("ManyDx.txt", NumberedStations(1200));
    QCOMPARE(LoadDxStations(path.constData()), 0);
    QCOMPARE(DxStationCount, 1000);
    QCOMPARE(QByteArray(DxStations[999].Callsign), QByteArray("Q0N999"));
}

void StationListTest::hugeFileStopsAtTheLimit()
{
    // A 1 GB file, sparse after its first 1200 lines, so the test costs no disk.
    const QByteArray path = WriteList("Huge.txt", NumberedStations(1200));
    QVERIFY(truncate(path.constData(), 1LL << 30) == 0);
    FavoritesDialog list("Huge.txt", false);
    QCOMPARE(list.StationCount, 500);
    QCOMPARE(LoadDxStations(path.constData()), 0);
    QCOMPARE(DxStationCount, 1000);
    QFile::remove(QFile::decodeName(path));
}

void StationListTest::fileWithoutLineEnds()
{
    // 200 kB with no line end: pieces of 255 characters, each a station.
    WriteList("OneLine.txt", QByteArray(200000, 'A'));
    FavoritesDialog list("OneLine.txt", false);
    QCOMPARE(list.StationCount, 500);
    QCOMPARE(QByteArray(list.Stations[0].Callsign), QByteArray(11, 'A'));
    QCOMPARE(QByteArray(list.Stations[0].Grid), QByteArray(7, 'A'));
    QCOMPARE(QByteArray(list.Stations[0].Location), QByteArray());  // no comma: fields 3 to 7 are empty
}

void StationListTest::binaryBytesStayInsideTheFields()
{
    std::mt19937 random(8);
    QByteArray bytes(1 << 20, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    const QByteArray path = WriteList("Binary.txt", bytes);
    FavoritesDialog list("Binary.txt", false);
    QVERIFY(list.StationCount >= 0 && list.StationCount <= 500);
    QCOMPARE(LoadDxStations(path.constData()), 0);
    QVERIFY(DxStationCount >= 0 && DxStationCount <= 1000);
    for (int i = 0; i < list.StationCount; ++i) {
        const StationRecord& s = list.Stations[i];
        QVERIFY(Terminated(s.Callsign, sizeof s.Callsign));
        QVERIFY(Terminated(s.Grid, sizeof s.Grid));
        QVERIFY(Terminated(s.Location, sizeof s.Location));
    }
}

void StationListTest::missingFileAndDirectory()
{
    WriteList("Some.txt", NumberedStations(3));
    FavoritesDialog list("Some.txt", false);
    QCOMPARE(list.StationCount, 3);
    QCOMPARE(list.LoadStationList(QFile::encodeName(listtest::DataPath("Absent.txt")).constData()), -1);
    QCOMPARE(list.StationCount, 0);
    QCOMPARE(list.Stations[0].Callsign[0], '\0');
    QDir().mkpath(listtest::DataPath("Folder.txt"));
    QCOMPARE(list.LoadStationList(QFile::encodeName(listtest::DataPath("Folder.txt")).constData()), -1);
    QCOMPARE(LoadDxStations(QFile::encodeName(listtest::DataPath("Folder.txt")).constData()), -1);
}

void StationListTest::dxRecordsClearedOnlyOnceOpen()
{
    const QByteArray path = WriteList("Dx.txt", NumberedStations(2));
    QCOMPARE(LoadDxStations(path.constData()), 0);
    QCOMPARE(DxStationCount, 2);
    QCOMPARE(LoadDxStations(QFile::encodeName(listtest::DataPath("Absent.txt")).constData()), -1);
    QCOMPARE(DxStationCount, 0);
    QCOMPARE(QByteArray(DxStations[0].Callsign), QByteArray("Q0N0"));
    WriteList("Dx.txt", "/ nothing\n");
    QCOMPARE(LoadDxStations(path.constData()), 0);
    QCOMPARE(DxStations[0].Callsign[0], '\0');
}

void StationListTest::commentPieceLeavesFieldsAlone()
{
    StationRecord r {};
    std::strcpy(r.Callsign, "KEEP");
    QVERIFY(stationlist::ParseLine("/Q0A,JO65", 9, stationlist::FieldsOf(r)) == stationlist::Line::Comment);
    QVERIFY(stationlist::ParseLine("", 0, stationlist::FieldsOf(r)) == stationlist::Line::Comment);
    QCOMPARE(QByteArray(r.Callsign), QByteArray("KEEP"));
    // Only length bytes are looked at, even without a terminating zero.
    const char unterminated[4] = {'Q', '0', 'A', 'B'};
    QVERIFY(stationlist::ParseLine(unterminated, 3, stationlist::FieldsOf(r)) == stationlist::Line::Station);
    QCOMPARE(QByteArray(r.Callsign), QByteArray("Q0A"));
}

void StationListTest::twoThousandOpeningsKeepNoHandles()
{
    // Each way a read can stop: the entry limit, the end marker, the end of the file.
    WriteList("Limit.txt", NumberedStations(510));
    WriteList("Marker.txt", "Q0A,JO65,,,,,A\nZZZZZZ,,,,,,\nQ0B,JO65,,,,,B\n");
    const QByteArray dxPath = WriteList("DxLimit.txt", NumberedStations(1010));
    const int before = listtest::OpenFileCount();
    for (int i = 0; i < 2000; ++i) {
        FavoritesDialog limit("Limit.txt", false);
        FavoritesDialog marker("Marker.txt", false);
        QCOMPARE(limit.StationCount, 500);
        QCOMPARE(marker.StationCount, 1);
        LoadDxStations(dxPath.constData());
        QCOMPARE(DxStationCount, 1000);
    }
    QCOMPARE(listtest::OpenFileCount(), before);
}

HALVORIN_TEST_MAIN(StationListTest)
#include "tst_station_list.moc"
