// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's X window destroyed by another client ends the program's
// event loop; another window's destruction does not. Runs on the X server the
// test command provides (xcb), since only a real window system can destroy a
// native window from outside.

#include <memory>

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include "app/mainwindow.h"
#include "app/window_guard.h"
#include "model/records.h"
#include "tests/app/window_fixture.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"

namespace {

// The status exec() returns when nothing ended the loop within the wait.
constexpr int StillRunning = 99;

// Destroys a window the way another client (a window manager, xkill-like
// tools) would: over a connection of its own.
bool DestroyFromOutside(WId window)
{
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    xcb_void_cookie_t cookie = xcb_destroy_window_checked(c, static_cast<xcb_window_t>(window));
    xcb_generic_error_t* error = xcb_request_check(c, cookie);
    const bool ok = error == nullptr;
    free(error);
    xcb_disconnect(c);
    return ok;
}

// The viewable top-level windows of a process, found by the _NET_WM_PID that
// Qt sets on each.
QList<xcb_window_t> ViewableWindowsOf(qint64 pid)
{
    QList<xcb_window_t> found;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return found;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const char name[] = "_NET_WM_PID";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (atom && atom->atom != XCB_ATOM_NONE && tree) {
        const xcb_window_t* children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
            xcb_get_property_reply_t* p = xcb_get_property_reply(
                c, xcb_get_property(c, 0, children[i], atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
            if (p && a && xcb_get_property_value_length(p) == 4 && a->map_state == XCB_MAP_STATE_VIEWABLE
                && *static_cast<const uint32_t*>(xcb_get_property_value(p)) == static_cast<uint32_t>(pid))
                found.append(children[i]);
            free(p);
            free(a);
        }
    }
    free(tree);
    free(atom);
    xcb_disconnect(c);
    return found;
}

}  // namespace

class TestWindowDestroyed : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void DestroyedFromOutside_data();
    void DestroyedFromOutside();
    void ProgramEndsWithItsWindow();
};

void TestWindowDestroyed::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestWindowDestroyed::DestroyedFromOutside_data()
{
    QTest::addColumn<bool>("mainWindow");
    QTest::addColumn<int>("status");
    QTest::newRow("the main window ends the program") << true << 0;
    QTest::newRow("another window does not") << false << StillRunning;
}

void TestWindowDestroyed::DestroyedFromOutside()
{
    QFETCH(bool, mainWindow);
    QFETCH(int, status);
    auto w = fixture::StartWindow();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    EndWhenNativeWindowDestroyed(w.get());

    QWidget other;
    other.resize(100, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    QVERIFY(DestroyFromOutside(mainWindow ? w->winId() : other.winId()));
    // Long enough for the server's notice to arrive many times over; a loop
    // that nothing ends is stopped here.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(StillRunning); });
    watchdog.start(mainWindow ? 20000 : 1500);
    QCOMPARE(QCoreApplication::exec(), status);
}

// The real program, started as a user starts it: once its window is up and
// destroyed from outside, the process ends within seconds.
void TestWindowDestroyed::ProgramEndsWithItsWindow()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(QDir::currentPath());  // holds pixmaps/
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(HALVORIN_PROGRAM));
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

    QList<xcb_window_t> windows;
    for (int i = 0; i < 600 && windows.isEmpty(); ++i) {
        QTest::qWait(100);
        windows = ViewableWindowsOf(program.processId());
    }
    if (windows.isEmpty()) {
        program.kill();
        program.waitForFinished(5000);
        QFAIL("the program showed no window within 60 s");
    }
    QCOMPARE(windows.size(), 1);
    QVERIFY(DestroyFromOutside(windows.first()));
    const bool ended = program.waitForFinished(20000);
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    QVERIFY2(ended, "the process ran on without a window");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

HALVORIN_TEST_MAIN(TestWindowDestroyed)
#include "test_window_destroyed.moc"
