// The desktop install: `cmake --install` into a scratch prefix puts the
// program, its pictures, the desktop entry, the icon and the metainfo where a
// desktop expects them, the entries name each other consistently, and the
// launcher starts the program in the folder that holds pixmaps/ whatever the
// folder it was started from.

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "tests/test_support.h"

namespace {

const char* const AppId = "io.github.halvorin.Halvorin";

const char* const Pictures[] = {
    "menu-icon.png",    "dish-icon.png",    "moon-icon.png",      "sun-icon.png",
    "mercury-icon.png", "mars-icon.png",    "venus-icon.png",     "saturn-icon.png",
    "jupiter-icon.png", "neptune-icon.png", "uranus-icon.png",    "pluto-icon.png",
    "nasa-topo_1600.jpg", "skynoise_1600.png", "dial.png",
};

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
    void LauncherStartsInTheImageFolder_data();
    void LauncherStartsInTheImageFolder();

private:
    QTemporaryDir Prefix;
    QString Root() const { return Prefix.path(); }
};

void TestInstall::initTestCase()
{
    QVERIFY(Prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(HALVORIN_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(HALVORIN_BINARY_DIR), QStringLiteral("--prefix"),
                   Root()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAll().constData());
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
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }
    QVERIFY(!QImage(Root() + "/share/halvorin/settings.png").isNull());
    QVERIFY(QFileInfo(Root() + "/share/applications/" + AppId + ".desktop").isFile());
    QVERIFY(QFileInfo(Root() + "/share/metainfo/" + AppId + ".metainfo.xml").isFile());
    const QImage icon(Root() + "/share/icons/hicolor/256x256/apps/" + AppId + ".png");
    QCOMPARE(icon.size(), QSize(256, 256));
    QVERIFY(icon.hasAlphaChannel());
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
}

void TestInstall::EntriesNameEachOther()
{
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
    QVERIFY(xml.contains(QByteArray("<id>") + AppId + "</id>"));
    QVERIFY(xml.contains(QByteArray("<launchable type=\"desktop-id\">") + AppId + ".desktop</launchable>"));
    QVERIFY(xml.contains("<binary>halvorin</binary>"));
}

void TestInstall::MetainfoValidates()
{
    const QString appstreamcli = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (appstreamcli.isEmpty())
        QSKIP("appstreamcli is not installed (Debian package appstream)");
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(appstreamcli, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                  Root() + "/share/metainfo/" + AppId + ".metainfo.xml"});
    QVERIFY(validate.waitForFinished(60000));
    QVERIFY2(validate.exitCode() == 0, validate.readAll().constData());
}

void TestInstall::LauncherStartsInTheImageFolder_data()
{
    QTest::addColumn<QString>("startFolder");
    QTest::addColumn<bool>("throughSymlink");
    QTest::newRow("from /") << QStringLiteral("/") << false;
    QTest::newRow("from the home folder") << QDir::homePath() << false;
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
    QTemporaryDir links;
    if (throughSymlink) {
        const QString link = links.path() + "/eme";
        QVERIFY(QFile::link(launcher, link));
        launcher = link;
    }

    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    run.setProcessEnvironment(env);
    run.setWorkingDirectory(startFolder);
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(launcher, {});
    QVERIFY(run.waitForStarted());
    const QString pid = QString::number(run.processId());
    const QString expectedExe = QFileInfo(Root() + "/libexec/halvorin/halvorin").canonicalFilePath();
    // The launcher's shell replaces itself with the program; wait for that.
    QString exe;
    for (int i = 0; i < 500 && run.state() == QProcess::Running; ++i) {
        exe = ReadLink("/proc/" + pid + "/exe");
        if (exe == expectedExe)
            break;
        QThread::msleep(20);
    }
    const QString cwd = ReadLink("/proc/" + pid + "/cwd");
    const bool stillRunning = run.state() == QProcess::Running;
    run.kill();
    run.waitForFinished(10000);
    QVERIFY2(stillRunning, run.readAll().constData());
    QCOMPARE(exe, expectedExe);
    QCOMPARE(cwd, QFileInfo(Root() + "/share/halvorin").canonicalFilePath());
    QVERIFY(QFileInfo(cwd + "/pixmaps/nasa-topo_1600.jpg").isFile());
}

HALVORIN_TEST_MAIN(TestInstall)
#include "test_install.moc"
