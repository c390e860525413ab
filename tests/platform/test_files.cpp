// SPDX-License-Identifier: GPL-3.0-or-later
// The platform's file access: what it takes for a regular file, that nothing
// else is opened (and so nothing waits), that a replacement is all or nothing,
// and the line ends of the text reader.

#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/files.h"
#include "platform/text_file.h"
#include "tests/platform/watchdog.h"

using platform::FileKind;

namespace {

// True only if the file opened and took every byte. The QFile closes on return, so the bytes are
// flushed before the caller's next step looks at the path.
bool Write(const QByteArray& path, const QByteArray& bytes)
{
    QFile f(QFile::decodeName(path));
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray Read(const QByteArray& path)
{
    QFile f(QFile::decodeName(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

// QDir::System is needed to list pipes, sockets and dangling links, and Hidden to catch a leftover
// whose name starts with a dot. Sorting by name lets two listings be compared directly.
QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// Each row puts one thing into a scratch folder, calls the platform functions on its path, and
// checks both the answer and what is left on disk. Rows share the folder, so they depend on
// cleanup() running after each of them.
class FilesTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object; cleanup() empties it between rows but keeps its path.
    QTemporaryDir Dir;
    // Descriptor of the socket made by Make(), or -1 when there is none to close.
    int SocketFd = -1;

    // Puts the named kind of thing at name inside the scratch folder.
    QByteArray Make(const QByteArray& kind, const char* name)
    {
        const QByteArray path = QFile::encodeName(Dir.path()) + "/" + name;
        // A kind that matches no branch, such as "nothing", creates nothing, and the returned path
        // is simply free.
        if (kind == "regular")
            Write(path, "content\n");
        else if (kind == "empty")
            Write(path, "");
        else if (kind == "folder")
            mkdir(path.constData(), 0755);
        else if (kind == "fifo")
            mkfifo(path.constData(), 0644);
        else if (kind == "socket") {
            SocketFd = socket(AF_UNIX, SOCK_STREAM, 0);
            // Zeroed because the memcpy below brings no terminator; the path must leave at least
            // one of these zero bytes after it in sun_path.
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
            // Binding is what creates the socket's entry in the folder.
            bind(SocketFd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        } else if (kind == "device")
            symlink("/dev/zero", path.constData());
        else if (kind == "link to regular") {
            // The target lies in the same folder, so this kind makes two entries: "target" and
            // "target.target" when the name is "target".
            Write(path + ".target", "linked\n");
            symlink((path + ".target").constData(), path.constData());
        } else if (kind == "link to fifo") {
            mkfifo((path + ".target").constData(), 0644);
            symlink((path + ".target").constData(), path.constData());
        } else if (kind == "dangling link")
            symlink((path + ".nowhere").constData(), path.constData());
        else if (kind == "below a file") {
            // Looking up a name under a regular file fails with ENOTDIR instead of ENOENT, a
            // second way for a path to be missing.
            Write(path, "x");
            return path + "/inside";
        }
        return path;
    }

private slots:
    // Qt Test calls this after every data row, also after a failed one.
    void cleanup()
    {
        if (SocketFd >= 0)
            ::close(SocketFd);
        SocketFd = -1;
        QDir(Dir.path()).removeRecursively();
        // removeRecursively() takes the folder itself away too, so it is made again at the path
        // Dir still holds.
        QDir().mkpath(Dir.path());
    }

    void kindsAndOpening_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<int>("expected");
        QTest::newRow("regular file") << QByteArray("regular") << int(FileKind::Regular);
        QTest::newRow("empty file") << QByteArray("empty") << int(FileKind::Regular);
        QTest::newRow("link to a regular file") << QByteArray("link to regular") << int(FileKind::Regular);
        QTest::newRow("nothing") << QByteArray("nothing") << int(FileKind::Missing);
        // The link itself exists, but the kind is that of what it leads to.
        QTest::newRow("dangling link") << QByteArray("dangling link") << int(FileKind::Missing);
        QTest::newRow("below a file") << QByteArray("below a file") << int(FileKind::Missing);
        QTest::newRow("folder") << QByteArray("folder") << int(FileKind::NotRegular);
        QTest::newRow("named pipe") << QByteArray("fifo") << int(FileKind::NotRegular);
        QTest::newRow("socket") << QByteArray("socket") << int(FileKind::NotRegular);
        QTest::newRow("device") << QByteArray("device") << int(FileKind::NotRegular);
        QTest::newRow("link to a named pipe") << QByteArray("link to fifo") << int(FileKind::NotRegular);
    }
    // Asks four entry points about the same path, and all must agree with the row: KindOf,
    // OpenRegularFile, ReadRegularFile and TextFile.
    void kindsAndOpening()
    {
        QFETCH(QByteArray, kind);
        QFETCH(int, expected);
        const QByteArray path = Make(kind, "thing");
        // The ten seconds cover all the calls below together; leaving the function cancels the
        // alarm.
        testsupport::Watchdog watchdog(10, "opening something that is not a regular file");
        QCOMPARE(int(platform::KindOf(path.constData())), expected);

        // Starts as a kind that no row expects, so a call that leaves it unset fails the
        // comparison.
        FileKind seen = FileKind::Unreachable;
        const int fd = platform::OpenRegularFile(path.constData(), &seen);
        QCOMPARE(int(seen), expected);
        QCOMPARE(fd >= 0, expected == int(FileKind::Regular));
        if (fd >= 0) {
            // The descriptor handed out blocks as any other would.
            QCOMPARE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
            ::close(fd);
        }
        // Old content shows that a refused read empties the string instead of leaving it alone.
        std::string bytes = "stale";
        // The limit of 1 MiB is far above the few bytes Make() writes, so a refusal here comes
        // from the kind and not the size.
        QCOMPARE(platform::ReadRegularFile(path.constData(), 1 << 20, &bytes), expected == int(FileKind::Regular));
        if (expected != int(FileKind::Regular))
            QCOMPARE(bytes, std::string());
        platform::TextFile text;
        QCOMPARE(text.Open(path.constData()), expected == int(FileKind::Regular));
        QCOMPARE(int(text.Kind()), expected);
    }

    // The limit is inclusive: 1000 bytes pass a limit of 1000, while 1001 do not.
    void readStopsAtItsLimit_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("read");
        QTest::newRow("under") << 1000 << 1001 << true;
        QTest::newRow("exactly") << 1000 << 1000 << true;
        QTest::newRow("one over") << 1001 << 1000 << false;
        QTest::newRow("past a buffer") << 200000 << 150000 << false;
        QTest::newRow("several buffers") << 200000 << 200000 << true;
    }
    void readStopsAtItsLimit()
    {
        QFETCH(int, size);
        QFETCH(int, limit);
        QFETCH(bool, read);
        QByteArray content(size, 'x');
        // A period of 26 does not divide power-of-two block sizes, so a repeated or swapped block
        // shows up: 4096 % 26 is 14, and the letters would be 14 places off.
        for (int i = 0; i < size; ++i)
            content[i] = char('a' + i % 26);
        const QByteArray path = QFile::encodeName(Dir.path()) + "/sized";
        QVERIFY(Write(path, content));
        std::string bytes;
        QCOMPARE(platform::ReadRegularFile(path.constData(), size_t(limit), &bytes), read);
        // Past the limit the result is empty, not the first bytes up to the limit.
        QCOMPARE(QByteArray(bytes.data(), int(bytes.size())), read ? content : QByteArray());
    }

    void replaceWritesAllOrNothing_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("new file") << QByteArray("nothing") << true;
        QTest::newRow("over a file") << QByteArray("regular") << true;
        QTest::newRow("through a link") << QByteArray("link to regular") << true;
        QTest::newRow("not over a folder") << QByteArray("folder") << false;
        QTest::newRow("not over a named pipe") << QByteArray("fifo") << false;
        QTest::newRow("not over a device") << QByteArray("device") << false;
    }
    void replaceWritesAllOrNothing()
    {
        QFETCH(QByteArray, kind);
        QFETCH(bool, replaced);
        const QByteArray path = Make(kind, "target");
        // Taken after Make() and before the replacement, so any temporary file left behind shows
        // as a difference.
        const QStringList before = Entries(Dir.path());
        struct stat was { };
        // lstat looks at a link itself, not its target. In the "nothing" row it fails, and was is
        // not used there.
        lstat(path.constData(), &was);
        testsupport::Watchdog watchdog(10, "replacing something that is not a regular file");
        const QByteArray bytes = "[HOME_DATA]\nGrid=JO57\n";
        QCOMPARE(platform::ReplaceFile(path.constData(), bytes.constData(), size_t(bytes.size())), replaced);
        if (replaced) {
            // Read() follows links, so in the link row this checks the target's bytes.
            QCOMPARE(Read(path), bytes);
            QCOMPARE(platform::KindOf(path.constData()), FileKind::Regular);
            // A link stays a link, and its file holds the new bytes.
            struct stat now { };
            QCOMPARE(lstat(path.constData(), &now), 0);
            // Renaming a new file over the link would turn the path into a regular file and fail
            // here.
            QCOMPARE(S_ISLNK(now.st_mode), kind == "link to regular");
        } else {
            struct stat now { };
            QCOMPARE(lstat(path.constData(), &now), 0);
            // The same inode and mode mean the object was left in place, not removed and made
            // again. In the device row this is the link, not /dev/zero.
            QCOMPARE(now.st_ino, was.st_ino);
            QCOMPARE(now.st_mode, was.st_mode);
        }
        // Nothing written beside it.
        QStringList expected = before;
        // The folder was empty before, so the new file is the one entry allowed.
        if (kind == "nothing")
            expected = QStringList{"target"};
        QCOMPARE(Entries(Dir.path()), expected);
    }

    void replaceKeepsPermissionsAndMakesFolders()
    {
        const QByteArray path = QFile::encodeName(Dir.path()) + "/kept";
        QVERIFY(Write(path, "old"));
        // An unusual mode, which neither a plain create under a common umask (0644) nor a private
        // temporary file (0600) would give by chance.
        QCOMPARE(chmod(path.constData(), 0604), 0);
        QVERIFY(platform::ReplaceFile(path.constData(), "new", 3));
        struct stat st { };
        QCOMPARE(stat(path.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0604);

        // The umask belongs to the whole process, so it is fixed only for this call and then put
        // back. With 022 a new file gets 0666 & ~022 = 0644.
        const mode_t mask = umask(022);
        const QByteArray deep = QFile::encodeName(Dir.path()) + "/a/b/c/new.ini";
        QVERIFY(platform::ReplaceFile(deep.constData(), "x", 1));
        umask(mask);
        QCOMPARE(Read(deep), QByteArray("x"));
        QCOMPARE(stat(deep.constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), 0644);
    }

    // A disk that fills up in the middle of the write: the old file stays
    // whole and the half-written one is gone.
    void failedWriteLeavesTheOldFile()
    {
        const QByteArray path = QFile::encodeName(Dir.path()) + "/full";
        QVERIFY(Write(path, "previous content"));
        struct rlimit saved { };
        getrlimit(RLIMIT_FSIZE, &saved);
        // By default SIGXFSZ ends the process; when it is ignored, the write past the limit fails
        // with EFBIG and ReplaceFile can report it.
        void (*previous)(int) = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tiny = saved;
        // Only the soft limit drops, so it can be raised again afterwards. A file may grow to 16
        // bytes, so writing 4096 stops part-way.
        tiny.rlim_cur = 16;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
        const QByteArray big(4096, 'n');
        const bool ok = platform::ReplaceFile(path.constData(), big.constData(), size_t(big.size()));
        // Limit and signal are restored before the checks, since a failed QVERIFY returns at once
        // and would leave them in force for later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        QVERIFY(!ok);
        QCOMPARE(Read(path), QByteArray("previous content"));
        QCOMPARE(Entries(Dir.path()), QStringList{"full"});
    }

    // Every way an editor ends its lines reads as one line feed.
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("LF") << QByteArray("a\nb\n") << QList<QByteArray>{"a\n", "b\n"};
        QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a\n", "b\n"};
        QTest::newRow("CR") << QByteArray("a\rb\r") << QList<QByteArray>{"a\n", "b\n"};
        // The last piece has no line end in the file, and none is added.
        QTest::newRow("mixed") << QByteArray("a\rb\r\nc\nd") << QList<QByteArray>{"a\n", "b\n", "c\n", "d"};
        // Only a CR directly followed by LF counts as one end, so the second CR closes an empty
        // line.
        QTest::newRow("CR CR is two") << QByteArray("a\r\rb") << QList<QByteArray>{"a\n", "\n", "b"};
        QTest::newRow("LF CR is two") << QByteArray("a\n\rb") << QList<QByteArray>{"a\n", "\n", "b"};
        // No byte follows to tell CR from CR LF, yet the line must still come out, and with no
        // empty one after it.
        QTest::newRow("CR at the very end") << QByteArray("a\r") << QList<QByteArray>{"a\n"};
        // The explicit length of 4 is needed because the constructor would otherwise stop at the
        // NUL.
        QTest::newRow("NUL and high bytes kept")
            << QByteArray("a\0\xff\n", 4) << QList<QByteArray>{QByteArray("a\0\xff\n", 4)};
        // Eight bytes through the five-byte buffer of lineEnds() come as two pieces of four; only
        // the last carries the line feed.
        QTest::newRow("long line in pieces") << QByteArray(7, 'x') + "\n" << QList<QByteArray>{"xxxx", "xxx\n"};
    }
    void lineEnds()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<QByteArray>, lines);
        const QByteArray path = QFile::encodeName(Dir.path()) + "/text";
        QVERIFY(Write(path, content));
        platform::TextFile file;
        QVERIFY(file.Open(path.constData()));
        QList<QByteArray> read;
        char buffer[5];
        int length = 0;
        // The length, not a terminator, says where a piece ends, because a line may hold NUL
        // bytes.
        while (file.ReadLine(buffer, sizeof buffer, &length))
            read << QByteArray(buffer, length);
        // Comparing whole lists also catches a surplus empty line at the end of the file.
        QCOMPARE(read, lines);
    }
};

// Runs with a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN(FilesTest)
#include "test_files.moc"
