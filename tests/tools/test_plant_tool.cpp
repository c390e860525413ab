// SPDX-License-Identifier: GPL-3.0-or-later
// tools/plant.py on a small tree of its own: a plain C program with two
// CTest tests (named as their targets, as the program's are). What matters is that a planted change never stays in the
// tree, however the tool ends, and that its verdict names the test that failed.

#include <QtTest>

#include <csignal>

#include "tests/platform/watchdog.h"

namespace {

// Runs tools/plant.py as a child process on a small C project in a temporary folder and checks its
// verdicts, its exit code and the state of the source file afterwards. initTestCase writes the
// three texts below into the folder and configures a build, which the later runs share. verdicts
// lets the tool run to its end over four faults; neverLeavesAPlant stops it in the middle of a
// fifth. Both finish by comparing checks.c byte for byte with SourceText, and each run relies on
// the one before having left it so.
const char* const CMakeText = "cmake_minimum_required(VERSION 3.21)\n"
                              "project(planted C)\n"
                              "enable_testing()\n"
                              "add_executable(sum checks.c)\n"
                              "add_executable(slow checks.c)\n"
                              "add_test(NAME sum COMMAND sum sum)\n"
                              "add_test(NAME slow COMMAND slow slow)\n";

// Both programs are built from this one file and the argument tells them apart, so only slow
// reaches the sleep. Unplanted, it sleeps for 0 seconds and add(2, 2) is 4, so both tests pass.
// The faults below look for pieces of this text, so the two must be changed together.
const char* const SourceText = "#include <string.h>\n"
                               "#include <unistd.h>\n"
                               "static int add(int a, int b) { return a + b; }\n"
                               "int main(int argc, char** argv)\n"
                               "{\n"
                               "    if (argc > 1 && strcmp(argv[1], \"slow\") == 0) sleep(0); /* slow */\n"
                               "    return add(2, 2) == 4 ? 0 : 1; /* comment */\n"
                               "}\n";

// Each fault names a file and the tests to run, then gives the old text between <<< and === and
// the new text up to >>>. The old text of absent must stay out of SourceText, and that of the
// other faults must stay in it.
const char* const ListText = "Faults for the tool's own test.\n"
                             "## turned_sign: a + b becomes a - b\n"
                             "file: checks.c\n"
                             "tests: sum\n"
                             "<<<\n"
                             "return a + b;\n"
                             "===\n"
                             "return a - b;\n"
                             ">>>\n"
                             "## harmless: a comment changes\n"
                             "file: checks.c\n"
                             "tests: sum\n"
                             "<<<\n"
                             "/* comment */\n"
                             "===\n"
                             "/* another comment */\n"
                             ">>>\n"
                             "## absent: text that is not there\n"
                             "file: checks.c\n"
                             "tests: sum\n"
                             "<<<\n"
                             "return a * b;\n"
                             "===\n"
                             "return 0;\n"
                             ">>>\n"
                             "## broken: does not compile\n"
                             "file: checks.c\n"
                             "tests: sum\n"
                             "<<<\n"
                             "return a + b;\n"
                             "===\n"
                             "return a +;\n"
                             ">>>\n"
                             "## hang: the slow test sleeps for a minute\n"
                             "file: checks.c\n"
                             "tests: slow\n"
                             "<<<\n"
                             "sleep(0);\n"
                             "===\n"
                             "sleep(60);\n"
                             ">>>\n";

// A file that cannot be opened gives a marker instead of empty bytes, so a comparison with the
// source fails and shows the reason.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The file is closed when this returns, so its bytes are written out before cmake or the tool
// reads them.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class TestPlantTool : public QObject {
    Q_OBJECT

private:
    // Deleted with the test object, together with the build folder inside it.
    QTemporaryDir Tree;
    QString Tool = QStringLiteral(HALVORIN_SOURCE_DIR "/tools/plant.py");

    // The script's path comes first because python3 is the program started. --root points the tool
    // at the temporary tree, so the faults are planted there.
    QStringList Args(const QStringList& rest) const
    {
        return QStringList{Tool, "--root", Tree.path(), "--jobs", "2", "--no-xvfb"} + rest;
    }
    QString Source() const { return Tree.filePath("checks.c"); }

    // Starts the tool on the slow fault and waits until its test runs, so the
    // planted text is in the file.
    void StartHang(QProcess& tool)
    {
        // The caller owns the process, which is still running when this returns.
        tool.start("python3", Args({Tree.filePath("faults.txt"), "hang"}));
        QVERIFY(tool.waitForStarted());
        // Waits for both the planted text and the journal, since a later --restore depends on the
        // journal being there.
        QTRY_VERIFY_WITH_TIMEOUT(
            ReadAll(Source()).contains("sleep(60)") && QFile::exists(Tree.filePath("build/plant-journal.json")), 30000);
        QTest::qWait(1500);  // past the build, into the test
        // Looks again after the pause: if the tool had already finished and put the file back, the
        // signal would test nothing.
        QVERIFY(ReadAll(Source()).contains("sleep(60)"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Tree.isValid());
        Write(Tree.filePath("CMakeLists.txt"), CMakeText);
        Write(Source(), SourceText);
        Write(Tree.filePath("faults.txt"), ListText);
        QProcess cmake;
        // This only configures. The programs are compiled during the tool's own runs, which is why
        // StartHang allows time for a build.
        cmake.start("cmake", {"-S", Tree.path(), "-B", Tree.filePath("build")});
        QVERIFY(cmake.waitForFinished(60000));
        QCOMPARE(cmake.exitCode(), 0);
    }

    void verdicts()
    {
        testsupport::Watchdog watchdog(120, "plant.py verdicts");
        QProcess tool;
        // The hang fault is left out, as its test would sleep for a minute.
        tool.start("python3", Args({Tree.filePath("faults.txt"), "turned_sign", "harmless", "absent", "broken"}));
        QVERIFY(tool.waitForFinished(110000));
        const QString out = QString::fromUtf8(tool.readAllStandardOutput());
        // With turned_sign, 2 - 2 is 0 and not 4, so sum exits with 1 and is named. A changed
        // comment leaves the result as it was, so harmless survives. The lines are expected in the
        // order of the arguments, and any further output line fails the comparison.
        const QStringList expected{"turned_sign caught by sum", "harmless survived",
                                   "absent not applied: old text not found", "broken did not build"};
        QCOMPARE(out.trimmed().split('\n'), expected);
        QCOMPARE(tool.exitCode(), 1);  // a fault survived
        QCOMPARE(ReadAll(Source()), QByteArray(SourceText));
    }

    // A stop by signal puts the file back before the tool ends; a kill it
    // cannot catch is undone by the next run's --restore.
    void neverLeavesAPlant_data()
    {
        // SIGKILL is the one signal here that a process cannot handle, so it is the only row that
        // expects the planted text to remain.
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("needsRestore");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        QTest::newRow("SIGKILL") << int(SIGKILL) << true;
    }
    void neverLeavesAPlant()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, needsRestore);
        testsupport::Watchdog watchdog(120, "plant.py stopped by a signal");
        QProcess tool;
        StartHang(tool);
        // A failed check inside StartHang returns from that helper only. Without this test the
        // slot would go on to signal a tool that may not be running.
        if (QTest::currentTestFailed())
            return;
        const pid_t pid = pid_t(tool.processId());
        QVERIFY(pid > 0);  // kill(0, ...) would stop the whole process group
        ::kill(pid, signalNumber);
        QVERIFY(tool.waitForFinished(30000));
        if (needsRestore) {
            // Shows that the kill really left the planted text behind; otherwise the restore below
            // could pass with nothing to do.
            QVERIFY(ReadAll(Source()).contains("sleep(60)"));
            QProcess restore;
            // A new process with no fault list: all it has to go on is what the killed run left in
            // the tree.
            restore.start("python3", Args({"--restore"}));
            QVERIFY(restore.waitForFinished(30000));
            QCOMPARE(restore.exitCode(), 0);
        }
        // Both ways end here, whether the tool cleaned up by itself or --restore did it. The
        // journal must be gone too, so that no undo is left pending for the next row.
        QCOMPARE(ReadAll(Source()), QByteArray(SourceText));
        QVERIFY(!QFile::exists(Tree.filePath("build/plant-journal.json")));
        // The test the hang started may still be asleep: end it with the tool's group.
        QProcess::execute("pkill", {"-f", Tree.filePath("build/slow")});
    }
};

// No window is opened, so an application object without a GUI is enough and the test needs no
// display.
QTEST_GUILESS_MAIN(TestPlantTool)
#include "test_plant_tool.moc"
