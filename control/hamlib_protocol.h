// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Hamlib's network daemon protocol (rotctld, rigctld), default reply form:
// a set command answers one line "RPRT n" (0 is success, negative a Hamlib
// error); a get command answers its values one per line, or "RPRT n" alone
// when it fails. Everything that knows these texts is here.

#include <QByteArray>
#include <QString>
#include <vector>

// Command lines, each ending in a newline. Angles in degrees with two
// decimals (the resolution the dummy and most controllers report);
// frequencies in whole Hz.
QByteArray SetPositionCommand(double azimuthDeg, double elevationDeg);
QByteArray GetPositionCommand();
QByteArray SetFrequencyCommand(long long frequencyHz);
QByteArray GetFrequencyCommand();
// Split on, transmitting on VFO B; the transmit (split) frequency set and
// read; the transmit state (PTT) read; the rotator stopped.
QByteArray SetSplitOnCommand();
QByteArray SetSplitFrequencyCommand(long long frequencyHz);
QByteArray GetSplitFrequencyCommand();
QByteArray GetPttCommand();
QByteArray StopRotatorCommand();

// A line longer than this without a newline is not a daemon speaking the
// protocol; the reader gives up on it instead of buffering it without end.
constexpr int LongestReplyLineBytes = 256;

struct HamlibReply {
    enum Outcome {
        Incomplete,  // more lines are needed
        Done,  // "RPRT 0" for a set command, or all values of a get
        Refused,  // "RPRT n" with n != 0; Code holds n
        Garbage  // a line that is neither; Text holds it
    };
    Outcome Result = Incomplete;
    int Code = 0;
    std::vector<double> Values;
    QString Text;
};

// Judges the reply lines received so far (newlines removed) for a command
// that answers `expectedValues` numbers (0 for a set command, which answers
// only "RPRT n"). Lines are trimmed of spaces and carriage returns. Values
// must be finite decimal numbers.
HamlibReply ParseReply(const std::vector<QByteArray>& lines, int expectedValues);

// What the status shows for a reply that failed: "RPRT -1", "garbage "...".
QString ReplyProblem(const HamlibReply& reply);
