// SPDX-License-Identifier: GPL-3.0-or-later
// The list line format and the two loaders, file by file.

#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>
#include <random>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

#include "dialogs/dxstationdialog.h"
#include "dialogs/favoritesdialog.h"
#include "list_files.h"
#include "model/model.h"
#include "model/records.h"
#include "stations/station_list.h"
#include "tests/platform/watchdog.h"
#include "tests/test_support.h"

using listtest::NumberedStations;
using listtest::WriteList;

namespace {

// strnlen looks at no more than size bytes and returns size when it meets no zero, so a result
// below size means the terminator lies inside the field. That makes the check usable on a field
// that may hold no terminator.
bool Terminated(const char* field, size_t size)
{
    return strnlen(field, size) < size;
}

}  // namespace

// Qt Test runs the private slots as tests and takes a slot named with _data as the row source of
// the slot it is named after. Most tests write a list file, read it through FavoritesDialog or
// LoadDxStations, or both, and compare the records. A few work on stationlist directly, where the
// tally, the file kind and the line parser can be seen.
class StationListTest : public QObject {
    Q_OBJECT
private slots:
    // A fresh state for every test: the DX station list is its member.
    void init() { Fresh = std::make_unique<Model>(); }
    // Runs after each test function and each data row. The dialogs are locals of the test bodies
    // and were built with a reference to this model, so they are gone before it is.
    void cleanup() { Fresh.reset(); }

    void parseCases_data();
    void parseCases();
    void stopsAtFiveHundredStations();
    void stopsAtOneThousandDxEntries();
    void hugeFileStopsAtTheLimit();
    void fileWithoutLineEnds();
    void tallyTellsWhatWasLeftOut_data();
    void tallyTellsWhatWasLeftOut();
    void binaryBytesStayInsideTheFields();
    void missingFileAndDirectory();
    void dxRecordsClearedOnlyOnceOpen();
    void commentPieceLeavesFieldsAlone();
    void twoThousandOpeningsKeepNoHandles();
    void missingToldFromEmpty_data();
    void missingToldFromEmpty();
    void listsThatAreNoFileAreRefused_data();
    void listsThatAreNoFileAreRefused();
    void textsShowAsWritten_data();
    void textsShowAsWritten();

private:
    // Owns the model of the running test. The bodies take a reference to it, which holds until
    // cleanup().
    std::unique_ptr<Model> Fresh;
};

// Each row is a whole file, the number of stations both loaders must find in it, and the three
// texts of one chosen station. A line has seven fields: the first is the call sign, the second the
// grid, the seventh the location, and the four between are skipped.
void StationListTest::parseCases_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");  // which station the three texts describe
    QTest::addColumn<QByteArray>("callsign");
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<QByteArray>("location");

    // A null QByteArray compares equal to an empty one, so this matches a field whose first byte
    // is zero.
    const QByteArray none;
    QTest::newRow("comment lines only") << QByteArray("/ first\n/ second\n/\n") << 0 << 0 << none << none << none;
    QTest::newRow("plain station") << QByteArray("Q0ABC,JO65,4x17el,1kW,H,JT65,Example Island\n") << 1 << 0
                                   << QByteArray("Q0ABC") << QByteArray("JO65") << QByteArray("Example Island");
    // With a comma after it, ZZZZZZ ends the list: Q0B below it is not counted, so the count is 1
    // and not 2.
    QTest::newRow("end marker with comma") << QByteArray("Q0A,JO65,,,,,One\nZZZZZZ,,,,,,end\nQ0B,FN31,,,,,Two\n") << 1
                                           << 0 << QByteArray("Q0A") << QByteArray("JO65") << QByteArray("One");
    // The marker also counts without a comma when the file ends right behind it. A line end there
    // makes it a station instead, as the next rows show.
    QTest::newRow("end marker as the last bytes") << QByteArray("Q0A,JO65,,,,,One\nZZZZZZ") << 1 << 0
                                                  << QByteArray("Q0A") << QByteArray("JO65") << QByteArray("One");
    // All three lines are stations here, and index 1 picks the ZZZZZZ one, whose grid and location
    // stay empty.
    QTest::newRow("ZZZZZZ with a line end is a station")
        << QByteArray("Q0A,JO65,,,,,One\nZZZZZZ\nQ0B,FN31,,,,,Two\n") << 3 << 1 << QByteArray("ZZZZZZ") << none << none;
    QTest::newRow("ZZZZZZ with a CR LF is a station")
        << QByteArray("ZZZZZZ\r\nQ0B,FN31,,,,,Two\r\n") << 2 << 0 << QByteArray("ZZZZZZ") << none << none;
    QTest::newRow("reading goes on after ZZZZZZ with a line end")
        << QByteArray("ZZZZZZ\nQ0B,FN31,,,,,Two\n") << 2 << 1 << QByteArray("Q0B") << QByteArray("FN31")
        << QByteArray("Two");
    // An over-long field keeps what fits and never moves the fields after it.
    QTest::newRow("14-character call sign field")
        << QByteArray("Q0ABCDEFGHIJKL,FN31,f3,f4,f5,f6,f7\n") << 1 << 0 << QByteArray("Q0ABCDEFGHI")
        << QByteArray("FN31") << QByteArray("f7");
    // 11 of the 40 characters are kept. The grid still comes out right because the parser goes on
    // to the comma instead of starting the next field where the call sign was full.
    QTest::newRow("40-character call sign field") << QByteArray(QByteArray(40, 'C') + ",FN31,,,,,Place\n") << 1 << 0
                                                  << QByteArray(11, 'C') << QByteArray("FN31") << QByteArray("Place");
    QTest::newRow("line ends right after the grid")
        << QByteArray("Q0TEST,FN31\n") << 1 << 0 << QByteArray("Q0TEST") << QByteArray("FN31") << none;
    QTest::newRow("line ends right after the call sign")
        << QByteArray("Q0TEST\nQ0B,FN31,,,,,B\n") << 2 << 0 << QByteArray("Q0TEST") << none << none;
    QTest::newRow("line ends inside the skipped fields")
        << QByteArray("Q0A,JO65,f3\nQ0B,FN31,,,,,B\n") << 2 << 0 << QByteArray("Q0A") << QByteArray("JO65") << none;
    // A blank line takes up a record with three empty fields. It is not skipped the way a comment
    // is.
    QTest::newRow("blank line") << QByteArray("\n") << 1 << 0 << none << none << none;
    QTest::newRow("CR LF line ends") << QByteArray("/ comment\r\nQ0A,JO65,,,,,Example\r\nQ0B,FN31\r\n") << 2 << 0
                                     << QByteArray("Q0A") << QByteArray("JO65") << QByteArray("Example");
    QTest::newRow("CR LF after the grid") << QByteArray("Q0A,JO65,,,,,Example\r\nQ0B,FN31\r\n") << 2 << 1
                                          << QByteArray("Q0B") << QByteArray("FN31") << none;
    // A lone CR ends a line just as LF does. If it did not, the whole file would be one line
    // starting with a slash, and the count would be 0 instead of 3.
    QTest::newRow("CR-only line ends") << QByteArray("/ comment\rQ0A,JO65,,,,,A\rQ0B,FN31\rQ0C,EM12,,,,,C\r") << 3 << 1
                                       << QByteArray("Q0B") << QByteArray("FN31") << none;
    QTest::newRow("CR-only, last station") << QByteArray("Q0A,JO65,,,,,A\rQ0C,EM12,,,,,C\r") << 2 << 1
                                           << QByteArray("Q0C") << QByteArray("EM12") << QByteArray("C");
    QTest::newRow("mixed line ends") << QByteArray("Q0A,JO65\r\nQ0B,FN31\rQ0C,EM12\n") << 3 << 2 << QByteArray("Q0C")
                                     << QByteArray("EM12") << none;
    QTest::newRow("byte-order mark before a station")
        << QByteArray("\xef\xbb\xbfQ0BOM,JO65,,,,,First\n") << 1 << 0 << QByteArray("Q0BOM") << QByteArray("JO65")
        << QByteArray("First");
    // The mark has to be dropped before the line is tested for a slash. Otherwise the first line
    // would count as a station and the total would be 3.
    QTest::newRow("byte-order mark before a comment")
        << QByteArray("\xef\xbb\xbf/ list of 2\nQ0A,JO65,,,,,A\nQ0B,FN31,,,,,B\n") << 2 << 0 << QByteArray("Q0A")
        << QByteArray("JO65") << QByteArray("A");
    // At the start of any later line the three bytes are ordinary text and stay in the call sign:
    // 3 + 3 = 6 bytes, well within the 11 it can hold.
    QTest::newRow("byte-order mark later is text") << QByteArray("Q0A,JO65,,,,,A\n\xef\xbb\xbfQ0B,FN31\n") << 2 << 1
                                                   << QByteArray("\xef\xbb\xbfQ0B") << QByteArray("FN31") << none;
    QTest::newRow("UTF-8 line") << QByteArray("SM6\xc3\x85X,JO57,,,,,G\xc3\xb6teborg\n") << 1 << 0
                                << QByteArray("SM6\xc3\x85X") << QByteArray("JO57") << QByteArray("G\xc3\xb6teborg");
    // The byte c5 followed by X is not valid UTF-8, so the line is taken as Latin-1 and each high
    // byte becomes two: c5 turns into c3 85, f6 into c3 b6.
    QTest::newRow("Latin-1 line reads as UTF-8")
        << QByteArray("SM6\xc5X,JO57,,,,,G\xf6teborg\n") << 1 << 0 << QByteArray("SM6\xc3\x85X") << QByteArray("JO57")
        << QByteArray("G\xc3\xb6teborg");
    // The encoding is decided line by line. The valid UTF-8 of the first line must not make the
    // reader take the second one for UTF-8 too.
    QTest::newRow("Latin-1 and UTF-8 lines") << QByteArray("Q0A,JO57,,,,,K\xc3\xb6ln\nQ0B,JO30,,,,,K\xf6ln\n") << 2 << 1
                                             << QByteArray("Q0B") << QByteArray("JO30") << QByteArray("K\xc3\xb6ln");
    // The location holds 63 bytes. 62 letters and a two-byte letter make 64, and keeping 63 would
    // leave half a character, so the field stops at 62.
    QTest::newRow("UTF-8 location cut before a letter")
        << QByteArray("Q0A,JO65,,,,," + QByteArray(62, 'L') + "\xc3\xb6\n") << 1 << 0 << QByteArray("Q0A")
        << QByteArray("JO65") << QByteArray(62, 'L');
    // Nine letters and one three-byte character make 12 bytes, one too many for the call sign. The
    // whole character goes, not just its last byte.
    QTest::newRow("UTF-8 call sign cut before a letter")
        << QByteArray("ABCDEFGHI\xe6\x9d\xb1,JO65,,,,,Loc\n") << 1 << 0 << QByteArray("ABCDEFGHI") << QByteArray("JO65")
        << QByteArray("Loc");
    // Before the last letter stand 9 + 180 + 4 + 61 = 254 bytes, so the 255-byte piece ends on c3,
    // the first half of the letter. That half is dropped. Left in place, it would make the line
    // invalid UTF-8 and show up as a Latin-1 letter.
    QTest::newRow("UTF-8 letter cut by the 255-character piece")
        << QByteArray("Q0A,JO65," + QByteArray(180, 'f') + ",,,," + QByteArray(61, 'L') + "\xc3\xb6\n") << 1 << 0
        << QByteArray("Q0A") << QByteArray("JO65") << QByteArray(61, 'L');
    // Only a line the piece cuts can end in half a character: a whole
    // line's last Latin-1 letter is a letter, even one that looks like the
    // start of a UTF-8 character.
    QTest::newRow("Latin-1 letter ends the file") << QByteArray("Q0A,JO65,,,,,Caf\xe9") << 1 << 0 << QByteArray("Q0A")
                                                  << QByteArray("JO65") << QByteArray("Caf\xc3\xa9");
    // The same 254 bytes come first, but f5 cannot start a UTF-8 character, so it is no half
    // letter and is kept as Latin-1. It grows to c3 b5, and 61 + 2 = 63 bytes just fill the
    // location.
    QTest::newRow("Latin-1 letter at the cut, no UTF-8 lead")
        << QByteArray("Q0A,JO65," + QByteArray(180, 'f') + ",,,," + QByteArray(61, 'L') + "\xf5tail\n") << 1 << 0
        << QByteArray("Q0A") << QByteArray("JO65") << QByteArray(QByteArray(61, 'L') + "\xc3\xb5");
    // The call sign is 11 bytes in the file but 13 once converted. The cut is made on the
    // converted text: 9 letters and one two-byte letter give 11, and the second one is left out
    // whole.
    QTest::newRow("Latin-1 grown past the field") << QByteArray("ABCDEFGHI\xf6\xf6,JO65\n") << 1 << 0
                                                  << QByteArray("ABCDEFGHI\xc3\xb6") << QByteArray("JO65") << none;
    QTest::newRow("no line end at all") << QByteArray("Q0A,JO65,,,,,Last") << 1 << 0 << QByteArray("Q0A")
                                        << QByteArray("JO65") << QByteArray("Last");
    // An empty call sign does not stop a line from being a station; its grid and location are read
    // as usual.
    QTest::newRow("separator line") << QByteArray(",JO65,,,,,Band") << 1 << 0 << none << QByteArray("JO65")
                                    << QByteArray("Band");
    QTest::newRow("12-character call keeps 11") << QByteArray("Q0ABCDEFGHIJ,FN31,,,,,Loc\n") << 1 << 0
                                                << QByteArray("Q0ABCDEFGHI") << QByteArray("FN31") << QByteArray("Loc");
    // The boundary from the other side: 11 characters fill the field exactly and lose nothing.
    QTest::newRow("11-character call kept whole")
        << QByteArray("Q0ABCDEFGHI,FN31,,,,,Loc\n") << 1 << 0 << QByteArray("Q0ABCDEFGHI") << QByteArray("FN31")
        << QByteArray("Loc");
    // The grid holds 7 characters, so the eighth is dropped and the location still comes from the
    // seventh field.
    QTest::newRow("8-character grid keeps 7") << QByteArray("Q0A,JO65ab12,f3,f4,f5,f6,f7\n") << 1 << 0
                                              << QByteArray("Q0A") << QByteArray("JO65ab1") << QByteArray("f7");
    QTest::newRow("8-character grid keeps the location")
        << QByteArray("Q0A,JO65ab12,,,,,Example Island\n") << 1 << 0 << QByteArray("Q0A") << QByteArray("JO65ab1")
        << QByteArray("Example Island");
    QTest::newRow("64-character location keeps 63")
        << QByteArray("Q0A,JO65,,,,," + QByteArray(64, 'L') + "tail\n") << 1 << 0 << QByteArray("Q0A")
        << QByteArray("JO65") << QByteArray(63, 'L');
    QTest::newRow("text after the location is ignored")
        << QByteArray("Q0A,JO65,,,,,Place,more,text\n") << 1 << 0 << QByteArray("Q0A") << QByteArray("JO65")
        << QByteArray("Place");
    // A line longer than the reader's piece is one station, of its first
    // fields; the rest of it is dropped, never read as more stations.
    QTest::newRow("line over 255 characters is one station")
        << QByteArray("Q0A,JO65,,,,," + QByteArray(300, 'x') + "\nQ0B,FN31,,,,,B\n") << 2 << 0 << QByteArray("Q0A")
        << QByteArray("JO65") << QByteArray(63, 'x');
    // Index 1 checks the line after the long one. If the commas past the first piece were read as
    // new lines, the count would be far above 2 and Q0B would not be second.
    QTest::newRow("10,000 commas after the location")
        << QByteArray("Q0A,JO65,,,,,Loc" + QByteArray(10000, ',') + "\nQ0B,FN31,,,,,B\n") << 2 << 1 << QByteArray("Q0B")
        << QByteArray("FN31") << QByteArray("B");
    // Skipping the rest of a long line has to stop at a lone CR as well; looking for LF alone
    // would swallow Q0B and leave one station.
    QTest::newRow("10,000 commas, CR-only line ends")
        << QByteArray("Q0A,JO65,,,,,Loc" + QByteArray(10000, ',') + "\rQ0B,FN31,,,,,B\r") << 2 << 0 << QByteArray("Q0A")
        << QByteArray("JO65") << QByteArray("Loc");
    // The first piece starts with a slash, the later ones with c. They must be dropped along with
    // the comment, or each could pass for a station.
    QTest::newRow("over-long comment stays a comment")
        << QByteArray("/" + QByteArray(600, 'c') + "\nQ0B,FN31,,,,,B\n") << 1 << 0 << QByteArray("Q0B")
        << QByteArray("FN31") << QByteArray("B");
    // 13 + 242 = 255 bytes fill the piece exactly, with the line end just behind it. That line end
    // belongs to this line; taken as a blank line of its own, it would make the count 3.
    QTest::newRow("exactly 255 characters and a line end")
        << QByteArray("Q0A,JO65,,,,," + QByteArray(242, 'y') + "\nQ0B,FN31,,,,,B\n") << 2 << 1 << QByteArray("Q0B")
        << QByteArray("FN31") << QByteArray("B");
    // The length 18 is given because a plain C string would stop at the zero byte. The literal is
    // in two parts because \065 would be read as one octal escape. The grid keeps the JO before
    // the zero, and the location is empty.
    QTest::newRow("NUL byte ends the line text") << QByteArray("Q0A,JO\0"
                                                               "65,,,,,Loc\n",
                                                               18)
                                                 << 1 << 0 << QByteArray("Q0A") << QByteArray("JO") << none;
    // A piece whose first byte is zero has no text and is passed over, unlike the blank line
    // above, which counts as a station. The length of 20 again carries the bytes past the zero.
    QTest::newRow("piece starting with NUL is skipped") << QByteArray("\0abc\nQ0B,FN31,,,,,B\n", 20) << 1 << 0
                                                        << QByteArray("Q0B") << QByteArray("FN31") << QByteArray("B");
    // The text after the CR is a line of its own, so "more" becomes the second station, with just
    // a call sign.
    QTest::newRow("lone CR ends the line") << QByteArray("Q0A,JO65,,,,,Loc\rmore\n") << 2 << 0 << QByteArray("Q0A")
                                           << QByteArray("JO65") << QByteArray("Loc");
}

void StationListTest::parseCases()
{
    Model& state = *Fresh;
    QFETCH(QByteArray, content);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QByteArray, callsign);
    QFETCH(QByteArray, grid);
    QFETCH(QByteArray, location);

    // The dialog is given the file's name, LoadDxStations the full path that WriteList returns.
    // Both must come to the same count and the same texts.
    const QByteArray path = WriteList("Parse.txt", content);
    FavoritesDialog list(state, "Parse.txt", false);
    QCOMPARE(list.StationCount, count);
    QCOMPARE(LoadDxStations(state, path.constData()), 0);
    QCOMPARE(state.DxStationCount, count);
    // No record was filled, so there is nothing at index to compare.
    if (count == 0)
        return;
    // Pointers let one loop check the same index in the dialog's array and in the model's.
    for (const StationRecord* s : {&list.Stations[index], &state.DxStations[index]}) {
        QCOMPARE(QByteArray(s->Callsign), callsign);
        QCOMPARE(QByteArray(s->Grid), grid);
        QCOMPARE(QByteArray(s->Location), location);
        // No field keeps a line end.
        for (const char* text : {s->Callsign, s->Grid, s->Location}) {
            QVERIFY(!QByteArray(text).contains('\r'));
            QVERIFY(!QByteArray(text).contains('\n'));
        }
    }
}

void StationListTest::stopsAtFiveHundredStations()
{
    Model& state = *Fresh;
    WriteList("Many.txt", NumberedStations(600));
    FavoritesDialog list(state, "Many.txt", false);
    QCOMPARE(list.StationCount, 500);
    // Numbering starts at 0, so the last record kept is number 499, the 500th line of the file.
    // This also shows that the first stations are kept and not the last.
    QCOMPARE(QByteArray(list.Stations[499].Callsign), QByteArray("Q0N499"));
    QCOMPARE(QByteArray(list.Stations[499].Location), QByteArray("Place 499"));
}

void StationListTest::stopsAtOneThousandDxEntries()
{
    Model& state = *Fresh;
    const QByteArray path = WriteList("ManyDx.txt", NumberedStations(1200));
    QCOMPARE(LoadDxStations(state, path.constData()), 0);
    QCOMPARE(state.DxStationCount, 1000);
    QCOMPARE(QByteArray(state.DxStations[999].Callsign), QByteArray("Q0N999"));
}

void StationListTest::hugeFileStopsAtTheLimit()
{
    Model& state = *Fresh;
    // A 1 GB file, sparse after its first 1200 lines, so the test costs no disk.
    const QByteArray path = WriteList("Huge.txt", NumberedStations(1200));
    // Growing a file with truncate() adds bytes that read as zeros and take no disk blocks on a
    // file system with sparse files.
    QVERIFY(truncate(path.constData(), 1LL << 30) == 0);
    FavoritesDialog list(state, "Huge.txt", false);
    QCOMPARE(list.StationCount, 500);
    QCOMPARE(LoadDxStations(state, path.constData()), 0);
    QCOMPARE(state.DxStationCount, 1000);
    // Counting what was left out stops at the size limit too, and says so.
    stationlist::ListTally tally;
    StationRecord records[10];
    // With room for 10 records, the reader goes on counting past them. All 1200 real lines lie
    // near the start of the file, and the zeros after them add no station.
    QCOMPARE(stationlist::ReadStations(path.constData(), records, 10, &tally), 10);
    QCOMPARE(tally.Stations, 1200);
    QVERIFY(tally.Unfinished);
    // Because the count stopped early, the text says "at least" and gives no number for the rest.
    // A finished count would name it, as in the rows of tallyTellsWhatWasLeftOut.
    QCOMPARE(QString::fromStdString(stationlist::LeftOutText(tally, 10, "shown", "the list holds")),
             QString("10 of at least 1,200 stations shown, the rest left out; the list holds at most 10. Only the "
                     "first 4 MiB of the file are read."));
    // The file claims 1 GB, so it is not left behind for the later tests.
    QFile::remove(QFile::decodeName(path));
}

void StationListTest::fileWithoutLineEnds()
{
    Model& state = *Fresh;
    // 200 kB with no line end: one line, so one station.
    WriteList("OneLine.txt", QByteArray(200000, 'A'));
    FavoritesDialog list(state, "OneLine.txt", false);
    QCOMPARE(list.StationCount, 1);
    // The 200,000 bytes are cut to one piece, and that piece to the 11 characters of the call
    // sign.
    QCOMPARE(QByteArray(list.Stations[0].Callsign), QByteArray(11, 'A'));
    // No comma: the call sign field runs through the whole piece, the rest are empty.
    QCOMPARE(QByteArray(list.Stations[0].Grid), QByteArray());
    QCOMPARE(QByteArray(list.Stations[0].Location), QByteArray());
}

// A reading with a tally counts what the file lists past the capacity and
// the station lines it cut, and says so.
void StationListTest::tallyTellsWhatWasLeftOut_data()
{
    // capacity is the room given to the reader, kept what it stored, listed the stations in the
    // file up to its end or end marker, and cut the stored lines that were too long. text is the
    // message expected from them.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("cut");
    QTest::addColumn<QString>("text");
    // Each of these 50 lines is over 10,000 bytes but holds one station with all its fields at the
    // front.
    QByteArray longLines;
    for (int i = 0; i < 50; ++i)
        longLines += "Q0L" + QByteArray::number(i) + ",JO65,,,,,Place" + QByteArray(10000, ',') + "\n";
    // The file fills the capacity exactly: nothing is left out, so the message is empty.
    QTest::newRow("all fit") << NumberedStations(500) << 500 << 500 << 500 << 0 << QString();
    QTest::newRow("2,317 into 500") << NumberedStations(2317) << 500 << 500 << 2317 << 0
                                    << QString(
                                           "500 of 2,317 stations shown, 1,817 left out; the list holds at most 500.");
    // Counting obeys the marker as reading does: 600 stations stand before it and the 900 after it
    // are ignored, so 600 - 500 = 100 are left out.
    QTest::newRow("counting stops at the end marker")
        << QByteArray(NumberedStations(600) + "ZZZZZZ,\n" + NumberedStations(900)) << 500 << 500 << 600 << 0
        << QString("500 of 600 stations shown, 100 left out; the list holds at most 500.");
    QTest::newRow("50 lines of 10,000 commas")
        << longLines << 500 << 50 << 50 << 50 << QString("50 lines over 255 characters: the rest of each left out.");
    // One long line and three short ones give 4 stations. With a single cut line the message uses
    // the singular.
    QTest::newRow("one cut line") << QByteArray("Q0A,JO65,,,,," + QByteArray(300, 'x') + "\n" + NumberedStations(3))
                                  << 500 << 4 << 4 << 1
                                  << QString("1 line over 255 characters: the rest of it left out.");
    // Capacity 10 takes the 2 short lines and 8 of the long ones, so cut is 8 although the file
    // has 50 long lines. 2 + 50 = 52 are listed, and 52 - 10 = 42 are left out.
    QTest::newRow("cut lines past the capacity are not counted")
        << QByteArray(NumberedStations(2) + longLines) << 10 << 10 << 52 << 8
        << QString("10 of 52 stations shown, 42 left out; the list holds at most 10. 8 lines over 255 characters: "
                   "the rest of each left out.");
}

void StationListTest::tallyTellsWhatWasLeftOut()
{
    QFETCH(QByteArray, content);
    QFETCH(int, capacity);
    QFETCH(int, kept);
    QFETCH(int, listed);
    QFETCH(int, cut);
    QFETCH(QString, text);
    const QByteArray path = WriteList("Tally.txt", content);
    testsupport::Watchdog watchdog(30, "counting a list to its end");
    std::vector<StationRecord> records(static_cast<size_t>(capacity));
    stationlist::ListTally tally;
    QCOMPARE(stationlist::ReadStations(path.constData(), records.data(), capacity, &tally), kept);
    QCOMPARE(tally.Kept, kept);
    QCOMPARE(tally.Stations, listed);
    QCOMPARE(tally.CutLines, cut);
    // These files are read to their end or marker, so the count is exact and the message has no
    // "at least".
    QVERIFY(!tally.Unfinished);
    QCOMPARE(QString::fromStdString(stationlist::LeftOutText(tally, capacity, "shown", "the list holds")), text);
    // Every station kept has its grid: no piece of a long line became one.
    for (int i = 0; i < kept; ++i)
        QVERIFY2(QByteArray(records[size_t(i)].Grid) == "JO65", records[size_t(i)].Callsign);
}

void StationListTest::binaryBytesStayInsideTheFields()
{
    Model& state = *Fresh;
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(8);
    QByteArray bytes(1 << 20, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random() & 0xff);
    const QByteArray path = WriteList("Binary.txt", bytes);
    FavoritesDialog list(state, "Binary.txt", false);
    // Random bytes have no predictable number of stations; what must hold is that the count stays
    // within the array.
    QVERIFY(list.StationCount >= 0 && list.StationCount <= 500);
    QCOMPARE(LoadDxStations(state, path.constData()), 0);
    QVERIFY(state.DxStationCount >= 0 && state.DxStationCount <= 1000);
    for (int i = 0; i < list.StationCount; ++i) {
        const StationRecord& s = list.Stations[i];
        // A field without a terminator would let later string reads run on into the next member,
        // so each one is checked against its own size.
        QVERIFY(Terminated(s.Callsign, sizeof s.Callsign));
        QVERIFY(Terminated(s.Grid, sizeof s.Grid));
        QVERIFY(Terminated(s.Location, sizeof s.Location));
    }
}

void StationListTest::missingFileAndDirectory()
{
    Model& state = *Fresh;
    WriteList("Some.txt", NumberedStations(3));
    FavoritesDialog list(state, "Some.txt", false);
    QCOMPARE(list.StationCount, 3);
    // A failed load also empties the list that was there: the count goes from 3 to 0 and the first
    // call sign is blanked.
    QCOMPARE(list.LoadStationList(QFile::encodeName(listtest::DataPath("Absent.txt")).constData()), -1);
    QCOMPARE(list.StationCount, 0);
    QCOMPARE(list.Stations[0].Callsign[0], '\0');
    QDir().mkpath(listtest::DataPath("Folder.txt"));
    // A folder can be opened for reading on Linux and fails later, at the read, so it needs its
    // own refusal. Both loaders report it with -1, as they do an absent file.
    QCOMPARE(list.LoadStationList(QFile::encodeName(listtest::DataPath("Folder.txt")).constData()), -1);
    QCOMPARE(LoadDxStations(state, QFile::encodeName(listtest::DataPath("Folder.txt")).constData()), -1);
}

void StationListTest::dxRecordsClearedOnlyOnceOpen()
{
    Model& state = *Fresh;
    const QByteArray path = WriteList("Dx.txt", NumberedStations(2));
    QCOMPARE(LoadDxStations(state, path.constData()), 0);
    QCOMPARE(state.DxStationCount, 2);
    QCOMPARE(LoadDxStations(state, QFile::encodeName(listtest::DataPath("Absent.txt")).constData()), -1);
    QCOMPARE(state.DxStationCount, 0);
    // A failed open sets the count to 0 but leaves the old records in place, so DxStationCount has
    // to be consulted before any record is used. The dialog's loader differs: it blanks its first
    // call sign, as missingFileAndDirectory shows.
    QCOMPARE(QByteArray(state.DxStations[0].Callsign), QByteArray("Q0N0"));
    WriteList("Dx.txt", "/ nothing\n");
    QCOMPARE(LoadDxStations(state, path.constData()), 0);
    // Here the file did open, so the records are cleared even though it lists no station.
    QCOMPARE(state.DxStations[0].Callsign[0], '\0');
}

void StationListTest::commentPieceLeavesFieldsAlone()
{
    StationRecord r{};
    // A known text in the field shows whether the next two calls write to it.
    std::strcpy(r.Callsign, "KEEP");
    QVERIFY(stationlist::ParseLine("/Q0A,JO65", 9, stationlist::FieldsOf(r)) == stationlist::Line::Comment);
    // To ParseLine a length of 0 is a comment, though a blank line in a file counts as a station
    // in parseCases.
    QVERIFY(stationlist::ParseLine("", 0, stationlist::FieldsOf(r)) == stationlist::Line::Comment);
    QCOMPARE(QByteArray(r.Callsign), QByteArray("KEEP"));
    // Only length bytes are looked at, even without a terminating zero.
    const char unterminated[4] = {'Q', '0', 'A', 'B'};
    // A length of 3 leaves out the B, and with no zero after it, reading further would run past
    // the array.
    QVERIFY(stationlist::ParseLine(unterminated, 3, stationlist::FieldsOf(r)) == stationlist::Line::Station);
    QCOMPARE(QByteArray(r.Callsign), QByteArray("Q0A"));
}

void StationListTest::twoThousandOpeningsKeepNoHandles()
{
    Model& state = *Fresh;
    // Each way a read can stop: the entry limit, the end marker, the end of the file.
    WriteList("Limit.txt", NumberedStations(510));
    WriteList("Marker.txt", "Q0A,JO65,,,,,A\nZZZZZZ,,,,,,\nQ0B,JO65,,,,,B\n");
    const QByteArray dxPath = WriteList("DxLimit.txt", NumberedStations(1010));
    // Counted after the files are written and before the first read, so a handle kept by any of
    // the 2000 rounds would show as a difference.
    const int before = listtest::OpenFileCount();
    for (int i = 0; i < 2000; ++i) {
        FavoritesDialog limit(state, "Limit.txt", false);
        FavoritesDialog marker(state, "Marker.txt", false);
        QCOMPARE(limit.StationCount, 500);
        QCOMPARE(marker.StationCount, 1);
        LoadDxStations(state, dxPath.constData());
        QCOMPARE(state.DxStationCount, 1000);
    }
    // Both dialogs of the last round are destroyed by now, so this also covers handles given back
    // by their destructors.
    QCOMPARE(listtest::OpenFileCount(), before);
}

// The reader tells a list that is not there from one that holds nothing.
void StationListTest::missingToldFromEmpty_data()
{
    QTest::addColumn<QByteArray>("content");  // "-" for no file at all
    QTest::addColumn<bool>("opened");
    QTest::addColumn<int>("kind");
    QTest::newRow("missing") << QByteArray("-") << false << int(platform::FileKind::Missing);
    QTest::newRow("empty file") << QByteArray("") << true << int(platform::FileKind::Regular);
    QTest::newRow("comments only") << QByteArray("/ none yet\n") << true << int(platform::FileKind::Regular);
    // The content "dir" stands for a folder made at the path. It fails to open like a missing file
    // does; the kind is what tells the two apart.
    QTest::newRow("a folder") << QByteArray("dir") << false << int(platform::FileKind::NotRegular);
}

void StationListTest::missingToldFromEmpty()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, opened);
    QFETCH(int, kind);
    const QString path = listtest::DataPath("State.txt");
    // The rows share one path, which may hold a folder or a file from before. Each call removes
    // one of the two and does nothing to the other.
    QDir(path).removeRecursively();
    QFile::remove(path);
    if (content == "dir")
        QVERIFY(QDir().mkpath(path));
    else if (content != "-")
        WriteList("State.txt", content);
    stationlist::Reader reader;
    QCOMPARE(reader.Open(QFile::encodeName(path).constData()), opened);
    // An empty file and one with just comments open as regular files and give no station, whereas
    // a missing one does not open. That difference is all a caller has to tell them apart.
    QCOMPARE(int(reader.Kind()), kind);
    StationRecord r{};
    // Next() must give no station in any of the rows, also after an Open() that failed.
    QVERIFY(!reader.Next(stationlist::FieldsOf(r)));
    QDir(path).removeRecursively();
    QFile::remove(path);
}

// A named pipe, a socket or a device in place of a list is refused before
// it is opened; without that the first read would wait for good.
void StationListTest::listsThatAreNoFileAreRefused_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("named pipe") << QByteArray("fifo");
    QTest::newRow("socket") << QByteArray("socket");
    QTest::newRow("link to a device") << QByteArray("device");
    QTest::newRow("link to a named pipe") << QByteArray("link");
}

void StationListTest::listsThatAreNoFileAreRefused()
{
    Model& state = *Fresh;
    QFETCH(QByteArray, kind);
    const QString path = listtest::DataPath("Odd.txt");
    const QByteArray native = QFile::encodeName(path);
    const QByteArray fifo = QFile::encodeName(listtest::DataPath("Odd.fifo"));
    // mkfifo, bind and symlink all fail when the name exists, so leftovers go first. Removing a
    // link takes the link away, not what it points to.
    QFile::remove(path);
    QFile::remove(QFile::decodeName(fifo));
    // Stays -1 for the kinds that open no socket, so the end of the test knows whether there is
    // one to close.
    int socketFd = -1;
    if (kind == "fifo") {
        QCOMPARE(mkfifo(native.constData(), 0644), 0);
    } else if (kind == "socket") {
        socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array. The strict comparison leaves at least one byte of the
        // zeroed structure as the terminator.
        QVERIFY(size_t(native.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        // Binding the address is what creates the socket's entry in the folder.
        QCOMPARE(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    } else if (kind == "device") {
        // /dev/zero delivers bytes without end. The path itself is a link, so the kind has to be
        // judged by what it leads to.
        QCOMPARE(symlink("/dev/zero", native.constData()), 0);
    } else {
        // The pipe gets its own name and the list's path is a link to it, so a check of the link
        // alone would not find the pipe.
        QCOMPARE(mkfifo(fifo.constData(), 0644), 0);
        QCOMPARE(symlink(fifo.constData(), native.constData()), 0);
    }
    // A list read before: the refused one must not leave its stations standing.
    QCOMPARE(LoadDxStations(state, WriteList("Before.txt", NumberedStations(3)).constData()), 0);
    QCOMPARE(state.DxStationCount, 3);
    {
        // The watchdog lives just for this block, around the calls that could wait on a pipe.
        testsupport::Watchdog watchdog(10, "a station list that is not a regular file");
        FavoritesDialog list(state, "Odd.txt", false);
        QCOMPARE(list.StationCount, 0);
        QCOMPARE(LoadDxStations(state, native.constData()), -1);
        QCOMPARE(state.DxStationCount, 0);
        stationlist::Reader reader;
        QVERIFY(!reader.Open(native.constData()));
        QCOMPARE(int(reader.Kind()), int(platform::FileKind::NotRegular));
    }
    if (socketFd >= 0)
        ::close(socketFd);
    // Closing a socket leaves its entry in the folder, so the path is removed here for that kind
    // too.
    QFile::remove(path);
    QFile::remove(QFile::decodeName(fifo));
}

// What the table and the panels show of a list's texts (both go through
// StationText): the letters as written, whichever of the two encodings the
// line was saved in.
void StationListTest::textsShowAsWritten_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("callsign");
    QTest::addColumn<QString>("location");
    QTest::newRow("UTF-8") << QByteArray("SM6\xc3\x85X,JO57,,,,,G\xc3\xb6teborg\n") << QString::fromUtf8("SM6\xc3\x85X")
                           << QString::fromUtf8("G\xc3\xb6teborg");
    QTest::newRow("Latin-1") << QByteArray("SM6\xc5X,JO57,,,,,G\xf6teborg\n") << QString::fromUtf8("SM6\xc3\x85X")
                             << QString::fromUtf8("G\xc3\xb6teborg");
    // These letters do not exist in Latin-1, so they come out right only if the line is read as
    // UTF-8. The literals are split before the d because it is a hex digit and would be taken into
    // the \xb3 escape.
    QTest::newRow("outside Latin-1") << QByteArray("SP\xc5\x81,JO91,,,,,\xc5\x81\xc3\xb3"
                                                   "d\xc5\xba\n")
                                     << QString::fromUtf8("SP\xc5\x81")
                                     << QString::fromUtf8("\xc5\x81\xc3\xb3"
                                                          "d\xc5\xba");
    // Latin-1 letters that are UTF-8 lead bytes, where a cut character would
    // stand: last on a line, last in a file without a line end, before a comma.
    QTest::newRow("Latin-1 lead byte at the line end")
        << QByteArray("Q0LAT,JO57,,,,,Caf\xe9\n") << QString("Q0LAT") << QString::fromUtf8("Caf\xc3\xa9");
    // With no line end, e9 is the last byte of the file and looks like the start of a three-byte
    // character. The line was not cut, so it is a whole Latin-1 letter.
    QTest::newRow("Latin-1 lead byte at the file end")
        << QByteArray("Q0LAT,JO57,,,,,Caf\xe9") << QString("Q0LAT") << QString::fromUtf8("Caf\xc3\xa9");
    // Here c3 would start a two-byte character whose second byte is not there. Read as Latin-1, it
    // becomes c3 83.
    QTest::newRow("Latin-1 two-byte lead at the file end")
        << QByteArray("Q0LAT,JO57,,,,,S\xc3") << QString("Q0LAT") << QString::fromUtf8("S\xc3\x83");
    QTest::newRow("Latin-1 byte past every lead at the file end")
        << QByteArray("Q0LAT,JO57,,,,,Tr\xf8") << QString("Q0LAT") << QString::fromUtf8("Tr\xc3\xb8");
    // The call sign alone would be valid UTF-8, but e9 a9 at the end is an unfinished character,
    // which makes the whole line Latin-1. So c3 a9 turns into two letters, c3 83 and c2 a9: the
    // encoding is judged by line, not by field.
    QTest::newRow("Latin-1 lead byte and a continuation-like byte")
        << QByteArray("Q0\xc3\xa9,JO57,,,,,\xe9\xa9") << QString::fromUtf8("Q0\xc3\x83\xc2\xa9")
        << QString::fromUtf8("\xc3\xa9\xc2\xa9");
    QTest::newRow("with a byte-order mark")
        << QByteArray("\xef\xbb\xbfQ0BOM,JO65,,,,,Island\n") << QString("Q0BOM") << QString("Island");
}

void StationListTest::textsShowAsWritten()
{
    Model& state = *Fresh;
    QFETCH(QByteArray, line);
    QFETCH(QString, callsign);
    QFETCH(QString, location);
    WriteList("Texts.txt", line);
    FavoritesDialog list(state, "Texts.txt", false);
    QCOMPARE(list.StationCount, 1);
    // The constants give StationText the size of the field it reads; the call sign and the
    // location each need their own.
    QCOMPARE(StationText(list.Stations[0].Callsign, CallsignBytes), callsign);
    QCOMPARE(StationText(list.Stations[0].Location, LocationBytes), location);
    // The record a row click copies into the DX station shows the same.
    CopyField(state.DxData.Callsign, CallsignBytes, list.Stations[0].Callsign);
    QCOMPARE(StationText(state.DxData.Callsign, CallsignBytes), callsign);
}

// The class has Q_OBJECT but is defined in a .cpp file, so the code moc generates for it is
// included below, after the full definition.
HALVORIN_TEST_MAIN(StationListTest)
#include "tst_station_list.moc"
