// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/hamlib_protocol.h"

#include <cmath>
#include <cstdio>

namespace {

// The C locale's decimal point whatever the user's locale: the daemons read
// numbers with strtod in their own C locale.
QByteArray Format(const char* format, double a, double b)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    QByteArray text(buffer);
    // The format passed in holds no comma of its own, so a comma found here is the locale's
    // decimal point: "P 123,45 10,00" becomes "P 123.45 10.00".
    text.replace(',', '.');
    return text;
}

bool ParseNumber(const QByteArray& line, double* value)
{
    bool ok = false;
    const double v = line.toDouble(&ok);  // QByteArray::toDouble is locale-free
    // A conversion can succeed and still yield an infinity or a NaN, so both tests are needed. On
    // failure *value keeps what the caller put there.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

// "RPRT n" with an integer n; false for anything else.
bool ParseStatus(const QByteArray& line, int* code)
{
    // The blank is part of the match: "RPRT" alone or "RPRT0" is no status, and ParseReply then
    // judges the line as a number, which fails.
    if (!line.startsWith("RPRT "))
        return false;
    bool ok = false;
    const int n = line.mid(5).trimmed().toInt(&ok);
    if (!ok)
        return false;
    *code = n;
    return true;
}

}  // namespace

QByteArray SetPositionCommand(double azimuthDeg, double elevationDeg)
{
    return Format("P %.2f %.2f\n", azimuthDeg, elevationDeg);
}

QByteArray GetPositionCommand()
{
    return "p\n";
}

QByteArray SetFrequencyCommand(long long frequencyHz)
{
    return "F " + QByteArray::number(frequencyHz) + "\n";
}

QByteArray GetFrequencyCommand()
{
    return "f\n";
}

QByteArray SetSplitOnCommand()
{
    return "S 1 VFOB\n";
}

QByteArray SetSplitFrequencyCommand(long long frequencyHz)
{
    return "I " + QByteArray::number(frequencyHz) + "\n";
}

QByteArray GetSplitFrequencyCommand()
{
    return "i\n";
}

QByteArray GetPttCommand()
{
    return "t\n";
}

QByteArray StopRotatorCommand()
{
    return "S\n";
}

HamlibReply ParseReply(const std::vector<QByteArray>& lines, int expectedValues)
{
    HamlibReply reply;
    for (const QByteArray& raw : lines) {
        const QByteArray line = raw.trimmed();
        int code = 0;
        // A status counts only before the first value. After one, "RPRT -1" goes on to
        // ParseNumber, fails there and turns the whole reply into garbage.
        if (reply.Values.empty() && ParseStatus(line, &code)) {
            reply.Code = code;
            reply.Result = code == 0 && expectedValues == 0 ? HamlibReply::Done
                : code == 0                                 ? HamlibReply::Garbage
                                                            : HamlibReply::Refused;
            // "RPRT 0" where values were due is no answer to the question.
            if (reply.Result == HamlibReply::Garbage)
                reply.Text = QString::fromLatin1(line);
            return reply;
        }
        double value = 0;
        // For a set command even a well-formed number is garbage, since only a status can answer
        // it.
        if (expectedValues == 0 || !ParseNumber(line, &value)) {
            reply.Result = HamlibReply::Garbage;
            reply.Text = QString::fromLatin1(line.left(40));
            return reply;
        }
        reply.Values.push_back(value);
        // Judging ends with the last value due: with two expected, "123.0" leaves the reply open
        // and "45.0" completes it. Lines after that are not looked at.
        if (static_cast<int>(reply.Values.size()) == expectedValues) {
            reply.Result = HamlibReply::Done;
            return reply;
        }
    }
    // The lines ran out first, for example with one of a position's two numbers or with no line at
    // all, so Result is still Incomplete. Nothing is remembered between calls; the next one judges
    // the longer list from its first line.
    return reply;
}

QString ReplyProblem(const HamlibReply& reply)
{
    switch (reply.Result) {
    case HamlibReply::Refused: return QStringLiteral("RPRT %1").arg(reply.Code);
    case HamlibReply::Garbage: return QStringLiteral("garbage \"%1\"").arg(reply.Text);
    default: return QString();
    }
}
