// SPDX-License-Identifier: GPL-3.0-or-later
// The control's decisions and texts without sockets: the protocol lines, when
// the rotator and the radio get a command, the backoff, the settings group.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTest>
#include <cmath>
#include <cstring>

#include "control/control_rules.h"
#include "control/control_settings.h"
#include "control/control_target.h"
#include "control/hamlib_protocol.h"
#include "model/records.h"
#include "tests/test_support.h"

// Checks the decision and text functions of the station control by calling them directly with
// fixed values, with no daemon or event loop involved. Most tests are pairs in Qt Test's manner: a
// slot ending in _data fills a table of rows, and the slot of the same name runs once per row and
// fetches the columns by name. Sky figures pass through Entry and TargetFromSources to become the
// ControlTarget that the rotator and Doppler rules take. The settings tests share one file on
// disk, so each of them first removes or rewrites it and does not depend on what ran before. The
// enums are declared as metatypes because they are used as column types in those tables.
Q_DECLARE_METATYPE(HamlibReply::Outcome)
Q_DECLARE_METATYPE(DopplerCorrection)

namespace {

// Builds a source position that counts as computed, with just the three figures the rules under
// test are given. A test that needs an uncomputed source copies the result and clears Computed.
SourceEntry Entry(double az, double el, double doppler)
{
    SourceEntry e;
    // Zeroing must come before the assignments below, or it would wipe them. It gives the fields
    // not set here a fixed value, so no test depends on leftover stack contents.
    std::memset(&e, 0, sizeof e);
    e.Computed = true;
    e.Azimuth = az;
    e.Elevation = el;
    e.Doppler = doppler;
    return e;
}

}  // namespace

class TestControlRules : public QObject {
    Q_OBJECT

private slots:
    void commands()
    {
        // Angles go out with two decimals, rounded and not cut: 123.456 becomes 123.46, and 7.0 is
        // padded to 7.00.
        QCOMPARE(SetPositionCommand(123.456, 7.0), QByteArray("P 123.46 7.00\n"));
        // A small negative angle rounds to zero but keeps its sign, so the text is -0.00. The
        // exact bytes are pinned here, so a change in formatting shows up.
        QCOMPARE(SetPositionCommand(0.004, -0.004), QByteArray("P 0.00 -0.00\n"));
        QCOMPARE(SetFrequencyCommand(1296001234LL), QByteArray("F 1296001234\n"));
        // 47088000000 Hz does not fit in 32 bits, so this fails if the frequency is narrowed to an
        // int anywhere on its way to the text.
        QCOMPARE(SetFrequencyCommand(47088000000LL), QByteArray("F 47088000000\n"));
        QCOMPARE(GetPositionCommand(), QByteArray("p\n"));
        QCOMPARE(GetFrequencyCommand(), QByteArray("f\n"));
    }

    // The column "expected" is the number of value lines the command should bring back: 0 for a
    // set command, which is answered by an RPRT line, 1 for a frequency and 2 for a position.
    // "values" is how many numbers have been parsed by the time the outcome is decided.
    void replies_data()
    {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<int>("expected");
        QTest::addColumn<HamlibReply::Outcome>("outcome");
        QTest::addColumn<int>("values");
        QTest::addColumn<QString>("problem");
        using R = HamlibReply;
        QTest::newRow("set accepted") << QList<QByteArray>{"RPRT 0"} << 0 << R::Done << 0 << "";
        QTest::newRow("set refused") << QList<QByteArray>{"RPRT -1"} << 0 << R::Refused << 0 << "RPRT -1";
        // A set command accepts only an RPRT line, so even a well-formed number is garbage here,
        // and it is not kept as a value.
        QTest::newRow("set answered by a number")
            << QList<QByteArray>{"12.5"} << 0 << R::Garbage << 0 << "garbage \"12.5\"";
        // One line of two is not an error: the outcome is Incomplete with an empty problem text,
        // which lets a caller wait for the rest. The number already read is counted.
        QTest::newRow("position half way") << QList<QByteArray>{"123.40"} << 2 << R::Incomplete << 1 << "";
        QTest::newRow("position") << QList<QByteArray>{"123.40", "45.60"} << 2 << R::Done << 2 << "";
        // Blanks and a trailing carriage return around a number are ignored, so a daemon that ends
        // its lines with CR LF parses the same way.
        QTest::newRow("position with CR") << QList<QByteArray>{"123.40\r", " 45.60 "} << 2 << R::Done << 2 << "";
        QTest::newRow("position refused") << QList<QByteArray>{"RPRT -8"} << 2 << R::Refused << 0 << "RPRT -8";
        // The first line was a good number, so one value stays in the reply although the outcome
        // is Garbage. A caller has to look at Result before it uses Values.
        QTest::newRow("position then text")
            << QList<QByteArray>{"1.0", "north"} << 2 << R::Garbage << 1 << "garbage \"north\"";
        // Success without a value does not answer a get, so RPRT 0 counts as garbage here, while a
        // negative code is a proper refusal, as in the "position refused" row.
        QTest::newRow("RPRT 0 for a get")
            << QList<QByteArray>{"RPRT 0"} << 1 << R::Garbage << 0 << "garbage \"RPRT 0\"";
        QTest::newRow("RPRT with no number")
            << QList<QByteArray>{"RPRT x"} << 0 << R::Garbage << 0 << "garbage \"RPRT x\"";
        // Text-to-double conversions such as Qt's accept "nan" as a number, so a successful
        // conversion alone is not enough to accept a line.
        QTest::newRow("not a number") << QList<QByteArray>{"nan"} << 1 << R::Garbage << 0 << "garbage \"nan\"";
        QTest::newRow("frequency") << QList<QByteArray>{"145000000"} << 1 << R::Done << 1 << "";
        QTest::newRow("empty line") << QList<QByteArray>{""} << 1 << R::Garbage << 0 << "garbage \"\"";
    }

    void replies()
    {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(int, expected);
        QFETCH(HamlibReply::Outcome, outcome);
        QFETCH(int, values);
        QFETCH(QString, problem);
        const HamlibReply reply = ParseReply(std::vector<QByteArray>(lines.begin(), lines.end()), expected);
        QCOMPARE(reply.Result, outcome);
        QCOMPARE(static_cast<int>(reply.Values.size()), values);
        QCOMPARE(ReplyProblem(reply), problem);
    }

    void replyValues()
    {
        // Values keep the order of the lines, azimuth before elevation for a position. The table
        // above checks only how many there are, so sign, fraction and order are checked here.
        const HamlibReply reply = ParseReply({"-12.25", "89.5"}, 2);
        QCOMPARE(reply.Result, HamlibReply::Done);
        QCOMPARE(reply.Values.at(0), -12.25);
        QCOMPARE(reply.Values.at(1), 89.5);
    }

    // The move is the larger of the two axis differences and not their sum or the distance on the
    // sky: from 100/30 to 102/30.5 the axes move 2.0 and 0.5, which gives 2.0.
    void axisMove_data()
    {
        QTest::addColumn<double>("fromAz");
        QTest::addColumn<double>("fromEl");
        QTest::addColumn<double>("toAz");
        QTest::addColumn<double>("toEl");
        QTest::addColumn<double>("move");
        QTest::newRow("azimuth only") << 100.0 << 30.0 << 101.5 << 30.0 << 1.5;
        QTest::newRow("elevation only") << 100.0 << 30.0 << 100.0 << 27.0 << 3.0;
        QTest::newRow("the larger axis") << 100.0 << 30.0 << 102.0 << 30.5 << 2.0;
        // On the rotator's own scale: 359 to 361 is the short way through
        // north, 359 to 1 the long way round.
        QTest::newRow("through north on an overlap") << 359.0 << 10.0 << 361.0 << 10.0 << 2.0;
        // Negative azimuths are positions of their own on the rotator's scale. From 1 to -1 is a
        // move of 2 degrees, and wrapping -1 to 359 first would make it 358.
        QTest::newRow("back through north") << 1.0 << 10.0 << -1.0 << 10.0 << 2.0;
        QTest::newRow("the long way round") << 359.0 << 10.0 << 1.0 << 10.0 << 358.0;
        QTest::newRow("opposite") << 0.0 << 10.0 << 180.0 << 10.0 << 180.0;
    }

    void axisMove()
    {
        QFETCH(double, fromAz);
        QFETCH(double, fromEl);
        QFETCH(double, toAz);
        QFETCH(double, toEl);
        QFETCH(double, move);
        RotatorMemory m;
        m.HasCommand = true;
        m.Azimuth = fromAz;
        m.Elevation = fromEl;
        QCOMPARE_NEAR(AxisMove(m, toAz, toEl), move, 1e-9);
    }

    void rotatorCommand_data()
    {
        QTest::addColumn<bool>("hasCommand");
        QTest::addColumn<bool>("parked");
        QTest::addColumn<double>("targetAz");
        QTest::addColumn<double>("targetEl");
        QTest::addColumn<int>("action");
        QTest::addColumn<double>("az");
        QTest::addColumn<double>("el");
        // The memory stands at 100/30; step 1, lowest elevation 5, park 0/90.
        using C = RotatorCommand;
        // The target is only 0.2 degrees from the remembered 100, less than a step, yet it is
        // sent: without an earlier command there is nothing to measure the step from.
        QTest::newRow("first command") << false << false << 100.2 << 30.0 << int(C::Point) << 100.2 << 30.0;
        // The axes differ by 0.9 and 0.5. Each is below the step of 1.0, and they are not added
        // up, so nothing is sent.
        QTest::newRow("less than a step") << true << false << 100.9 << 30.5 << int(C::None) << 0.0 << 0.0;
        // The step is inclusive: a move of exactly 1.0 is enough. The command carries the target
        // itself, not the old position plus a step.
        QTest::newRow("exactly a step") << true << false << 101.0 << 30.0 << int(C::Point) << 101.0 << 30.0;
        QTest::newRow("a step in elevation") << true << false << 100.0 << 31.2 << int(C::Point) << 100.0 << 31.2;
        // 4.9 is below the lowest elevation of 5, so the command goes to the park position and the
        // target's azimuth is ignored.
        QTest::newRow("below the limit parks") << true << false << 100.0 << 4.9 << int(C::Park) << 0.0 << 90.0;
        // Once parked, a target below the limit sends nothing, however far its azimuth moves.
        // Without the Parked flag the park command would be repeated on each update.
        QTest::newRow("parks once") << true << true << 120.0 << -20.0 << int(C::None) << 0.0 << 0.0;
        // The limit itself still tracks: 5.0 is not below 5. The memory stands at the park
        // position 0/90, so the move is 100 degrees and well over the step.
        QTest::newRow("at the limit tracks") << true << true << 100.0 << 5.0 << int(C::Point) << 100.0 << 5.0;
        QTest::newRow("first command below the limit") << false << false << 100.0 << 0.0 << int(C::Park) << 0.0 << 90.0;
    }

    void rotatorCommand()
    {
        QFETCH(bool, hasCommand);
        QFETCH(bool, parked);
        QFETCH(double, targetAz);
        QFETCH(double, targetEl);
        QFETCH(int, action);
        QFETCH(double, az);
        QFETCH(double, el);
        RotatorMemory m;
        m.HasCommand = hasCommand;
        m.Parked = parked;
        // Parking is remembered as a position like any other, so the memory of a parked rotator
        // holds 0/90 and the step is measured from there when tracking resumes.
        m.Azimuth = parked ? 0.0 : 100.0;
        m.Elevation = parked ? 90.0 : 30.0;
        // The park position is left at the defaults, azimuth 0 and elevation 90, which the Park
        // rows expect. Changing those defaults means changing these rows too.
        ControlSettings s;
        s.RotatorStep = 1.0;
        s.RotatorMinElevation = 5.0;
        const SourceEntry e = Entry(targetAz, targetEl, 0);
        const RotatorCommand c = NextRotatorCommand(m, TargetFromSources(e, e, true, false, 1296, false), s);
        QCOMPARE(int(c.What), action);
        // A None command has no position to compare, so the 0/0 in those rows is only filler.
        if (c.What != RotatorCommand::None) {
            QCOMPARE_NEAR(c.Azimuth, az, 1e-9);
            QCOMPARE_NEAR(c.Elevation, el, 1e-9);
        }
    }

    void noPointingWithoutHomeStation()
    {
        const SourceEntry e = Entry(100, 30, 0);
        ControlSettings s;
        // The third argument, false here, says whether there is a valid home station. The target
        // is well above the horizon and this would be a first command, so that flag is the only
        // reason for None.
        const RotatorCommand c =
            NextRotatorCommand(RotatorMemory(), TargetFromSources(e, e, false, false, 1296, false), s);
        QCOMPARE(int(c.What), int(RotatorCommand::None));
        // Now the home station is valid but its position has not been computed. The second source
        // still is, which shows that pointing depends on the first one, the home station's.
        SourceEntry never = e;
        never.Computed = false;
        const RotatorCommand d =
            NextRotatorCommand(RotatorMemory(), TargetFromSources(never, e, true, false, 1296, false), s);
        QCOMPARE(int(d.What), int(RotatorCommand::None));
    }

    void correctedFrequency_data()
    {
        QTest::addColumn<DopplerCorrection>("mode");
        QTest::addColumn<double>("homeAz");
        QTest::addColumn<double>("homeDoppler");
        QTest::addColumn<double>("dxEl");
        QTest::addColumn<double>("dxDoppler");
        QTest::addColumn<bool>("dxValid");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qlonglong>("hz");
        // 144 MHz; the home station at elevation 20 unless the row says.
        QTest::newRow("none") << DopplerCorrection::None << 100.0 << 300.0 << 20.0 << -100.0 << true << false << 0LL;
        // 144000000 + 300.4 gives 144000300.4, which is sent as 144000300. The DX figures are
        // filled in but play no part in the echo mode.
        QTest::newRow("echo") << DopplerCorrection::Echo << 100.0 << 300.4 << 20.0 << -100.0 << true << true
                              << 144000300LL;
        // The sum is rounded, not the shift: 144000000 - 300.5 is 143999699.5, which goes to
        // 143999700. Rounding the shift to -301 first would give 143999699, one hertz less.
        QTest::newRow("echo rounds half away")
            << DopplerCorrection::Echo << 100.0 << -300.5 << 20.0 << 0.0 << true << true << 143999700LL;
        QTest::newRow("echo without DX") << DopplerCorrection::Echo << 100.0 << 300.0 << 0.0 << 0.0 << false << true
                                         << 144000300LL;
        // The mutual Doppler is the mean of the two echo Dopplers: (300 - 100) / 2 = 100, so 144
        // MHz becomes 144000100 Hz.
        QTest::newRow("mutual") << DopplerCorrection::Dx << 100.0 << 300.0 << 20.0 << -100.0 << true << true
                                << 144000100LL;
        // The DX figures are the same good ones as in the row above. The valid flag alone decides,
        // so leftover numbers of a DX no longer entered are not used.
        QTest::newRow("mutual without DX")
            << DopplerCorrection::Dx << 100.0 << 300.0 << 20.0 << -100.0 << false << false << 0LL;
        QTest::newRow("mutual, DX below horizon")
            << DopplerCorrection::Dx << 100.0 << 300.0 << -1.0 << 0.0 << true << false << 0LL;
        QTest::newRow("mutual, home azimuth 0")
            << DopplerCorrection::Dx << 0.0 << 300.0 << 20.0 << -100.0 << true << false << 0LL;
        // 6 is one past the highest mode number, 5. A value outside the enum gives no frequency
        // and does not fall through to another mode.
        QTest::newRow("unknown mode") << static_cast<DopplerCorrection>(6) << 100.0 << 300.0 << 20.0 << -100.0 << true
                                      << false << 0LL;
    }

    void correctedFrequency()
    {
        QFETCH(DopplerCorrection, mode);
        QFETCH(double, homeAz);
        QFETCH(double, homeDoppler);
        QFETCH(double, dxEl);
        QFETCH(double, dxDoppler);
        QFETCH(bool, dxValid);
        QFETCH(bool, ok);
        QFETCH(qlonglong, hz);
        const SourceEntry home = Entry(homeAz, 20.0, homeDoppler);
        const SourceEntry dx = Entry(200.0, dxEl, dxDoppler);
        long long got = 0;
        // The return value says whether there is a frequency to send at all. The number is
        // compared only when there is, so nothing is asserted about the output after a refusal.
        QCOMPARE(CorrectedFrequencyHz(mode, TargetFromSources(home, dx, true, dxValid, 144.0, false), &got), ok);
        if (ok)
            QCOMPARE(got, static_cast<long long>(hz));
    }

    // Each mode's receive and transmit frequency at 1296 MHz for a home echo
    // Doppler of +1000 Hz and a DX one of -600 Hz, so the mutual one is +200.
    void dopplerModes_data()
    {
        QTest::addColumn<DopplerCorrection>("mode");
        QTest::addColumn<bool>("dxValid");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qlonglong>("rx");
        QTest::addColumn<qlonglong>("tx");
        const qlonglong f = 1296000000;
        // In this mode only the receive frequency is corrected: it takes the whole echo Doppler of
        // 1000 Hz, and the transmit frequency stays at the nominal one.
        QTest::newRow("own echo") << DopplerCorrection::Echo << true << 0.0 << true << f + 1000 << f;
        QTest::newRow("DX mutual") << DopplerCorrection::Dx << true << 0.0 << true << f + 200 << f;
        // Half of the echo Doppler, 1000 / 2 = 500 Hz, belongs to each way of the path. Receive
        // goes up by it and transmit down by it, so the signal arrives at the Moon on the nominal
        // frequency.
        QTest::newRow("constant on the Moon") << DopplerCorrection::Moon << true << 0.0 << true << f + 500 << f - 500;
        // The mutual Doppler is (1000 - 600) / 2 = 200 Hz, added on receive and subtracted on
        // transmit.
        QTest::newRow("full Doppler to the DX") << DopplerCorrection::Full << true << 0.0 << true << f + 200 << f - 200;
        // The DX listens on f + its echo Doppler (-600); it hears us shifted
        // by the mutual Doppler (+200), so we send f - 800.
        QTest::newRow("on DX echo") << DopplerCorrection::OnDxEcho << true << 0.0 << true << f + 200 << f - 800;
        // The operator's offset is added to both frequencies before the Doppler: 2500 + 200 on
        // receive and 2500 - 200 on transmit.
        QTest::newRow("own tuning moves both")
            << DopplerCorrection::Full << true << 2500.0 << true << f + 2700 << f + 2300;
        // Together with the two rows below, this shows which modes depend on the DX: this one uses
        // the home Doppler alone and works without it, the others give no frequencies.
        QTest::newRow("constant on the Moon needs no DX")
            << DopplerCorrection::Moon << false << 0.0 << true << f + 500 << f - 500;
        QTest::newRow("full Doppler without DX") << DopplerCorrection::Full << false << 0.0 << false << 0LL << 0LL;
        QTest::newRow("on DX echo without DX") << DopplerCorrection::OnDxEcho << false << 0.0 << false << 0LL << 0LL;
        QTest::newRow("off") << DopplerCorrection::None << true << 0.0 << false << 0LL << 0LL;
        // 1296000000 - 2000000000 is negative, so the call refuses and no meaningless frequency
        // reaches the radio.
        QTest::newRow("an offset below 0 Hz") << DopplerCorrection::Echo << true << -2e9 << false << 0LL << 0LL;
    }

    void dopplerModes()
    {
        QFETCH(DopplerCorrection, mode);
        QFETCH(bool, dxValid);
        QFETCH(double, offset);
        QFETCH(bool, ok);
        QFETCH(qlonglong, rx);
        QFETCH(qlonglong, tx);
        const SourceEntry home = Entry(100.0, 20.0, 1000.0);
        const SourceEntry dx = Entry(200.0, 30.0, -600.0);
        RadioFrequencies got;
        QCOMPARE(DopplerFrequencies(mode, TargetFromSources(home, dx, true, dxValid, 1296.0, false), offset, &got), ok);
        if (!ok)
            return;
        QCOMPARE(got.RxHz, static_cast<long long>(rx));
        QCOMPARE(got.TxHz, static_cast<long long>(tx));
    }

    // Figures computed at a frequency typed but not confirmed are scaled to
    // the confirmed one: the Doppler is proportional to the frequency.
    void unconfirmedFrequencyScaled()
    {
        // 1296 / 144 is 9, so a Doppler of 111.1 Hz becomes 999.9 Hz. The last argument of
        // TargetFromSources is the frequency the figures were computed at, and the target itself
        // carries the confirmed one.
        const SourceEntry home = Entry(100.0, 20.0, 111.1);  // at 144 MHz
        const ControlTarget t = TargetFromSources(home, home, true, false, 1296.0, false, 144.0);
        QCOMPARE_NEAR(t.EchoDopplerHz, 999.9, 1e-9);
        QCOMPARE(t.FrequencyMHz, 1296.0);
    }

    void retune_data()
    {
        QTest::addColumn<bool>("hasLast");
        QTest::addColumn<qlonglong>("last");
        QTest::addColumn<qlonglong>("now");
        QTest::addColumn<bool>("due");
        // Without an earlier frequency the first one is always due, and the stored 0 is not taken
        // as something to compare with.
        QTest::newRow("first") << false << 0LL << 144000000LL << true;
        // With a step of 10 Hz a change of 9 is held back. The next two rows show that exactly 10
        // is enough, upward and downward alike.
        QTest::newRow("within the step") << true << 144000000LL << 144000009LL << false;
        QTest::newRow("a step up") << true << 144000000LL << 144000010LL << true;
        QTest::newRow("a step down") << true << 144000000LL << 143999990LL << true;
        QTest::newRow("unchanged") << true << 144000000LL << 144000000LL << false;
    }

    void retune()
    {
        QFETCH(bool, hasLast);
        QFETCH(qlonglong, last);
        QFETCH(qlonglong, now);
        QFETCH(bool, due);
        QCOMPARE(RetuneDue(hasLast, last, now, 10.0), due);
    }

    void backoff_data()
    {
        QTest::addColumn<int>("failures");
        QTest::addColumn<int>("ms");
        // The wait doubles with each failure in a row: 1000 ms times 2 to the power of failures -
        // 1, so the fifth gives 16000.
        QTest::newRow("first") << 1 << 1000;
        QTest::newRow("second") << 2 << 2000;
        QTest::newRow("third") << 3 << 4000;
        QTest::newRow("fourth") << 4 << 8000;
        QTest::newRow("fifth") << 5 << 16000;
        // Doubling again would give 32000 ms, and the ceiling cuts it to 30000.
        QTest::newRow("sixth, at the ceiling") << 6 << 30000;
        // Doubling 99 times would overflow an int, so the ceiling has to hold for any large count
        // and not just for the step at which it is first reached.
        QTest::newRow("hundredth") << 100 << 30000;
        // A count of 0 gives the first wait of one second, never a zero wait that would retry in a
        // tight loop.
        QTest::newRow("none counted yet") << 0 << 1000;
    }

    void backoff()
    {
        QFETCH(int, failures);
        QFETCH(int, ms);
        QCOMPARE(BackoffDelayMs(failures), ms);
    }

    void settingsDefaults()
    {
        // With no file there are no keys, so each value below is the built-in default. Without the
        // removal, settings saved by another test could be read instead.
        QFile::remove(SettingsFilePath());
        const ControlSettings s = LoadControlSettings(SettingsFilePath());
        QCOMPARE(s.RotatorEnabled, false);
        QCOMPARE(s.RotatorHost, QString("127.0.0.1"));
        QCOMPARE(s.RotatorPort, 4533);
        QCOMPARE(s.RotatorStep, 1.0);
        QCOMPARE(s.RotatorMinElevation, 0.0);
        QCOMPARE(s.ParkAzimuth, 0.0);
        QCOMPARE(s.ParkElevation, 90.0);
        QCOMPARE(s.RadioEnabled, false);
        QCOMPARE(s.RadioHost, QString("127.0.0.1"));
        QCOMPARE(s.RadioPort, 4532);
        QCOMPARE(s.DopplerMode, DopplerCorrection::None);
        QCOMPARE(s.DopplerStep, 10.0);
        QCOMPARE(s.Tracking, false);
        QCOMPARE(s.RotatorMinAzimuth, 0.0);
        QCOMPARE(s.RotatorMaxAzimuth, 360.0);
        QCOMPARE(s.RotatorMaxElevation, 90.0);
        QCOMPARE(s.RotatorAzimuthOffset, 0.0);
    }

    void settingsRoundTripKeepsOtherGroups()
    {
        QFile::remove(SettingsFilePath());
        HomeRecord home;
        // Loading first fills the whole record, so the save below writes sensible values for the
        // fields other than Grid.
        LoadHomeData(SettingsFile, home);
        CopyField(home.Grid, GridBytes, "JO62qm");
        SaveHomeData(SettingsFile, home);

        ControlSettings s;
        // Every value set here differs from its default, so a key that the save or the load leaves
        // out shows up as the default in the comparisons below.
        s.RotatorEnabled = true;
        s.RotatorHost = "shack.local";
        s.RotatorPort = 14533;
        s.RotatorStep = 2.5;
        s.RotatorMinElevation = -2.0;
        s.ParkAzimuth = 180.0;
        s.ParkElevation = 45.0;
        s.RadioEnabled = true;
        s.RadioHost = "::1";
        s.RadioPort = 14532;
        s.DopplerMode = DopplerCorrection::Dx;
        s.DopplerStep = 25.0;
        s.Tracking = true;
        s.RotatorMinAzimuth = -90.0;
        s.RotatorMaxAzimuth = 450.0;
        s.RotatorMaxElevation = 85.0;
        s.RotatorAzimuthOffset = -12.5;
        SaveControlSettings(SettingsFilePath(), s);

        const ControlSettings r = LoadControlSettings(SettingsFilePath());
        QCOMPARE(r.RotatorEnabled, true);
        QCOMPARE(r.RotatorHost, QString("shack.local"));
        QCOMPARE(r.RotatorPort, 14533);
        QCOMPARE(r.RotatorStep, 2.5);
        QCOMPARE(r.RotatorMinElevation, -2.0);
        QCOMPARE(r.ParkAzimuth, 180.0);
        QCOMPARE(r.ParkElevation, 45.0);
        QCOMPARE(r.RadioEnabled, true);
        QCOMPARE(r.RadioHost, QString("::1"));
        QCOMPARE(r.RadioPort, 14532);
        QCOMPARE(r.DopplerMode, DopplerCorrection::Dx);
        QCOMPARE(r.DopplerStep, 25.0);
        QCOMPARE(r.Tracking, true);
        QCOMPARE(r.RotatorMinAzimuth, -90.0);
        QCOMPARE(r.RotatorMaxAzimuth, 450.0);
        QCOMPARE(r.RotatorMaxElevation, 85.0);
        QCOMPARE(r.RotatorAzimuthOffset, -12.5);

        // The raw keys are read past the loader. A key misspelt alike in save and load would
        // survive the round trip but not this check, which also shows that the home group is still
        // there.
        QSettings file(SettingsFilePath(), QSettings::IniFormat);
        QCOMPARE(file.value("HOME_DATA/Grid").toString(), QString("JO62qm"));
        QCOMPARE(file.value("CONTROL/RotatorPort").toInt(), 14533);
        QCOMPARE(file.value("CONTROL/Tracking").toBool(), true);
    }

    // A save touches only the keys it changed: another group's Latin-1 text,
    // a comma in a value, a comment and a hand edit made since the load stay
    // byte for byte.
    void saveKeepsTheRestOfTheFile()
    {
        // The byte f6 on its own is not valid UTF-8, and QSettings takes an unquoted comma as a
        // list separator. Rewriting the whole file through it could therefore change both lines,
        // as well as drop the comment.
        const QByteArray before = "; kept\n[HOME_DATA]\nLocation=Boston, MA\nCallsign=G\xf6teborg\n"
                                  "[CONTROL]\nRotatorPort=4533\nRadioPort=4532\n";
        // Opening a file for writing does not create its directory, so the directory has to exist
        // before the first write.
        QVERIFY(QDir().mkpath(AppDataDir()));
        {
            // The inner block closes the file, which flushes it to disk, before the settings are
            // loaded from it.
            QFile f(SettingsFilePath());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(before);
        }
        ControlSettings s = LoadControlSettings(SettingsFilePath());
        {
            // Another instance changes the radio's port meanwhile.
            QFile f(SettingsFilePath());
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // replace() changes the array it is called on, so it works on a copy, and the original
            // text stays available for the expected result.
            f.write(QByteArray(before).replace("RadioPort=4532", "RadioPort=4600"));
        }
        // This is the only field that differs from what was loaded. s still holds the old radio
        // port 4532, so a save that wrote all fields would undo the other instance's 4600.
        s.RotatorPort = 14533;
        SaveControlSettings(SettingsFilePath(), s);
        QFile f(SettingsFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray after = f.readAll();
        const QByteArray expected = QByteArray(before)
                                        .replace("RadioPort=4532", "RadioPort=4600")
                                        .replace("RotatorPort=4533", "RotatorPort=14533");
        // Only the part ahead of the control group is compared byte for byte. Within the group the
        // lines are searched for singly, so the save is free to add keys or order them
        // differently.
        QVERIFY2(after.startsWith(expected.left(expected.indexOf("[CONTROL]"))), after.constData());
        QVERIFY2(after.contains("RotatorPort=14533\n") && after.contains("RadioPort=4600\n"), after.constData());
        QVERIFY2(!after.contains("RadioPort=4532"), after.constData());
    }

    void settingsOutOfRangeReadAsDefault_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // Each row stores one bad value under one key. The bad values are not pulled to the
        // nearest limit: a park elevation of 91 is dropped for the default just as text is.
        QTest::newRow("step 0") << "RotatorStep"
                                << "0";
        // NaN compares false with everything, so a range check that only asks whether a value is
        // too small or too large would let it through.
        QTest::newRow("step nan") << "RotatorStep"
                                  << "nan";
        QTest::newRow("park azimuth 360") << "ParkAzimuth"
                                          << "360";
        QTest::newRow("park elevation 91") << "ParkElevation"
                                           << "91";
        QTest::newRow("lowest elevation -11") << "RotatorMinElevation"
                                              << "-11";
        QTest::newRow("Doppler mode 6") << "DopplerMode"
                                        << "6";
        QTest::newRow("Doppler mode -1") << "DopplerMode"
                                         << "-1";
        QTest::newRow("azimuth from -400") << "RotatorMinAzimuth"
                                           << "-400";
        QTest::newRow("azimuth to nan") << "RotatorMaxAzimuth"
                                        << "nan";
        QTest::newRow("highest elevation 91") << "RotatorMaxElevation"
                                              << "91";
        QTest::newRow("offset 200") << "RotatorAzimuthOffset"
                                    << "200";
        QTest::newRow("Doppler step 0.5") << "DopplerStep"
                                          << "0.5";
        QTest::newRow("enabled maybe") << "RotatorEnabled"
                                       << "maybe";
    }

    void settingsOutOfRangeReadAsDefault()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFile::remove(SettingsFilePath());
        {
            // QSettings writes its changes to disk at the latest when it is destroyed, so the
            // block has to end before the loader reads the file.
            QSettings file(SettingsFilePath(), QSettings::IniFormat);
            file.setValue("CONTROL/" + key, value);
        }
        // A default-constructed object supplies the expected values, so this test follows the
        // defaults and settingsDefaults alone pins their numbers.
        const ControlSettings d;
        const ControlSettings r = LoadControlSettings(SettingsFilePath());
        // Fields other than the one damaged are compared too, so one bad value must not disturb
        // its neighbours.
        QCOMPARE(r.RotatorPort, d.RotatorPort);
        QCOMPARE(r.RadioPort, d.RadioPort);
        QCOMPARE(r.RotatorStep, d.RotatorStep);
        QCOMPARE(r.ParkAzimuth, d.ParkAzimuth);
        QCOMPARE(r.ParkElevation, d.ParkElevation);
        QCOMPARE(r.RotatorMinElevation, d.RotatorMinElevation);
        QCOMPARE(r.DopplerMode, d.DopplerMode);
        QCOMPARE(r.DopplerStep, d.DopplerStep);
        QCOMPARE(r.RotatorHost, d.RotatorHost);
        QCOMPARE(r.RadioHost, d.RadioHost);
        QCOMPARE(r.RotatorEnabled, d.RotatorEnabled);
        QCOMPARE(r.RotatorMinAzimuth, d.RotatorMinAzimuth);
        QCOMPARE(r.RotatorMaxAzimuth, d.RotatorMaxAzimuth);
        QCOMPARE(r.RotatorMaxElevation, d.RotatorMaxElevation);
        QCOMPARE(r.RotatorAzimuthOffset, d.RotatorAzimuthOffset);
    }

    // The file holds each mode as the number the dialog lists it at; a file
    // written by an earlier run reads as the same mode, and is written back
    // as the same number.
    void dopplerModeNumbers_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<DopplerCorrection>("mode");
        // These numbers are the file format. Reordering the enum or putting a mode in the middle
        // would silently give existing files another mode, and this table would fail.
        QTest::newRow("0 none") << 0 << DopplerCorrection::None;
        QTest::newRow("1 own echo") << 1 << DopplerCorrection::Echo;
        QTest::newRow("2 DX") << 2 << DopplerCorrection::Dx;
        QTest::newRow("3 Moon") << 3 << DopplerCorrection::Moon;
        QTest::newRow("4 full") << 4 << DopplerCorrection::Full;
        QTest::newRow("5 on DX echo") << 5 << DopplerCorrection::OnDxEcho;
    }

    void dopplerModeNumbers()
    {
        QFETCH(int, stored);
        QFETCH(DopplerCorrection, mode);
        QFile::remove(SettingsFilePath());
        {
            QSettings file(SettingsFilePath(), QSettings::IniFormat);
            file.setValue("CONTROL/DopplerMode", stored);
        }
        QCOMPARE(LoadControlSettings(SettingsFilePath()).DopplerMode, mode);
        // Removing the file makes sure the number read at the end was written by the save and is
        // not the one stored above for the load.
        QFile::remove(SettingsFilePath());
        ControlSettings s;
        s.DopplerMode = mode;
        SaveControlSettings(SettingsFilePath(), s);
        QCOMPARE(QSettings(SettingsFilePath(), QSettings::IniFormat).value("CONTROL/DopplerMode").toInt(), stored);
    }

    // A host or port that cannot be right is kept and refused, never
    // replaced by the defaults (which might reach somebody else's daemon).
    void invalidAddressIsRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("problem");
        QTest::newRow("port 0") << "RotatorPort"
                                << "0"
                                << "rotator port is not a port number";
        // 65535 is the highest port. 65536 would become 0 if it were cut to 16 bits, so it has to
        // be judged before any narrowing.
        QTest::newRow("port 65536") << "RadioPort"
                                    << "65536"
                                    << "radio port is not a port number";
        // Text that is no number must not fall back to 4533 either; the loaded port has to be one
        // that AddressProblem rejects.
        QTest::newRow("port text") << "RotatorPort"
                                   << "rotor"
                                   << "rotator port is not a port number";
        QTest::newRow("host with a space") << "RotatorHost"
                                           << "my host"
                                           << "rotator host \"my host\" is not";
        QTest::newRow("empty host") << "RadioHost"
                                    << ""
                                    << "radio host \"\" is not";
    }

    void invalidAddressIsRefused()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, problem);
        QFile::remove(SettingsFilePath());
        {
            QSettings file(SettingsFilePath(), QSettings::IniFormat);
            file.setValue("CONTROL/" + key, value);
        }
        const ControlSettings r = LoadControlSettings(SettingsFilePath());
        // The two texts are joined, so a row need not say which device it is about; the problem
        // text names it.
        const QString got =
            AddressProblem("rotator", r.RotatorHost, r.RotatorPort) + AddressProblem("radio", r.RadioHost, r.RadioPort);
        QVERIFY2(got.contains(problem), qPrintable(got));
        // The message alone is not enough: at least one of the four address fields must differ
        // from the defaults, which shows that the bad entry was not replaced on loading.
        QVERIFY2(r.RotatorHost != "127.0.0.1" || r.RadioHost != "127.0.0.1" || r.RotatorPort != 4533
                     || r.RadioPort != 4532,
                 "an invalid address read as the default one");
    }

    void rangeProblems_data()
    {
        QTest::addColumn<double>("minAz");
        QTest::addColumn<double>("maxAz");
        QTest::addColumn<double>("minEl");
        QTest::addColumn<double>("maxEl");
        QTest::addColumn<double>("parkEl");
        QTest::addColumn<QString>("problem");  // part of the text, "" for none
        const double nan = std::nan("");
        QTest::newRow("0..360") << 0.0 << 360.0 << 0.0 << 90.0 << 90.0 << "";
        QTest::newRow("-180..180") << -180.0 << 180.0 << 0.0 << 90.0 << 90.0 << "";
        // More than a full turn is allowed, as for a rotator with an overlap: here azimuths 0 to
        // 90 can be reached in two ways.
        QTest::newRow("0..450") << 0.0 << 450.0 << 0.0 << 90.0 << 90.0 << "";
        QTest::newRow("-90..450") << -90.0 << 450.0 << -5.0 << 85.0 << 80.0 << "";
        QTest::newRow("less than a turn") << 0.0 << 350.0 << 0.0 << 90.0 << 90.0 << "at least 360";
        // Swapped limits need no rule of their own: 0 - 360 is -360, less than the 360 a range
        // must span, so the text is the same as for a short range.
        QTest::newRow("from above to") << 360.0 << 0.0 << 0.0 << 90.0 << 90.0 << "at least 360";
        QTest::newRow("equal") << 90.0 << 90.0 << 0.0 << 90.0 << 90.0 << "at least 360";
        // 420 - (-360) is 780 degrees, over the maximum of 720. The row "-90..450" spans 540 and
        // passes.
        QTest::newRow("more than two turns") << -360.0 << 420.0 << 0.0 << 90.0 << 90.0 << "at most 720";
        // A span computed from NaN is NaN too, so the limits have to be checked one by one, and
        // the message is about the limit and not the span.
        QTest::newRow("NaN from") << nan << 360.0 << 0.0 << 90.0 << 90.0 << "must lie within";
        QTest::newRow("NaN to") << 0.0 << nan << 0.0 << 90.0 << 90.0 << "must lie within";
        // The park elevation equals the highest one here, which is allowed, so the swapped lowest
        // and highest limits are the only fault in the row.
        QTest::newRow("lowest above highest") << 0.0 << 360.0 << 60.0 << 50.0 << 50.0 << "lowest elevation";
        QTest::newRow("park above the highest") << 0.0 << 360.0 << 0.0 << 70.0 << 90.0 << "park elevation";
        QTest::newRow("NaN highest") << 0.0 << 360.0 << 0.0 << nan << 90.0 << "highest elevation";
    }

    void rangeProblems()
    {
        QFETCH(double, minAz);
        QFETCH(double, maxAz);
        QFETCH(double, minEl);
        QFETCH(double, maxEl);
        QFETCH(double, parkEl);
        QFETCH(QString, problem);
        ControlSettings s;
        s.RotatorMinAzimuth = minAz;
        s.RotatorMaxAzimuth = maxAz;
        s.RotatorMinElevation = minEl;
        s.RotatorMaxElevation = maxEl;
        s.ParkElevation = parkEl;
        const QString got = RotatorRangeProblem(s);
        if (problem.isEmpty())
            QVERIFY2(got.isEmpty(), qPrintable(got));
        else
            QVERIFY2(got.contains(problem), qPrintable("expected \"" + problem + "\", got \"" + got + "\""));
        // Settings that do not work together send nothing at all.
        RotatorMemory m;
        // 100/30 lies inside each valid range of the table, and with an empty memory it would be a
        // first command. A None can therefore come only from the range problem.
        const SourceEntry e = Entry(100, 30, 0);
        const RotatorCommand c = NextRotatorCommand(m, TargetFromSources(e, e, true, false, 1296, false), s);
        // This checks both directions: settings with a problem give no command, and settings
        // without one do give a command, so a valid range is not refused by mistake.
        QCOMPARE(c.What == RotatorCommand::None, !problem.isEmpty());
    }

    void hosts_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("valid");
        QTest::newRow("loopback") << "127.0.0.1" << true;
        QTest::newRow("name") << "rotor-pi.lan" << true;
        QTest::newRow("IPv6") << "::1" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("space") << "my rotor" << false;
        // Only the bare host is accepted. A scheme in front is refused and not stripped off.
        QTest::newRow("URL") << "http://x" << false;
        // A DNS name has at most 253 characters in text form, so 254 is the first length that is
        // too long, even though each character is allowed.
        QTest::newRow("too long") << QString(254, 'a') << false;
    }

    void hosts()
    {
        QFETCH(QString, host);
        QFETCH(bool, valid);
        QCOMPARE(ValidHost(host), valid);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included at the
// end, after the class definition it refers to.
HALVORIN_TEST_MAIN(TestControlRules)
#include "test_control_rules.moc"
