// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop install: `cmake --install` into a scratch prefix puts the
// program, its pictures, the desktop entry, the icon and the metainfo where a
// desktop expects them, the entries name each other consistently, and the
// launcher starts the program in the folder that holds pixmaps/ whatever the
// folder it was started from.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "tests/test_support.h"

namespace {

// Installs the configured build tree once, in initTestCase, into the temporary folder Prefix; the
// slots for the installed files, the package documents and the launcher then read that one tree.
// The source licence check reads the source tree instead, through paths relative to the working
// directory, and the lintian check has CPack build a package in a folder of its own. External
// programs run either through a local QProcess or through Run, which reports trouble in a string
// that the caller must test for emptiness.
const char* const AppId = "io.github.halvorin.Halvorin";

// Names relative to share/halvorin/pixmaps. FilesAreInPlace decodes them through QImage, so Qt
// needs an image plugin for the format of an entry, JPEG included.
const char* const Pictures[] = {
    "menu-icon.png",   "dish-icon.png",  "moon-icon.png",      "sun-icon.png",      "mercury-icon.png",
    "mars-icon.png",   "venus-icon.png", "saturn-icon.png",    "jupiter-icon.png",  "neptune-icon.png",
    "uranus-icon.png", "pluto-icon.png", "nasa-topo_1600.jpg", "skynoise_1600.png", "dial.png",
};

// The standard output of a finished program, or a failure message.
QByteArray Run(const QString& program, const QStringList& arguments, int timeoutMs, QString* failure)
{
    QProcess p;
    p.start(program, arguments);
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // ends here as well as a timeout or a crash.
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit) {
        *failure = program + " did not finish";
        return {};
    }
    // A non-zero exit still returns the standard output, so a caller can show the report beside
    // the failure. On success *failure is left untouched; it has to be empty before the call.
    if (p.exitCode() != 0)
        *failure = program + " failed: " + QString::fromLocal8Bit(p.readAllStandardError());
    return p.readAllStandardOutput();
}

// Gives an empty string when the path is not a symbolic link or no longer exists, as with the
// /proc entry of a process that is gone.
QString ReadLink(const QString& path)
{
    return QFileInfo(path).symLinkTarget();
}

}  // namespace

class TestInstall : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void FilesAreInPlace();
    void EntriesNameEachOther();
    void MetainfoValidates();
    void PackageDocuments();
    void LintianAcceptsThePackage();
    void EverySourceFileNamesItsLicence();
    void LauncherStartsInTheImageFolder_data();
    void LauncherStartsInTheImageFolder();

private:
    // Deleted with everything in it when the test object is destroyed, so the installed tree
    // outlives the single test functions.
    QTemporaryDir Prefix;
    QString Root() const { return Prefix.path(); }
};

// QtTest calls this before the other slots and skips them if a check here fails, so they can rely
// on a complete install.
void TestInstall::initTestCase()
{
    QVERIFY(Prefix.isValid());
    QProcess install;
    // Merged so that readAll below also carries what cmake wrote to standard error.
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(
        QStringLiteral(HALVORIN_CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(HALVORIN_BINARY_DIR), QStringLiteral("--prefix"), Root()});
    QVERIFY(install.waitForFinished(120000));
    // The exit code means something only after a normal exit, hence the status is tested first.
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll().constData());
}

void TestInstall::FilesAreInPlace()
{
    const QFileInfo launcher(Root() + "/bin/halvorin");
    QVERIFY(launcher.isFile());
    QVERIFY(launcher.isExecutable());
    const QFileInfo program(Root() + "/libexec/halvorin/halvorin");
    QVERIFY(program.isFile());
    QVERIFY(program.isExecutable());
    for (const char* name : Pictures) {
        const QString path = Root() + "/share/halvorin/pixmaps/" + name;
        QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        // A file that exists but cannot be decoded gives a null image, which the isFile check
        // above would miss.
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }
    QVERIFY(!QImage(Root() + "/share/halvorin/settings.png").isNull());
    QVERIFY(QFileInfo(Root() + "/share/applications/" + AppId + ".desktop").isFile());
    QVERIFY(QFileInfo(Root() + "/share/metainfo/" + AppId + ".metainfo.xml").isFile());
    const QImage icon(Root() + "/share/icons/hicolor/256x256/apps/" + AppId + ".png");
    // A missing or unreadable icon has size 0x0 and stops here, before pixel(0, 0) is asked of a
    // null image.
    QCOMPARE(icon.size(), QSize(256, 256));
    QVERIFY(icon.hasAlphaChannel());
    // The corner must be fully transparent: alpha 0, where an opaque background would give 255.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
}

void TestInstall::EntriesNameEachOther()
{
    // A desktop entry has the group and key=value layout of an INI file, so QSettings can parse
    // it. If the file is missing the values come back empty and the first comparison fails.
    QSettings desktop(Root() + "/share/applications/" + AppId + ".desktop", QSettings::IniFormat);
    desktop.beginGroup("Desktop Entry");
    QCOMPARE(desktop.value("Type").toString(), QStringLiteral("Application"));
    // Exec names the launcher in bin, never the program itself.
    QCOMPARE(desktop.value("Exec").toString(), QStringLiteral("halvorin"));
    QCOMPARE(desktop.value("Icon").toString(), QString::fromLatin1(AppId));
    QCOMPARE(desktop.value("Terminal").toString(), QStringLiteral("false"));

    QFile metainfo(Root() + "/share/metainfo/" + AppId + ".metainfo.xml");
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    const QByteArray xml = metainfo.readAll();
    // A plain byte search, not XML parsing: white space inside the element would make it fail.
    QVERIFY(xml.contains(QByteArray("<id>") + AppId + "</id>"));
    // The launchable carries the .desktop suffix, while the Icon key and the id use the bare
    // AppId.
    QVERIFY(xml.contains(QByteArray("<launchable type=\"desktop-id\">") + AppId + ".desktop</launchable>"));
    QVERIFY(xml.contains("<binary>halvorin</binary>"));
}

void TestInstall::MetainfoValidates()
{
    const QString appstreamcli = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    // This tool is optional and its absence skips the test; a missing lintian fails its test
    // instead.
    if (appstreamcli.isEmpty())
        QSKIP("appstreamcli is not installed (Debian package appstream)");
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(appstreamcli,
                   {QStringLiteral("validate"), QStringLiteral("--no-net"),
                    Root() + "/share/metainfo/" + AppId + ".metainfo.xml"});
    QVERIFY(validate.waitForFinished(60000));
    QVERIFY2(validate.exitCode() == 0, validate.readAll().constData());
}

// Debian's documents: a machine-readable copyright file naming the licence of
// the code and of each piece of data, the changelog of this version and the
// manual page, both compressed.
void TestInstall::PackageDocuments()
{
    QFile copyright(Root() + "/share/doc/halvorin/copyright");
    QVERIFY(copyright.open(QIODevice::ReadOnly));
    const QByteArray text = copyright.readAll();
    QVERIFY(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    // The first entry pins three adjacent lines in this order, years included, so a change to that
    // stanza must be made here too. The others may stand anywhere in the file.
    for (const char* stanza :
         {"Files: *\nCopyright: 2025-2026 Halvorin developers\nLicense: GPL-3+\n", "Files: map/catalogue_objects.cpp\n",
          "License: CC-BY-SA-4.0\n", "Files: pixmaps/nasa-topo_1600.jpg\n", "License: NASA-not-copyrighted\n"})
        QVERIFY2(text.contains(stanza), stanza);

    QString failure;
    // With -dc gzip writes the unpacked text to standard output and leaves the installed file as
    // it is.
    const QByteArray changelog = Run("gzip", {"-dc", Root() + "/share/doc/halvorin/changelog.gz"}, 30000, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The closing bracket makes the match exact: with version 1.2 the text is "halvorin (1.2) ",
    // which an entry for 1.20 does not start with.
    const QByteArray first = "halvorin (" HALVORIN_VERSION ") ";
    QVERIFY2(changelog.startsWith(first), changelog.left(80).constData());

    const QByteArray page = Run("gzip", {"-dc", Root() + "/share/man/man1/halvorin.1.gz"}, 30000, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(page.startsWith(".TH HALVORIN 1 "));
    for (const char* topic : {".SH FILES", "Halvorin.ini", "Favorites.txt", "DxStations.txt", "ZZZZZZ"})
        QVERIFY2(page.contains(topic), topic);

    QFile metainfo(Root() + "/share/metainfo/" + AppId + ".metainfo.xml");
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    QVERIFY(metainfo.readAll().contains("<project_license>GPL-3.0-or-later</project_license>"));
}

// The .deb as CPack builds it passes lintian with no error and no warning.
void TestInstall::LintianAcceptsThePackage()
{
    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    QVERIFY2(!lintian.isEmpty(), "lintian is not installed (Debian package lintian)");
    QTemporaryDir out;
    QVERIFY(out.isValid());
    QString failure;
    Run(QStringLiteral(HALVORIN_CPACK_COMMAND),
        {"-G", "DEB", "--config", QStringLiteral(HALVORIN_BINARY_DIR "/CPackConfig.cmake"), "-B", out.path()}, 300000,
        &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    const QStringList debs = QDir(out.path()).entryList({"*.deb"}, QDir::Files);
    // Exactly one package is expected, which also makes debs.first() below valid. entryList does
    // not descend into subfolders, so a .deb deeper down would not count.
    QCOMPARE(debs.size(), 1);
    const QByteArray report =
        Run(lintian, {"--fail-on", "error,warning", out.path() + "/" + debs.first()}, 300000, &failure);
    QVERIFY2(failure.isEmpty(), qPrintable(failure + "\n" + QString::fromUtf8(report)));
    // The first line of the report has no newline before it, so startsWith covers an error there.
    QVERIFY2(!report.contains("\nE: ") && !report.startsWith("E: ") && !report.contains("W: "), report.constData());
}

// Each source file of the tree names its licence in an SPDX line among its
// first three lines: the program's own code GPL-3.0-or-later, the two tables
// derived from other projects' data under those data's licences.
void TestInstall::EverySourceFileNamesItsLicence()
{
    // The keys must be spelled as QDirIterator returns them, folder first and relative to the
    // source root.
    const QMap<QString, QString> derived = {{"map/catalogue_objects.cpp", "CC-BY-SA-4.0"},
                                            {"map/catalogue_boundaries.cpp", "GPL-2.0-or-later"}};
    // A new top-level folder must be added here, or its files go unchecked.
    const QStringList folders = {"app",     "astro",    "bench",    "cmake",    "control", "dialogs", "map",
                                 "planner", "platform", "settings", "stations", "tests",   "tools",   ".ci"};
    const QStringList patterns = {"*.cpp", "*.h", "*.sh", "*.py", "*.js", "*.ui", "*.cmake", "CMakeLists.txt", "run"};
    QStringList files = {"CMakeLists.txt"};
    for (const QString& folder : folders) {
        QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains("/node_modules/"))
                files << path;
        }
    }
    // Guards against a wrong working directory, where the iterators find nothing and the list
    // would hold little more than CMakeLists.txt.
    QVERIFY(files.size() > 100);
    QStringList wrong;
    for (const QString& path : files) {
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray head = f.readLine() + f.readLine() + f.readLine();
        // A path absent from the map falls back to GPL-3.0-or-later; map/catalogue_boundaries.cpp,
        // for instance, must name GPL-2.0-or-later.
        const QByteArray want = "SPDX-License-Identifier: " + derived.value(path, "GPL-3.0-or-later").toLatin1();
        // The identifier must end the line or be followed by the end of an XML comment, as in .ui
        // files, so a longer licence expression is not accepted.
        if (!head.contains(want + "\n") && !head.contains(want + " -->"))
            wrong << path;
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(", ")));
}

void TestInstall::LauncherStartsInTheImageFolder_data()
{
    QTest::addColumn<QString>("startFolder");
    QTest::addColumn<bool>("throughSymlink");
    QTest::newRow("from /") << QStringLiteral("/") << false;
    QTest::newRow("from the home folder") << QDir::homePath() << false;
    // A marker, not a path: the test function replaces it with the bin folder under Root().
    QTest::newRow("from bin itself") << QStringLiteral("<bin>") << false;
    QTest::newRow("through a link elsewhere") << QDir::tempPath() << true;
}

void TestInstall::LauncherStartsInTheImageFolder()
{
    QFETCH(QString, startFolder);
    QFETCH(bool, throughSymlink);
    if (startFolder == "<bin>")
        startFolder = Root() + "/bin";
    QString launcher = Root() + "/bin/halvorin";
    // Declared outside the if so that the link still exists while the program runs.
    QTemporaryDir links;
    if (throughSymlink) {
        // The link has another name and no share or libexec beside it, so the launcher must
        // resolve it to find the installed tree.
        const QString link = links.path() + "/eme";
        QVERIFY(QFile::link(launcher, link));
        launcher = link;
    }

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Lets the program start without a display server.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(startFolder);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(launcher, {});
    QVERIFY(run.waitForStarted());
    // Replacing the shell by exec keeps the process id, so the same /proc entry serves before and
    // after.
    const QString pid = QString::number(run.processId());
    // /proc reports resolved paths; without canonicalFilePath a temporary folder reached through a
    // link would not compare equal.
    const QString expectedExe = QFileInfo(Root() + "/libexec/halvorin/halvorin").canonicalFilePath();
    // The launcher's shell replaces itself with the program; wait for that.
    QString exe;
    // Sleeps at most 500 times 20 ms, ten seconds in all. Until the switch the link names the
    // shell's own executable.
    for (int i = 0; i < 500 && run.state() == QProcess::Running; ++i) {
        exe = ReadLink("/proc/" + pid + "/exe");
        if (exe == expectedExe)
            break;
        QThread::msleep(20);
    }
    // Must be read before the kill, since the link vanishes with the process.
    const QString cwd = ReadLink("/proc/" + pid + "/cwd");
    const bool stillRunning = run.state() == QProcess::Running;
    // Killed before the checks: a failing one returns from the function at once, and the wait
    // reaps the process before the temporary link folder is removed.
    run.kill();
    run.waitForFinished(10000);
    QVERIFY2(stillRunning, run.readAll().constData());
    QCOMPARE(exe, expectedExe);
    QCOMPARE(cwd, QFileInfo(Root() + "/share/halvorin").canonicalFilePath());
    QVERIFY(QFileInfo(cwd + "/pixmaps/nasa-topo_1600.jpg").isFile());
}

HALVORIN_TEST_MAIN(TestInstall)
#include "test_install.moc"
