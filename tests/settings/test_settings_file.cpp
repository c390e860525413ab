// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file when more than one process, a kill or the user's file
// permissions get in the way: two copies saving at once, saves killed half
// way, a file frozen read-only, a file past the size limit.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include "settings/settings_file.h"
#include "tests/platform/watchdog.h"

namespace {

const char* const Saver = HALVORIN_SETTINGS_SAVER;

QByteArray Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Sets a file's (or a link's own) change time to seconds ago.
bool Age(const QString& path, int seconds)
{
    struct timeval times[2]{};
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    return lutimes(QFile::encodeName(path).constData(), times) == 0;
}

// What the settings layer told the user while it lives.
class Told {
public:
    Told()
    {
        settings::SetNoticeHandler([this](const QString& text) {
            Texts << text;
            return true;
        });
    }
    ~Told() { settings::SetNoticeHandler(nullptr); }
    QStringList Texts;
};

QString Listing(const QStringList& texts)
{
    return texts.isEmpty() ? QStringLiteral("<nothing>") : texts.join(QLatin1String(" | "));
}

}  // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir Dir;
    QString Path() const { return Dir.path() + "/Halvorin.ini"; }
    QByteArray Native() const { return QFile::encodeName(Path()); }

private slots:
    void cleanup()
    {
        chmod(Native().constData(), 0644);
        QDir(Dir.path()).removeRecursively();
        QDir().mkpath(Dir.path());
    }

    // Two processes save a key each, 1000 times, into one file: each finds
    // its value right after its own save, and the file ends with both last
    // values and nothing beside it.
    void twoCopiesKeepEveryValue()
    {
        testsupport::Watchdog watchdog(120, "two processes saving 1000 times each");
        QVERIFY(Write(Path(), "; shared\n[PLANNER]\nDays=7\n"));
        constexpr int Saves = 1000;
        QProcess first, second;
        for (QProcess* p : {&first, &second})
            p->setProcessChannelMode(QProcess::MergedChannels);
        first.start(Saver, {"count", Path(), "PLANNER", "First", QString::number(Saves)});
        second.start(Saver, {"count", Path(), "PLANNER", "Second", QString::number(Saves)});
        const bool finished = first.waitForFinished(110000) && second.waitForFinished(110000);
        QVERIFY2(finished, "a saver did not finish");
        for (QProcess* p : {&first, &second}) {
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     qPrintable(QString("saver %1: exit %2, %3")
                                    .arg(p == &first ? "First" : "Second")
                                    .arg(p->exitCode())
                                    .arg(QString::fromLocal8Bit(p->readAll()).trimmed())));
        }
        const QByteArray content = Read(Path());
        QCOMPARE(settings::Text(content, "PLANNER", "First", "<lost>"), QString::number(Saves));
        QCOMPARE(settings::Text(content, "PLANNER", "Second", "<lost>"), QString::number(Saves));
        QCOMPARE(settings::Text(content, "PLANNER", "Days", "<lost>"), QString("7"));
        QVERIFY2(content.startsWith("; shared\n"), content.constData());
        QCOMPARE(Entries(Dir.path()), QStringList{"Halvorin.ini"});
    }

    // Saves killed at random points leave the file whole (some version of
    // it), a lock that the next save takes over, and temporary files that the
    // next save removes once they are a minute old; nothing else beside the
    // file is touched.
    void killedSavesAreCleanedUp()
    {
        testsupport::Watchdog watchdog(150, "saves killed in a loop");
        QVERIFY(Write(Path(), "[OVERLAYS]\nMapOffset=3\n"));
        constexpr int Kills = 40;
        for (int k = 0; k < Kills; ++k) {
            QProcess child;
            child.start(Saver, {"forever", Path(), "OVERLAYS", "Big"});
            QVERIFY(child.waitForStarted(10000));
            QVERIFY2(child.waitForReadyRead(20000), qPrintable(QString("kill %1: the saver never saved").arg(k)));
            QThread::usleep(QRandomGenerator::global()->bounded(20000u));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        }
        const QByteArray killed = Read(Path());
        QCOMPARE(settings::Text(killed, "OVERLAYS", "MapOffset", "<lost>"), QString("3"));
        QVERIFY2(settings::Text(killed, "OVERLAYS", "Big", "").startsWith("xxxx"), "the saved value is gone");

        QStringList left = Entries(Dir.path()).filter(QRegularExpression("^Halvorin\\.ini\\.saving-[A-Za-z0-9]{6}$"));
        qInfo("%lld of %d kills left a temporary file", qlonglong(left.size()), Kills);
        // One more as a kill leaves it, whatever the kills left.
        QVERIFY(Write(Dir.path() + "/Halvorin.ini.saving-Kild01", "[OVERLAYS]\nBig=xx"));
        left << "Halvorin.ini.saving-Kild01";
        // Names a save must leave alone, however old: a user's copies, not
        // quite its pattern, another file's, or a link.
        const QStringList others = {"Halvorin.ini.backup",         "Halvorin.ini.backup-ABCDEF",
                                    "Halvorin.ini.saving-ABCDEFG", "Halvorin.ini.saving-ABC-EF",
                                    "Other.ini.saving-ABCDEF",     "Halvorin.ini.saving-Link01"};
        for (const QString& name : others.mid(0, 5))
            QVERIFY(Write(Dir.path() + "/" + name, "not ours"));
        QCOMPARE(symlink("Halvorin.ini", QFile::encodeName(Dir.path() + "/Halvorin.ini.saving-Link01").constData()), 0);
        // A temporary file of a save still running is young.
        QVERIFY(Write(Dir.path() + "/Halvorin.ini.saving-Young1", "in flight"));
        for (const QString& name : left + others)
            QVERIFY(Age(Dir.path() + "/" + name, 120));
        // One just under a minute stays too.
        QVERIFY(Write(Dir.path() + "/Halvorin.ini.saving-Under1", "almost"));
        QVERIFY(Age(Dir.path() + "/Halvorin.ini.saving-Under1", 50));

        settings::Remember(Native(), "OVERLAYS", {{"MapOffset", "3"}});
        QCOMPARE(settings::SaveGroup(Native(), "OVERLAYS", {{"MapOffset", "4"}}), settings::SaveResult::Saved);
        QStringList expected =
            others + QStringList{"Halvorin.ini", "Halvorin.ini.saving-Under1", "Halvorin.ini.saving-Young1"};
        expected.sort();
        QCOMPARE(Entries(Dir.path()).join(' '), expected.join(' '));
        QCOMPARE(settings::Text(Read(Path()), "OVERLAYS", "MapOffset", "<lost>"), QString("4"));
    }

    // A file the user cannot write is never replaced, whoever runs the
    // program (root included): the save is refused and said once with what
    // was not saved; once the file can be written the next save goes in, and
    // a second freeze is said again.
    void readOnlyFileIsNotReplaced_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("read-only for all (0444)") << 0444;
        QTest::newRow("owner may only read (0400)") << 0400;
        QTest::newRow("others may write, the owner not (0466)") << 0466;
    }
    void readOnlyFileIsNotReplaced()
    {
        QFETCH(int, mode);
        testsupport::Watchdog watchdog(30, "saving into a read-only file");
        const QByteArray frozen = "[HOME_DATA]\nGrid=FN42kl\nFrequency=144.1\n";
        QVERIFY(Write(Path(), frozen));
        QCOMPARE(chmod(Native().constData(), mode_t(mode)), 0);
        struct stat before { };
        QCOMPARE(stat(Native().constData(), &before), 0);
        settings::Remember(Native(), "HOME_DATA", {{"Grid", "FN42kl"}, {"Frequency", "144.1"}});

        Told told;
        for (const char* frequency : {"432", "1296", "50.1"})
            QCOMPARE(settings::SaveGroup(Native(), "HOME_DATA", {{"Grid", "FN42kl"}, {"Frequency", frequency}}),
                     settings::SaveResult::ReadOnly);
        struct stat after { };
        QCOMPARE(stat(Native().constData(), &after), 0);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(int(after.st_mode & 07777), mode);
        QCOMPARE(Read(Path()), frozen);
        QCOMPARE(Entries(Dir.path()), QStringList{"Halvorin.ini"});
        QCOMPARE(told.Texts.size(), 1);
        const QString& text = told.Texts.first();
        for (const QString& part : {QString("Not saved: the home station settings (Frequency)"), QString("read-only"),
                                    QDir::toNativeSeparators(Path()), QString("stays in use")})
            QVERIFY2(text.contains(part), qPrintable(QString("\"%1\" not in: %2").arg(part, text)));

        QCOMPARE(chmod(Native().constData(), 0644), 0);
        QCOMPARE(settings::SaveGroup(Native(), "HOME_DATA", {{"Grid", "FN42kl"}, {"Frequency", "50.1"}}),
                 settings::SaveResult::Saved);
        QCOMPARE(settings::Text(Read(Path()), "HOME_DATA", "Frequency", "<lost>"), QString("50.1"));
        QCOMPARE(chmod(Native().constData(), mode_t(mode)), 0);
        QCOMPARE(settings::SaveGroup(Native(), "HOME_DATA", {{"Grid", "JO62"}, {"Frequency", "50.1"}}),
                 settings::SaveResult::ReadOnly);
        QCOMPARE(told.Texts.size(), 2);
        QVERIFY2(told.Texts.last().contains("(Grid)"), qPrintable(told.Texts.last()));
    }

    // A file past the size limit is neither read nor replaced, and the user
    // hears of it once (the limit and the file), whether a read or a save
    // finds it; a file at the limit is read.
    void fileOverTheLimitIsSaidOnce_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::newRow("one byte over 16 MiB") << qint64(settings::MaxBytes + 1) << false;
        QTest::newRow("1 GiB") << (qint64(1) << 30) << false;
        QTest::newRow("exactly 16 MiB") << qint64(settings::MaxBytes) << true;
    }
    void fileOverTheLimitIsSaidOnce()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        testsupport::Watchdog watchdog(30, "a settings file past the size limit");
        // Sparse: a key at the start, the rest holes (zero bytes).
        QVERIFY(Write(Path(), "[HOME_DATA]\nGrid=FN42kl\n"));
        QCOMPARE(truncate(Native().constData(), off_t(size)), 0);
        Told told;
        settings::ReadResult result = settings::ReadResult::Missing;
        const QByteArray content = settings::ReadFile(Native(), &result);
        QCOMPARE(int(result), int(read ? settings::ReadResult::Read : settings::ReadResult::TooLarge));
        QCOMPARE(settings::Text(content, "HOME_DATA", "Grid", "JJ00aa"), QString(read ? "FN42kl" : "JJ00aa"));
        settings::ReadFile(Native());
        settings::Remember(Native(), "HOME_DATA", {{"Grid", "FN42kl"}});
        const settings::SaveResult saved = settings::SaveGroup(Native(), "HOME_DATA", {{"Grid", "JO62"}});
        QCOMPARE(int(saved), int(read ? settings::SaveResult::Saved : settings::SaveResult::TooLarge));
        if (read) {
            QCOMPARE(told.Texts, QStringList());
            return;
        }
        QCOMPARE(QFileInfo(Path()).size(), size);
        QVERIFY2(told.Texts.size() == 1, qPrintable(Listing(told.Texts)));
        for (const QString& part : {QString("16 MiB"), QDir::toNativeSeparators(Path()), QString("default settings")})
            QVERIFY2(told.Texts.first().contains(part),
                     qPrintable(QString("\"%1\" not in: %2").arg(part, told.Texts.first())));
    }
};

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "test_settings_file.moc"
