// SPDX-License-Identifier: GPL-3.0-or-later
// The whole program under bad inputs: missing and broken images, a settings
// file full of garbage or in the way, a data folder that cannot be written and
// station lists that are not lists. In every case the window keeps running
// (ticks, an immediate recompute, a map redraw) and shows what a first run
// shows, and nothing is lost; a settings file that cannot be read or saved
// into is said once, in the window.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QPainter>

#include "app/settings_notice.h"
#include "dialogs/favoritesdialog.h"
#include "platform/files.h"
#include "tests/platform/watchdog.h"
#include "tests/program/program_fixture.h"
#include "tests/test_support.h"

using namespace program;

namespace {

const char* const ImageFiles[] = {
    "menu-icon.png",   "dish-icon.png",  "moon-icon.png",      "sun-icon.png",      "mercury-icon.png",
    "mars-icon.png",   "venus-icon.png", "saturn-icon.png",    "jupiter-icon.png",  "neptune-icon.png",
    "uranus-icon.png", "pluto-icon.png", "nasa-topo_1600.jpg", "skynoise_1600.png", "dial.png",
};

// The loaded picture that comes from one image file (the two full-size
// sources as the map decodes them from the bytes it keeps).
QPixmap PictureOf(MainWindow& w, const QByteArray& file)
{
    static const QPixmap none;
    if (file == "nasa-topo_1600.jpg")
        return w.Map().TopoSource();
    if (file == "skynoise_1600.png")
        return w.Map().SkyNoiseSourcePicture();
    if (file == "dial.png")
        return w.Map().DialSource();
    const MapPictures& p = w.Map().Pictures();
    const struct {
        const char* file;
        const QPixmap& picture;
    } table[] = {
        {"menu-icon.png", p.MenuIcon},       {"dish-icon.png", p.DishIcon},       {"moon-icon.png", p.MoonIcon},
        {"sun-icon.png", p.SunIcon},         {"mercury-icon.png", p.MercuryIcon}, {"mars-icon.png", p.MarsIcon},
        {"venus-icon.png", p.VenusIcon},     {"saturn-icon.png", p.SaturnIcon},   {"jupiter-icon.png", p.JupiterIcon},
        {"neptune-icon.png", p.NeptuneIcon}, {"uranus-icon.png", p.UranusIcon},   {"pluto-icon.png", p.PlutoIcon},
    };
    for (const auto& row : table)
        if (file == row.file)
            return row.picture;
    return none;
}

// A working folder with a copy of the real pixmaps/ and settings.png.
bool CopyImages(const QString& folder)
{
    const QString from = SourceFolder() + "/pixmaps/";
    const QString to = folder + "/pixmaps/";
    if (!QDir().mkpath(to))
        return false;
    for (const char* name : ImageFiles)
        if (!QFile::copy(from + name, to + name))
            return false;
    return QFile::copy(from + "settings.png", folder + "/settings.png");
}

// Every key of both groups, in the file's own order.
const char* const HomeKeys[] = {"Callsign", "Grid", "Location", "TrackingSource", "Latitude", "Longitude", "Frequency"};
const char* const OverlayKeys[] = {"SunOverlay",
                                   "MoonOverlay",
                                   "MercuryOverlay",
                                   "VenusOverlay",
                                   "MarsOverlay",
                                   "SaturnOverlay",
                                   "JupiterOverlay",
                                   "NeptuneOverlay",
                                   "UranusOverlay",
                                   "PlutoOverlay",
                                   "SunShadingOverlay",
                                   "MoonShadingOverlay",
                                   "SkyNoiseOverlay",
                                   "StarsMagnitude",
                                   "StarsOverlay",
                                   "ConstellationsOverlay",
                                   "LatitudeGridlines",
                                   "LongitudeGridlines",
                                   "MapOffset",
                                   "StarChartOverlay",
                                   "FavoriteStationsOverlay"};

QByteArray EveryKeyHolding(const QByteArray& value)
{
    QByteArray ini = "[HOME_DATA]\n";
    for (const char* key : HomeKeys)
        ini += QByteArray(key) + "=" + value + "\n";
    ini += "\n[OVERLAYS]\n";
    for (const char* key : OverlayKeys)
        ini += QByteArray(key) + "=" + value + "\n";
    return ini;
}

// A settings file a user would have: everything differs from the defaults.
const QByteArray KnownSettings =
    "[HOME_DATA]\nCallsign=Q0KEEP\nGrid=FN42kl\nLocation=Shack\nTrackingSource=1\n"
    "Latitude=42.479\nLongitude=-71.125\nFrequency=144.1\n\n"
    "[OVERLAYS]\nSunOverlay=false\nMoonOverlay=true\nMercuryOverlay=false\nVenusOverlay=true\n"
    "MarsOverlay=true\nSaturnOverlay=true\nJupiterOverlay=true\nNeptuneOverlay=true\nUranusOverlay=true\n"
    "PlutoOverlay=true\nSunShadingOverlay=true\nMoonShadingOverlay=true\nSkyNoiseOverlay=false\n"
    "StarsMagnitude=3\nStarsOverlay=true\nConstellationsOverlay=true\nLatitudeGridlines=false\n"
    "LongitudeGridlines=true\nMapOffset=5\nStarChartOverlay=false\nFavoriteStationsOverlay=true\n";

QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// How the data folder is made unwritable for the length of the saves.
enum class Lock { FolderAndFileReadOnly, FolderReadOnlyFileWritable, FileSizeLimit };

// The unprivileged account the kernel checks file access against while the
// saves run (root would be let through by any permission bits).
constexpr uid_t NobodyUid = 65534;
constexpr gid_t NobodyGid = 65534;

// Makes the data folder refuse writes for as long as it lives, the way the
// kernel would for an ordinary user. Under root, only this thread's file
// system identity is switched to nobody (setfsuid): the kernel then checks
// permissions for nobody and drops root's override of them, for file access
// from this thread only, which is where every save runs. A file size limit
// stands in for a disk that fills up in the middle of a write.
class UnwritableData {
public:
    UnwritableData(Lock lock, const QString& home, const QString& data, const QString& settings)
        : How(lock),
          Data(data),
          Settings(settings)
    {
        const bool root = geteuid() == 0;
        if (How == Lock::FileSizeLimit) {
            getrlimit(RLIMIT_FSIZE, &SavedLimit);
            PreviousXfsz = std::signal(SIGXFSZ, SIG_IGN);
            // Smaller than any settings file, so every write stops part-way.
            struct rlimit tiny = SavedLimit;
            tiny.rlim_cur = 64;
            Ok = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
            return;
        }
        // nobody must reach the folder: home and its parents open for search.
        chmod(QFile::encodeName(home).constData(), 0755);
        chmod(QFile::encodeName(home + "/AppData").constData(), 0755);
        chmod(QFile::encodeName(home + "/AppData/Roaming").constData(), 0755);
        chmod(QFile::encodeName(Data).constData(), 0555);
        if (How == Lock::FolderReadOnlyFileWritable) {
            if (root)
                chown(QFile::encodeName(Settings).constData(), NobodyUid, NobodyGid);
            chmod(QFile::encodeName(Settings).constData(), 0644);
        } else {
            chmod(QFile::encodeName(Settings).constData(), 0444);
        }
        if (root) {
            setfsgid(NobodyGid);
            setfsuid(NobodyUid);
            Switched = true;
        }
        // The lock is real only if creating a file there now fails.
        const QByteArray probe = QFile::encodeName(Data + "probe");
        const int fd = ::open(probe.constData(), O_CREAT | O_WRONLY, 0644);
        ProbeErrno = errno;
        if (fd >= 0) {
            ::close(fd);
            ::unlink(probe.constData());
        }
        Ok = fd < 0;
    }
    ~UnwritableData()
    {
        if (How == Lock::FileSizeLimit) {
            setrlimit(RLIMIT_FSIZE, &SavedLimit);
            std::signal(SIGXFSZ, PreviousXfsz);
            return;
        }
        if (Switched) {
            setfsuid(0);
            setfsgid(0);
        }
        chmod(QFile::encodeName(Data).constData(), 0755);
        chmod(QFile::encodeName(Settings).constData(), 0644);
    }
    bool Ok = false;
    int ProbeErrno = 0;

private:
    Lock How;
    QString Data, Settings;
    bool Switched = false;
    struct rlimit SavedLimit { };
    void (*PreviousXfsz)(int) = SIG_DFL;
};

// Paints the favourites onto a transparent picture of the map's size.
QImage FavoritesDrawn(MainWindow& w)
{
    const QSize mapSize = w.Map().Layout().MapRect.size();
    QPixmap picture(mapSize.isEmpty() ? QSize(1600, 800) : mapSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::yellow);
    painter.setBrush(QBrush(Qt::yellow));
    w.Map().DrawFavorites(&painter, "Favorites.txt");
    painter.end();
    return picture.toImage();
}

// Bytes this process has read so far, through any file.
qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// The texts of the settings notices shown over the window: one per box, each
// box's paragraphs apart.
QStringList SettingsNotices(MainWindow& w)
{
    QCoreApplication::processEvents();
    QStringList texts;
    for (QMessageBox* box : w.findChildren<QMessageBox*>(QLatin1String(SettingsNoticeName)))
        if (box->isVisible())
            texts << box->text().split(QLatin1String("\n\n"));
    return texts;
}

QString Listing(const QStringList& texts)
{
    return texts.isEmpty() ? QStringLiteral("<none>") : texts.join(QLatin1String(" | "));
}

bool AllTransparent(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

}  // namespace

class TestBadInputs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void NoPixmapsFolder();
    void OneImageMissing_data();
    void OneImageMissing();
    void UnreadableImage_data();
    void UnreadableImage();

    void SettingsFileIsADirectory();
    void DataFolderCannotBeWritten_data();
    void DataFolderCannotBeWritten();
    void FrozenSettingsFileIsKept();
    void OversizedSettingsFileIsSaid();

    void FavoritesListIsNotAList_data();
    void FavoritesListIsNotAList();
    void SettingsFileIsANamedPipe();
    void StationTextsOnThePanels_data();
    void StationTextsOnThePanels();

    // Last: a fault here can abort a sanitized run, after the others have run.
    void GarbageInEverySettingsKey_data();
    void GarbageInEverySettingsKey();
};

void TestBadInputs::initTestCase()
{
    SourceFolder();
    QVERIFY2(QFile::exists(SourceFolder() + "/pixmaps/nasa-topo_1600.jpg"),
             "the test runs in the source folder, which holds pixmaps/");
}

void TestBadInputs::NoPixmapsFolder()
{
    ScratchHome home;
    QTemporaryDir empty;
    auto w = Start(empty.path());
    const MapPictures& pictures = w->Map().Pictures();
    QVERIFY(pictures.TopoMap.isNull());
    QVERIFY(pictures.MenuIcon.isNull());
    QVERIFY(pictures.BaseMap.isNull());
    Exercise(*w);
    ExpectDefaultPanels(*w);
    // No map to show: the label has no picture, and the star-chart view has
    // nothing to draw either.
    QLabel* map = w->findChild<QLabel*>(QStringLiteral("WorldMap"));
    QVERIFY(map && map->pixmap().isNull());
    w->ViewModeButtonPressed();
    Exercise(*w);
    w->ViewModeButtonPressed();
    Exercise(*w);
    ExpectDefaultPanels(*w);
}

void TestBadInputs::OneImageMissing_data()
{
    QTest::addColumn<QByteArray>("file");
    for (const char* name : ImageFiles)
        QTest::newRow(name) << QByteArray(name);
}

void TestBadInputs::OneImageMissing()
{
    QFETCH(QByteArray, file);
    ScratchHome home;
    QTemporaryDir folder;
    QVERIFY(CopyImages(folder.path()));
    QVERIFY(QFile::remove(folder.path() + "/pixmaps/" + QString::fromLatin1(file)));

    auto w = Start(folder.path());
    QVERIFY(PictureOf(*w, file).isNull());
    const bool topography = file != "nasa-topo_1600.jpg";
    for (const char* other : ImageFiles) {
        if (file == other)
            continue;
        // Without the topography nothing after it is loaded.
        const bool loadedBeforeTopography = !QByteArray(other).contains("_1600") && QByteArray(other) != "dial.png";
        if (topography || loadedBeforeTopography)
            QVERIFY2(!PictureOf(*w, other).isNull(), other);
    }
    Exercise(*w);
    ExpectDefaultPanels(*w);
    if (topography)
        ExpectMapShown(*w);
    // The charts too, with whatever pictures there are.
    w->ViewModeButtonPressed();
    Exercise(*w);
    w->ViewModeButtonPressed();
    Exercise(*w);
    if (topography)
        ExpectMapShown(*w);
}

void TestBadInputs::UnreadableImage_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("content");  // "<dir>" makes a folder of that name
    QTest::addColumn<bool>("loads");  // whether Qt still makes a picture of it

    std::mt19937 random(11);
    QByteArray noise(4096, '\0');
    for (char& c : noise)
        c = static_cast<char>(random() & 0xff);
    const QByteArray topo = ReadFile(SourceFolder() + "/pixmaps/nasa-topo_1600.jpg");
    QBuffer tinyBuffer;
    QImage(2, 1, QImage::Format_RGB32).save(&tinyBuffer, "JPG");

    QTest::newRow("topography empty file") << QByteArray("nasa-topo_1600.jpg") << QByteArray() << false;
    QTest::newRow("topography is a folder") << QByteArray("nasa-topo_1600.jpg") << QByteArray("<dir>") << false;
    QTest::newRow("topography random bytes") << QByteArray("nasa-topo_1600.jpg") << noise << false;
    QTest::newRow("topography 2 x 1 pixels") << QByteArray("nasa-topo_1600.jpg") << tinyBuffer.data() << true;
    // A cut JPEG decodes to a partial picture.
    QTest::newRow("topography cut short") << QByteArray("nasa-topo_1600.jpg") << topo.left(topo.size() / 3) << true;
    QTest::newRow("sky noise random bytes") << QByteArray("skynoise_1600.png") << noise << false;
    QTest::newRow("dial is a folder") << QByteArray("dial.png") << QByteArray("<dir>") << false;
    QTest::newRow("dish icon random bytes") << QByteArray("dish-icon.png") << noise << false;
    // Opening either for reading would wait for good, or read without end.
    QTest::newRow("topography is a named pipe") << QByteArray("nasa-topo_1600.jpg") << QByteArray("<fifo>") << false;
    QTest::newRow("sky noise is a named pipe") << QByteArray("skynoise_1600.png") << QByteArray("<fifo>") << false;
    QTest::newRow("menu icon is a named pipe") << QByteArray("menu-icon.png") << QByteArray("<fifo>") << false;
    QTest::newRow("dial is a device") << QByteArray("dial.png") << QByteArray("<device>") << false;
}

void TestBadInputs::UnreadableImage()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    ScratchHome home;
    QTemporaryDir folder;
    QVERIFY(CopyImages(folder.path()));
    const QString path = folder.path() + "/pixmaps/" + QString::fromLatin1(file);
    QVERIFY(QFile::remove(path));
    if (content == "<dir>")
        QVERIFY(QDir().mkpath(path));
    else if (content == "<fifo>")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    else if (content == "<device>")
        QCOMPARE(symlink("/dev/zero", QFile::encodeName(path).constData()), 0);
    else
        QVERIFY(WriteFile(path, content));

    testsupport::Watchdog watchdog(60, "an image that is not a regular file");
    auto w = Start(folder.path());
    QCOMPARE(!PictureOf(*w, file).isNull(), loads);
    Exercise(*w);
    ExpectDefaultPanels(*w);
    if (file != "nasa-topo_1600.jpg" || loads)
        ExpectMapShown(*w);
    w->ViewModeButtonPressed();
    Exercise(*w);
    w->ViewModeButtonPressed();
    Exercise(*w);
    ExpectDefaultPanels(*w);
}

void TestBadInputs::GarbageInEverySettingsKey_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("words") << QByteArray("garbage");
    QTest::newRow("empty") << QByteArray("");
    QTest::newRow("blanks") << QByteArray("   ");
    QTest::newRow("100000 characters") << QByteArray(100000, 'W');
    QTest::newRow("beyond double range") << QByteArray("1e400");
    QTest::newRow("beyond int range") << QByteArray("99999999999999999999");
    QTest::newRow("most negative int") << QByteArray("-2147483648");
    QTest::newRow("not a number") << QByteArray("nan");
    QTest::newRow("minus infinity") << QByteArray("-inf");
    QTest::newRow("control and high bytes") << QByteArray("\x01\x02\x1b[31m\x7f\xfe\xff\xc3");
    QTest::newRow("escaped zero bytes") << QByteArray("\"\\0\\0\\x41\\n\\t\"");
    QTest::newRow("unknown variant") << QByteArray("@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4Junk)");
    QTest::newRow("cut variant") << QByteArray("@Variant(\\0\\0");
    QTest::newRow("rectangle") << QByteArray("@Rect(1 2 3 4)");
    QTest::newRow("byte array") << QByteArray("@ByteArray(\\0\\xff)");
    QTest::newRow("list") << QByteArray("a, b, c");
}

void TestBadInputs::GarbageInEverySettingsKey()
{
    QFETCH(QByteArray, value);
    ScratchHome home;
    QVERIFY(WriteFile(home.SettingsPath(), EveryKeyHolding(value)));
    const QByteArray before = ReadFile(home.SettingsPath());

    auto w = Start(SourceFolder());
    const Model& state = w->State;
    const HomeRecord& station = state.HomeData;
    // Texts are cut to their fields; numbers that are not numbers read as 0.
    QVERIFY(strnlen(station.Callsign, CallsignBytes) < CallsignBytes);
    QVERIFY(strnlen(station.Grid, GridBytes) < GridBytes);
    QVERIFY(strnlen(station.Location, LocationBytes) < LocationBytes);
    QVERIFY2(std::isfinite(station.Latitude), "latitude read from garbage is not a number");
    QVERIFY2(std::isfinite(station.Longitude), "longitude read from garbage is not a number");
    QVERIFY2(std::isfinite(station.Frequency), "frequency read from garbage is not a number");
    QVERIFY(SourceIdOf(SourceIndex(state.TrackedSource())));
    QVERIFY(w->Map().MapOffsetHours() >= 0 && w->Map().MapOffsetHours() < 24);

    Exercise(*w);
    w->ViewModeButtonPressed();
    Exercise(*w);
    w->ViewModeButtonPressed();
    Exercise(*w);
    QVERIFY(w->isVisible());
    for (const char* panel : {"HomeLatitude", "HomeLongitude", "HomeAzimuth", "HomeElevation"})
        QVERIFY2(!ShowsANumberThatIsNot(Text(*w, panel)),
                 qPrintable(QString("%1 shows \"%2\"").arg(panel, Text(*w, panel))));
    // Reading never writes.
    QCOMPARE(ReadFile(home.SettingsPath()), before);
}

void TestBadInputs::SettingsFileIsADirectory()
{
    ScratchHome home;
    QVERIFY(QDir().mkpath(home.SettingsPath()));
    QVERIFY(WriteFile(home.SettingsPath() + "/inside", "kept"));

    auto w = Start(SourceFolder());
    Exercise(*w);
    ExpectDefaultPanels(*w);
    ExpectMapShown(*w);

    // Saving cannot replace a folder; the edits stay for this run.
    AcceptSavingDialogs(*w);
    Exercise(*w);
    QVERIFY(QFileInfo(home.SettingsPath()).isDir());
    QCOMPARE(ReadFile(home.SettingsPath() + "/inside"), QByteArray("kept"));
    QCOMPARE(FilesIn(home.DataFolder()), QStringList{QStringLiteral("Halvorin.ini")});
    QCOMPARE(w->State.HomeData.Frequency, 432.5);
    QCOMPARE(Text(*w, "SetFrequencyButton"), QStringLiteral(" 432.50 Mhz"));
    QVERIFY(w->isVisible());
}

void TestBadInputs::DataFolderCannotBeWritten_data()
{
    QTest::addColumn<int>("lock");
    QTest::newRow("folder and file read-only") << static_cast<int>(Lock::FolderAndFileReadOnly);
    QTest::newRow("folder read-only, file writable") << static_cast<int>(Lock::FolderReadOnlyFileWritable);
    QTest::newRow("disk fills up during the write") << static_cast<int>(Lock::FileSizeLimit);
}

void TestBadInputs::DataFolderCannotBeWritten()
{
    QFETCH(int, lock);
    ScratchHome home;
    QVERIFY(WriteFile(home.SettingsPath(), KnownSettings));
    const QByteArray before = ReadFile(home.SettingsPath());

    auto w = Start(SourceFolder());
    QCOMPARE(QByteArray(w->State.HomeData.Grid), QByteArray("FN42kl"));
    QCOMPARE(w->State.HomeData.Frequency, 144.1);
    Exercise(*w);
    {
        UnwritableData unwritable(static_cast<Lock>(lock), home.Path(), home.DataFolder(), home.SettingsPath());
        QVERIFY2(
            unwritable.Ok,
            qPrintable(QString("could not make the data folder unwritable (errno %1)").arg(unwritable.ProbeErrno)));
        AcceptSavingDialogs(*w);
        Exercise(*w);
        AcceptSavingDialogs(*w, "50.2");
        Exercise(*w);
    }
    // The accepted edits are in use, the file on disk is the previous one,
    // whole, and nothing half-written lies beside it.
    QVERIFY(w->isVisible());
    QCOMPARE(w->State.HomeData.Frequency, 50.2);
    QCOMPARE(Text(*w, "SetFrequencyButton"), QStringLiteral("  50.20 Mhz"));
    QCOMPARE(Text(*w, "HomeGrid"), QStringLiteral("FN42kl"));
    QCOMPARE(ReadFile(home.SettingsPath()), before);
    QCOMPARE(FilesIn(home.DataFolder()), QStringList{QStringLiteral("Halvorin.ini")});
    // Said once, for the first save refused, however many followed.
    const QStringList told = SettingsNotices(*w);
    QVERIFY2(told.size() == 1 && told.first().startsWith("Not saved: the home station settings (Frequency"),
             qPrintable(Listing(told)));
    QVERIFY2(told.first().contains(QDir::toNativeSeparators(home.SettingsPath())), qPrintable(told.first()));

    // Once the folder can be written again, the next save goes through.
    AcceptSavingDialogs(*w, "1296.5");
    const QByteArray after = ReadFile(home.SettingsPath());
    QVERIFY(after.contains("Frequency=1296.5"));
    QVERIFY(after.contains("Grid=FN42kl"));
    QCOMPARE(FilesIn(home.DataFolder()), QStringList{QStringLiteral("Halvorin.ini")});
}

// A settings file the user froze (no write permission) is never replaced,
// even by root, who may write any file: the window says once what was not
// saved, the accepted values stay in use, and once the file is writable
// again the next save goes in.
void TestBadInputs::FrozenSettingsFileIsKept()
{
    testsupport::Watchdog watchdog(120, "saves into a frozen settings file");
    ScratchHome home;
    QVERIFY(WriteFile(home.SettingsPath(), KnownSettings));
    const QByteArray native = QFile::encodeName(home.SettingsPath());
    QCOMPARE(chmod(native.constData(), 0444), 0);
    struct stat before { };
    QCOMPARE(stat(native.constData(), &before), 0);

    auto w = Start(SourceFolder());
    QCOMPARE(SettingsNotices(*w), QStringList());
    AcceptSavingDialogs(*w);
    Exercise(*w);
    AcceptSavingDialogs(*w, "50.2");
    Exercise(*w);
    struct stat after { };
    QCOMPARE(stat(native.constData(), &after), 0);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(ReadFile(home.SettingsPath()), KnownSettings);
    QCOMPARE(FilesIn(home.DataFolder()), QStringList{QStringLiteral("Halvorin.ini")});
    QCOMPARE(w->State.HomeData.Frequency, 50.2);
    QCOMPARE(Text(*w, "SetFrequencyButton"), QStringLiteral("  50.20 Mhz"));
    const QStringList told = SettingsNotices(*w);
    QVERIFY2(told.size() == 1, qPrintable(Listing(told)));
    for (const QString& part : {QString("Not saved: the home station settings (Frequency)"), QString("read-only"),
                                QDir::toNativeSeparators(home.SettingsPath())})
        QVERIFY2(told.first().contains(part), qPrintable(QString("\"%1\" not in: %2").arg(part, told.first())));

    QCOMPARE(chmod(native.constData(), 0644), 0);
    AcceptSavingDialogs(*w, "1296.5");
    QVERIFY(ReadFile(home.SettingsPath()).contains("Frequency=1296.5"));
    QCOMPARE(SettingsNotices(*w).size(), 1);
}

// A settings file past 16 MiB is neither read nor replaced, and the window
// says so once: which file, and the limit.
void TestBadInputs::OversizedSettingsFileIsSaid()
{
    testsupport::Watchdog watchdog(120, "a settings file over 16 MiB");
    ScratchHome home;
    QVERIFY(WriteFile(home.SettingsPath(), KnownSettings));
    const qint64 size = (qint64(16) << 20) + 1;
    QCOMPARE(truncate(QFile::encodeName(home.SettingsPath()).constData(), off_t(size)), 0);
    auto w = Start(SourceFolder());
    Exercise(*w);
    ExpectDefaultPanels(*w);
    AcceptSavingDialogs(*w);
    Exercise(*w);
    QCOMPARE(QFileInfo(home.SettingsPath()).size(), size);
    QVERIFY(ReadFile(home.SettingsPath()).startsWith(KnownSettings));
    const QStringList told = SettingsNotices(*w);
    QVERIFY2(told.size() == 1, qPrintable(Listing(told)));
    for (const QString& part :
         {QString("larger than 16 MiB"), QDir::toNativeSeparators(home.SettingsPath()), QString("default settings")})
        QVERIFY2(told.first().contains(part), qPrintable(QString("\"%1\" not in: %2").arg(part, told.first())));
}

void TestBadInputs::FavoritesListIsNotAList_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::newRow("directory") << QByteArray("directory");
    QTest::newRow("binary") << QByteArray("binary");
    QTest::newRow("binary with line ends") << QByteArray("binary lines");
    QTest::newRow("1 GB, sparse") << QByteArray("sparse");
    QTest::newRow("named pipe") << QByteArray("fifo");
    QTest::newRow("link to a device") << QByteArray("device");
}

void TestBadInputs::FavoritesListIsNotAList()
{
    QFETCH(QByteArray, kind);
    ScratchHome home;
    const QString list = home.DataFolder() + "Favorites.txt";
    constexpr qint64 OneGigabyte = qint64(1) << 30;
    const bool noFile = kind == "directory" || kind == "fifo" || kind == "device";
    if (kind == "directory") {
        QVERIFY(QDir().mkpath(list));
    } else if (kind == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(list).constData(), 0644), 0);
    } else if (kind == "device") {
        QCOMPARE(symlink("/dev/zero", QFile::encodeName(list).constData()), 0);
    } else if (kind == "sparse") {
        QFile f(list);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(OneGigabyte));
    } else {
        std::mt19937 random(kind == "binary" ? 7 : 8);
        QByteArray bytes(1 << 20, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(random() & 0xff);
            if (kind == "binary lines" && (random() % 40) == 0)
                c = '\n';
        }
        QVERIFY(WriteFile(list, bytes));
    }

    testsupport::Watchdog watchdog(120, "a favourites list that is not a list");
    auto w = Start(SourceFolder());
    QVERIFY(w->State.OverlaySettings.FavoriteStations);

    // The map reads the list on every overlay rebuild (every second in play
    // mode), so one reading may not go through a gigabyte: 500 stations of
    // 255 characters are 128 KiB; a few MiB leave room for plenty of
    // comments (the bound also covers buffering and other reads meanwhile).
    constexpr qint64 ReadingBoundBytes = qint64(8) << 20;
    const qint64 readBefore = BytesReadSoFar();
    {
        FavoritesDialog loaded(w->State, "Favorites.txt", false, nullptr);
        QVERIFY(loaded.StationCount >= 0 && loaded.StationCount <= FavoritesDialog::Capacity);
        if (noFile || kind == "sparse")
            QCOMPARE(loaded.StationCount, 0);
    }
    const qint64 readBytes = BytesReadSoFar() - readBefore;
    QVERIFY(readBefore >= 0);
    QVERIFY2(readBytes <= ReadingBoundBytes,
             qPrintable(QString("loading the favourites read %1 MiB").arg(readBytes >> 20)));

    Exercise(*w);
    ExpectDefaultPanels(*w);
    ExpectMapShown(*w);

    // Nothing in a folder or in a file of zero bytes is a station.
    const QImage marks = FavoritesDrawn(*w);
    if (noFile || kind == "sparse")
        QVERIFY(AllTransparent(marks));

    // The list opened from the menu, then closed.
    WhenModal([](QDialog* d) { d->reject(); });
    w->EmeFavorites();
    Exercise(*w);
    ExpectDefaultPanels(*w);
    ExpectMapShown(*w);
    QCOMPARE(QFileInfo(list).isDir(), kind == "directory");
    if (kind == "sparse")
        QCOMPARE(QFileInfo(list).size(), OneGigabyte);
    if (kind == "fifo")
        QCOMPARE(platform::KindOf(QFile::encodeName(list).constData()), platform::FileKind::NotRegular);
}

void TestBadInputs::SettingsFileIsANamedPipe()
{
    ScratchHome home;
    const QByteArray path = QFile::encodeName(home.SettingsPath());
    QCOMPARE(mkfifo(path.constData(), 0644), 0);
    testsupport::Watchdog watchdog(120, "a settings file that is a named pipe");
    auto w = Start(SourceFolder());
    Exercise(*w);
    ExpectDefaultPanels(*w);
    ExpectMapShown(*w);
    // Saving does not replace it either; the edits stay for this run.
    AcceptSavingDialogs(*w);
    Exercise(*w);
    struct stat st { };
    QCOMPARE(stat(path.constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
    QCOMPARE(FilesIn(home.DataFolder()), QStringList{QStringLiteral("Halvorin.ini")});
    QCOMPARE(Text(*w, "SetFrequencyButton"), QStringLiteral(" 432.50 Mhz"));
}

// Station texts on the panels are the dialogs' and the lists' texts: UTF-8,
// and Latin-1 where the bytes are not UTF-8.
void TestBadInputs::StationTextsOnThePanels_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QByteArray>("dxCallsign");
    QTest::addColumn<QString>("homeShown");
    QTest::addColumn<QString>("dxShown");
    QTest::newRow("UTF-8") << QByteArray("[HOME_DATA]\nCallsign=SM6\xc3\x85X\nGrid=JO57xq\n")
                           << QByteArray("SP\xc5\x81") << QString::fromUtf8("SM6\xc3\x85X")
                           << QString::fromUtf8("SP\xc5\x81");
    QTest::newRow("Latin-1") << QByteArray("[HOME_DATA]\nCallsign=SM6\xc5X\nGrid=JO57xq\n") << QByteArray("OH\xc4Z")
                             << QString::fromUtf8("SM6\xc3\x85X") << QString::fromUtf8("OH\xc3\x84Z");
    QTest::newRow("escaped") << QByteArray("[HOME_DATA]\nCallsign=\"SM6\\x00c5X\"\nGrid=JO57xq\n") << QByteArray("Q0A")
                             << QString::fromUtf8("SM6\xc3\x85X") << QString("Q0A");
}

void TestBadInputs::StationTextsOnThePanels()
{
    QFETCH(QByteArray, settings);
    QFETCH(QByteArray, dxCallsign);
    QFETCH(QString, homeShown);
    QFETCH(QString, dxShown);
    ScratchHome home;
    QVERIFY(WriteFile(home.SettingsPath(), settings));
    auto w = Start(SourceFolder());
    QCOMPARE(Text(*w, "HomeCallsign"), homeShown);
    QCOMPARE(Text(*w, "HomeGrid"), QStringLiteral("JO57xq"));
    CopyField(w->State.DxData.Callsign, CallsignBytes, dxCallsign);
    CopyField(w->State.DxData.Grid, GridBytes, "JO65");
    w->UpdateDisplay();
    QCOMPARE(Text(*w, "DxCallsign"), dxShown);
    QCOMPARE(Text(*w, "DxGrid"), QStringLiteral("JO65"));
}

HALVORIN_TEST_MAIN(TestBadInputs)
#include "test_bad_inputs.moc"
