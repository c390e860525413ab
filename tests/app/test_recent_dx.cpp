// SPDX-License-Identifier: GPL-3.0-or-later
// The recent DX list: its order and its rule for duplicates, the menu texts,
// and its settings group (what a save writes, and what it leaves alone).

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <sys/stat.h>

#include "model/model.h"
#include "model/recent_dx.h"
#include "model/records.h"
#include "tests/test_support.h"

namespace {

using List = QVector<RecentDxEntry>;

// "CALL GRID,CALL GRID,..." (a call of "-" for none) as a list, and back.
List ListOf(const QString& text)
{
    // Each item must hold one space, because parts[1] is read without a check. A station with no
    // call is written "- JO65" and not " JO65".
    List list;
    // Skipping empty parts turns the empty text into an empty list. Without it, split() would give
    // one empty item, and parts[1] would lie outside its single part.
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(' '));
        list.push_back({parts[0] == QLatin1String("-") ? QString() : parts[0], parts[1]});
    }
    return list;
}

// The inverse of ListOf. Comparing two lists as joined text checks order, length and content in
// one QCOMPARE, and a failure prints both lists readably. An empty list gives the empty text,
// which is how the rows below write "nothing loaded".
QString TextOf(const List& list)
{
    QStringList items;
    for (const RecentDxEntry& e : list)
        items << (e.Callsign.isEmpty() ? QStringLiteral("-") : e.Callsign) + QLatin1Char(' ') + e.Grid;
    return items.join(QLatin1Char(','));
}

// The name is appended directly, since AppDataDir() ends in a slash. Load and save calls take the
// path as encoded bytes, so callers pass the result through QFile::encodeName.
QString FilePath(const char* name)
{
    return AppDataDir() + QString::fromLatin1(name);
}

// A file that cannot be opened reads as empty, the same as an empty file, so a caller must also
// check for some content it expects.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from this helper only: the test is marked failed, but the caller runs on.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    // QFile creates a missing file but not the folders above it.
    QDir().mkpath(AppDataDir());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The lines of the file outside [RECENT_DX].
QByteArray OutsideGroup(const QByteArray& content)
{
    // Lines before the first header count as outside. Splitting at '\n' gives a text that ends in
    // one an empty last item, so "a\n" comes back as "a\n\n"; both sides of a comparison go
    // through here and gain the same extra line end.
    QByteArray out;
    bool inside = false;
    for (const QByteArray& line : content.split('\n')) {
        // Each header decides for the lines after it and for itself: the [RECENT_DX] header is
        // dropped with its group, and the next header, such as [OVERLAYS], is kept again.
        if (line.startsWith('['))
            inside = line.trimmed() == "[RECENT_DX]";
        if (!inside)
            out += line + '\n';
    }
    return out;
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". The columns are matched by name, so a renamed column must change in both slots.
class RecentDxTest : public QObject {
    Q_OBJECT

private slots:
    void newestOnTop_data();
    void newestOnTop();
    void menuTexts_data();
    void menuTexts();
    void roundTrip();
    void saveTouchesOnlyItsGroup();
    void shorterListLeavesNoStaleEntries();
    void handEditedGroup_data();
    void handEditedGroup();
    void notARegularFile();
    void recordTakesTheDxStation_data();
    void recordTakesTheDxStation();
};

void RecentDxTest::newestOnTop_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("after");
    QTest::newRow("first") << ""
                           << "W1AW"
                           << "FN31"
                           << "W1AW FN31";
    QTest::newRow("new goes on top") << "W1AW FN31"
                                     << "DL1ABC"
                                     << "JO62"
                                     << "DL1ABC JO62,W1AW FN31";
    // The second of three moves to the front and the other two keep their order, so the length
    // stays three.
    QTest::newRow("same station moves up, no copy") << "DL1ABC JO62,W1AW FN31,SM6XYZ JO57"
                                                    << "W1AW"
                                                    << "FN31"
                                                    << "W1AW FN31,DL1ABC JO62,SM6XYZ JO57";
    // The comparison ignores case, but the spelling that stays is the new one: "w1aw fn31"
    // replaces "W1AW FN31".
    QTest::newRow("case does not make another station") << "DL1ABC JO62,W1AW FN31"
                                                        << "w1aw"
                                                        << "fn31"
                                                        << "w1aw fn31,DL1ABC JO62";
    QTest::newRow("same grid, other call is another station") << "W1AW FN31"
                                                              << "K1JT"
                                                              << "FN31"
                                                              << "K1JT FN31,W1AW FN31";
    // Call and grid together identify a station. FN31pr lies within FN31, yet the longer grid
    // makes a separate entry.
    QTest::newRow("same call, other grid is another station") << "W1AW FN31"
                                                              << "W1AW"
                                                              << "FN31pr"
                                                              << "W1AW FN31pr,W1AW FN31";
    // A call may be missing, a grid may not: the row after this one has a call and no grid and is
    // ignored.
    QTest::newRow("a grid alone") << "W1AW FN31"
                                  << ""
                                  << "JO65"
                                  << "- JO65,W1AW FN31";
    QTest::newRow("no grid changes nothing") << "W1AW FN31"
                                             << "K1JT"
                                             << ""
                                             << "W1AW FN31";
    // The first two letters of a locator run from A to R, so ZZ99zz has the right shape but lies
    // nowhere on the map.
    QTest::newRow("a grid with no place changes nothing") << "W1AW FN31"
                                                          << "Q0BAD"
                                                          << "ZZ99zz"
                                                          << "W1AW FN31";
    // The grid is a good one here, so only the line end in the call can be what refuses the entry.
    QTest::newRow("a call with a line end changes nothing") << "W1AW FN31"
                                                            << "Q0\nX"
                                                            << "FN20"
                                                            << "W1AW FN31";
    // The explicit length of 5 keeps the zero byte in the string. Without it fromLatin1 would stop
    // at the zero, and the row would test a plain, acceptable FN20.
    QTest::newRow("a grid with a NUL changes nothing") << "W1AW FN31"
                                                       << "Q0NUL" << QString::fromLatin1("FN20\0", 5) << "W1AW FN31";
    // Ten entries are the limit: K0 goes on top, which makes eleven, and J0 at the end drops out.
    QTest::newRow("eleventh pushes the oldest out")
        << "A0 AA00,B0 BB00,C0 CC00,D0 DD00,E0 EE00,F0 FF00,G0 GG00,H0 HH00,I0 II00,J0 JJ00"
        << "K0"
        << "KK00"
        << "K0 KK00,A0 AA00,B0 BB00,C0 CC00,D0 DD00,E0 EE00,F0 FF00,G0 GG00,H0 HH00,I0 II00";
    // J0 is taken from the end and put on top, so the count stays at ten. Dropping the oldest
    // whenever the list is full would lose I0 here.
    QTest::newRow("a full list's own station moves up, none lost")
        << "A0 AA00,B0 BB00,C0 CC00,D0 DD00,E0 EE00,F0 FF00,G0 GG00,H0 HH00,I0 II00,J0 JJ00"
        << "J0"
        << "JJ00"
        << "J0 JJ00,A0 AA00,B0 BB00,C0 CC00,D0 DD00,E0 EE00,F0 FF00,G0 GG00,H0 HH00,I0 II00";
}

void RecentDxTest::newestOnTop()
{
    QFETCH(QString, before);
    QFETCH(QString, call);
    QFETCH(QString, grid);
    QFETCH(QString, after);
    QCOMPARE(TextOf(WithRecentDx(ListOf(before), {call, grid})), after);
}

void RecentDxTest::menuTexts_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("text");
    QTest::newRow("call and grid") << "DL1ABC"
                                   << "JO62qm"
                                   << "DL1ABC JO62qm";
    // A missing call leaves neither a blank nor a dash in the menu text; the "-" belongs to the
    // notation of ListOf and TextOf alone.
    QTest::newRow("grid alone") << ""
                                << "FN31"
                                << "FN31";
    QTest::newRow("UTF-8 call") << QString::fromUtf8("SM6\xc3\x85X") << "JO57xq"
                                << QString::fromUtf8("SM6\xc3\x85X JO57xq");
}

void RecentDxTest::menuTexts()
{
    QFETCH(QString, call);
    QFETCH(QString, grid);
    QFETCH(QString, text);
    QCOMPARE(RecentDxText({call, grid}), text);
}

void RecentDxTest::roundTrip()
{
    const QString path = FilePath("roundtrip.ini");
    // Entries from an earlier run must not stand in for what this save writes.
    QFile::remove(path);
    // The list mixes a call outside ASCII, an entry without a call, and grids of four and six
    // characters.
    const List list = ListOf(QString::fromUtf8("SM6\xc3\x85X JO57xq,- FN31,W1AW FN31pr,K1JT FN20,A0 AA00,B0 BB00,C0 "
                                               "CC00,D0 DD00,E0 EE00,F0 FF00"));
    // A full list uses every slot, so a save or load that stops one short loses "F0 FF00".
    QCOMPARE(list.size(), RecentDxCapacity);
    SaveRecentDx(QFile::encodeName(path), list);
    QCOMPARE(TextOf(LoadRecentDx(QFile::encodeName(path))), TextOf(list));
    // Qt's own reader sees the same group and the UTF-8 text.
    QSettings qt(path, QSettings::IniFormat);
    // Saving to a file that does not exist creates this one group and no other.
    QCOMPARE(qt.childGroups(), QStringList{"RECENT_DX"});
    // Slots count from 1, with the newest first: Callsign1 is the top entry and Grid10 the last
    // one.
    QCOMPARE(qt.value("RECENT_DX/Callsign1").toString(), QString::fromUtf8("SM6\xc3\x85X"));
    QCOMPARE(qt.value("RECENT_DX/Grid10").toString(), QString("FF00"));
}

void RecentDxTest::saveTouchesOnlyItsGroup()
{
    const QString path = FilePath("shared.ini");
    // The group sits between two others and has a comment inside it, so a line written in the
    // wrong place shows up on either side.
    const QByteArray before = "; kept by hand\n"
                              "[HOME_DATA]\nCallsign=SM6\xc3\x85X\nGrid=JO57xq\nLocation=Boston, MA\n"
                              "[RECENT_DX]\n; my stations\nCallsign1=OLD\nGrid1=AA00\n"
                              "[OVERLAYS]\nSunOverlay=true\n";
    WriteAll(path, before);
    QCOMPARE(TextOf(LoadRecentDx(QFile::encodeName(path))), QString("OLD AA00"));
    // The new list puts W1AW in slot 1 and moves OLD to slot 2. The save therefore has to change
    // existing lines and also add a second slot ahead of [OVERLAYS].
    SaveRecentDx(QFile::encodeName(path), ListOf("W1AW FN31,OLD AA00"));
    const QByteArray after = ReadAll(path);
    QCOMPARE(OutsideGroup(after), OutsideGroup(before));
    // OutsideGroup drops the whole group, so the comment inside it needs a check of its own.
    QVERIFY(after.contains("; my stations\n"));
    QCOMPARE(TextOf(LoadRecentDx(QFile::encodeName(path))), QString("W1AW FN31,OLD AA00"));
    // Saving what the file already holds writes nothing at all.
    SaveRecentDx(QFile::encodeName(path), ListOf("W1AW FN31,OLD AA00"));
    QCOMPARE(ReadAll(path), after);
}

void RecentDxTest::shorterListLeavesNoStaleEntries()
{
    const QString path = FilePath("shorter.ini");
    QFile::remove(path);
    SaveRecentDx(QFile::encodeName(path), ListOf("A0 AA00,B0 BB00,C0 CC00"));
    // Slots 2 and 3 have to go. Were they left behind, the next load would read "C0 CC00,B0
    // BB00,C0 CC00".
    SaveRecentDx(QFile::encodeName(path), ListOf("C0 CC00"));
    QCOMPARE(TextOf(LoadRecentDx(QFile::encodeName(path))), QString("C0 CC00"));
    QSettings qt(path, QSettings::IniFormat);
    // A missing key gives a null QString, which compares equal to an empty one, so a removed line
    // and a blanked one both pass. Either of them ends the list for the loader.
    QCOMPARE(qt.value("RECENT_DX/Grid2").toString(), QString());
    QCOMPARE(qt.value("RECENT_DX/Grid3").toString(), QString());
}

void RecentDxTest::handEditedGroup_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("list");
    QTest::newRow("no group") << QByteArray("[HOME_DATA]\nGrid=JO57\n") << "";
    // Grid2 is missing, so reading ends after slot 1 even though slot 3 is complete.
    QTest::newRow("a gap ends the list") << QByteArray(
        "[RECENT_DX]\nCallsign1=A0\nGrid1=AA00\nGrid3=CC00\nCallsign3=C0\n")
                                         << "A0 AA00";
    // A grid of blanks alone counts as missing and ends the list, unlike a bad grid, which is
    // skipped.
    QTest::newRow("blank grid ends the list")
        << QByteArray("[RECENT_DX]\nGrid1=AA00\nGrid2=  \nGrid3=CC00\n") << "- AA00";
    // The quotes carry the blanks through the INI syntax, so it is the value itself that has to be
    // trimmed.
    QTest::newRow("spaces around are dropped")
        << QByteArray("[RECENT_DX]\nCallsign1=\" W1AW \"\nGrid1=\"FN31 \"\n") << "W1AW FN31";
    // Hand-edited entries that name no place, or hide characters the menu
    // cannot show, are passed over; the good ones after them stay.
    QTest::newRow("a grid with no place is passed over")
        << QByteArray("[RECENT_DX]\nCallsign1=Q0BAD\nGrid1=ZZ99zz\nCallsign2=W1AW\nGrid2=FN31\n") << "W1AW FN31";
    // The file holds a backslash and a 0, which the reader turns into a NUL. Slot 1 is skipped and
    // slot 2 still read, so a refused entry does not act as a gap.
    QTest::newRow("a NUL in the grid") << QByteArray("[RECENT_DX]\nCallsign1=Q0NUL\nGrid1=\"FN31\\0\"\nGrid2=JO65\n")
                                       << "- JO65";
    QTest::newRow("a line end in the call")
        << QByteArray("[RECENT_DX]\nCallsign1=\"Q0\\nLF\"\nGrid1=FN31\nGrid2=JO65\n") << "- JO65";
    // Trimming all white space would turn this into a good FN31. The entry is refused instead, so
    // line ends are not treated like the blanks of the earlier row.
    QTest::newRow("a line end after the grid")
        << QByteArray("[RECENT_DX]\nGrid1=\"FN31\\r\\n\"\nGrid2=JO65\n") << "- JO65";
    // Grid11 is a good grid in an unbroken run, so only the limit of ten keeps it out.
    QTest::newRow("beyond ten is not read")
        << QByteArray("[RECENT_DX]\nGrid1=AA00\nGrid2=BB00\nGrid3=CC00\nGrid4=DD00\nGrid5=EE00\nGrid6=FF00\n"
                      "Grid7=GG00\nGrid8=HH00\nGrid9=II00\nGrid10=JJ00\nGrid11=KK00\n")
        << "- AA00,- BB00,- CC00,- DD00,- EE00,- FF00,- GG00,- HH00,- II00,- JJ00";
}

void RecentDxTest::handEditedGroup()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, list);
    const QString path = FilePath("hand.ini");
    // The rows share one file name; WriteAll truncates it, so nothing of the row before is left.
    WriteAll(path, content);
    QCOMPARE(TextOf(LoadRecentDx(QFile::encodeName(path))), list);
}

void RecentDxTest::notARegularFile()
{
    // A named pipe would block the reader for good, a folder cannot be written.
    const QString fifo = FilePath("pipe.ini");
    QDir().mkpath(AppDataDir());
    // mkfifo fails if the name is already taken, for instance by the pipe of an earlier run.
    QFile::remove(fifo);
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // Opening a pipe for reading waits until someone opens it for writing, so the type must be
    // checked before the open.
    QVERIFY(LoadRecentDx(QFile::encodeName(fifo)).isEmpty());
    SaveRecentDx(QFile::encodeName(fifo), ListOf("W1AW FN31"));
    struct stat st { };
    QCOMPARE(stat(QFile::encodeName(fifo).constData(), &st), 0);
    // A save that writes a new file and renames it over the old one would leave a regular file
    // here.
    QVERIFY(S_ISFIFO(st.st_mode));
    const QString folder = FilePath("folder.ini");
    QVERIFY(QDir().mkpath(folder));
    SaveRecentDx(QFile::encodeName(folder), ListOf("W1AW FN31"));
    QVERIFY(QFileInfo(folder).isDir());
}

void RecentDxTest::recordTakesTheDxStation_data()
{
    QTest::addColumn<QByteArray>("call");
    QTest::addColumn<QByteArray>("grid");
    QTest::addColumn<QString>("top");
    QTest::newRow("call and grid") << QByteArray("DL1ABC") << QByteArray("JO62qm") << "DL1ABC JO62qm";
    // A list line that stops after its grid leaves the line end in it.
    QTest::newRow("grid with its line end") << QByteArray("Q0TEST") << QByteArray("FN31\n") << "Q0TEST FN31";
    QTest::newRow("UTF-8 call") << QByteArray("SP\xc5\x81") << QByteArray("KO02")
                                << QString::fromUtf8("SP\xc5\x81 KO02");
    // "- AA00" is the entry the list starts with, so finding it on top means nothing was recorded.
    QTest::newRow("no grid: not a DX station") << QByteArray("W1AW") << QByteArray("") << "- AA00";
    QTest::newRow("a grid with no place is not kept") << QByteArray("W1AW") << QByteArray("ZZ99") << "- AA00";
    QTest::newRow("a call with a control character is not kept")
        << QByteArray("Q0\x01X") << QByteArray("FN20") << "- AA00";
}

void RecentDxTest::recordTakesTheDxStation()
{
    QFETCH(QByteArray, call);
    QFETCH(QByteArray, grid);
    QFETCH(QString, top);
    // With the settings file gone beforehand, its mere existence afterwards tells whether a save
    // took place.
    QFile::remove(SettingsFilePath());
    Model state;
    state.RecentDx = ListOf("- AA00");
    // CopyField fills the record's fixed-size char fields, so the station takes the form that
    // RecordDxStation reads.
    CopyField(state.DxData.Callsign, CallsignBytes, call);
    CopyField(state.DxData.Grid, GridBytes, grid);
    RecordDxStation(state);
    // mid(0, 1) takes just the newest entry; the starting entry may still follow it.
    QCOMPARE(TextOf(state.RecentDx.mid(0, 1)), top);
    // What the program keeps is what the file holds; no station, no save.
    if (top == "- AA00")
        QVERIFY(!QFile::exists(SettingsFilePath()));
    else
        QCOMPARE(TextOf(LoadRecentDx(RecentDxPath())), TextOf(state.RecentDx));
}

// The class with Q_OBJECT is declared in this .cpp, so the moc file is included below, where the
// class is already known.
HALVORIN_TEST_MAIN(RecentDxTest)
#include "test_recent_dx.moc"
