// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/hamlib_link.h"

#include <QTcpSocket>

#include "control/control_rules.h"
#include "control/hamlib_protocol.h"

// Runs a line-based exchange with a daemon over one socket, one request in flight at a time. Start
// connects, Send queues, SendNext writes the front request, and OnReadyRead matches the incoming
// lines to it and emits Answered or Refused. A fault seen by the socket, a timer or the parser
// ends in Fail, which drops the queue and starts RetryTimer to reconnect. Waiting means that the
// front of Queue is written and its answer is due, so Send and Drop leave that entry alone.
HamlibLink::HamlibLink(QObject* parent)
    : QObject(parent)
{
    AnswerTimer.setSingleShot(true);
    RetryTimer.setSingleShot(true);
    GapTimer.setSingleShot(true);
    connect(&GapTimer, &QTimer::timeout, this, &HamlibLink::SendNext);
    connect(&AnswerTimer, SIGNAL(timeout()), this, SLOT(OnAnswerTimeout()));
    connect(&RetryTimer, SIGNAL(timeout()), this, SLOT(OnRetry()));
}

HamlibLink::~HamlibLink()
{
    Stop();
}

void HamlibLink::Start(const QString& host, quint16 port)
{
    Stop();
    HostName = host;
    PortNumber = port;
    Failures = 0;
    RetryDelay = 0;
    LastProblem.clear();
    Connect();
}

void HamlibLink::Stop()
{
    AnswerTimer.stop();
    RetryTimer.stop();
    GapTimer.stop();
    LastReply.clear();
    EchoAt = 0;
    if (Socket) {
        // Its signals must not reach a link that is already past the fault.
        Socket->disconnect(this);
        Socket->abort();
        Socket->deleteLater();
        Socket = nullptr;
    }
    Queue.clear();
    Lines.clear();
    Partial.clear();
    Waiting = false;
    SetState(Off);
}

void HamlibLink::Connect()
{
    // The pointer is overwritten, not freed, so it must be null by now: Start calls Stop first,
    // and Fail clears it before OnRetry runs.
    Socket = new QTcpSocket(this);
    connect(Socket, SIGNAL(connected()), this, SLOT(OnConnected()));
    connect(Socket, SIGNAL(readyRead()), this, SLOT(OnReadyRead()));
    connect(Socket, SIGNAL(disconnected()), this, SLOT(OnClosed()));
    connect(Socket, SIGNAL(errorOccurred(QAbstractSocket::SocketError)), this, SLOT(OnClosed()));
    SetState(Connecting);
    // The answer timeout also bounds the connection: a host that drops the
    // packets would otherwise leave it hanging for minutes.
    AnswerTimer.start(AnswerTimeoutMs);
    Socket->connectToHost(HostName, PortNumber);
}

bool HamlibLink::Send(int kind, const QByteArray& command, int expectedValues, bool mayRefuse)
{
    if (LinkState != Ready)
        return false;
    // A queued request of the same kind is replaced in its place, so only the newest goes out.
    // Index 0 is skipped while Waiting: its bytes are sent, and its reply is parsed with its own
    // ExpectedValues.
    for (size_t i = Waiting ? 1 : 0; i < Queue.size(); ++i) {
        if (Queue[i].Kind == kind) {
            Queue[i] = Request{kind, command, expectedValues, mayRefuse};
            return true;
        }
    }
    Queue.push_back(Request{kind, command, expectedValues, mayRefuse});
    SendNext();
    return true;
}

void HamlibLink::Drop(int kind)
{
    for (size_t i = Waiting ? 1 : 0; i < Queue.size();) {
        if (Queue[i].Kind == kind)
            Queue.erase(Queue.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// Accepts a line that repeats the last reply, in order and each line once. After a reply of
// "145.0" and "30.0" the same two lines pass again; a third does not, as EchoAt has reached the
// end.
bool HamlibLink::IsEcho(const QByteArray& line)
{
    if (EchoAt >= LastReply.size() || line.trimmed() != LastReply[EchoAt])
        return false;
    ++EchoAt;
    return true;
}

bool HamlibLink::Pending(int kind) const
{
    for (const Request& r : Queue)
        if (r.Kind == kind)
            return true;
    return false;
}

void HamlibLink::SendNext()
{
    if (Waiting || Queue.empty() || LinkState != Ready || GapTimer.isActive())
        return;
    Waiting = true;
    LastReply.clear();
    EchoAt = 0;
    Lines.clear();
    Socket->write(Queue.front().Command);
    AnswerTimer.start(AnswerTimeoutMs);
}

void HamlibLink::OnConnected()
{
    AnswerTimer.stop();
    // Ready must be set before Connected is emitted, since Send refuses in every other state and a
    // slot may send at once.
    SetState(Ready);
    emit Connected();
    SendNext();
}

void HamlibLink::OnReadyRead()
{
    if (!Socket)
        return;
    Partial += Socket->readAll();
    for (;;) {
        const int newline = Partial.indexOf('\n');
        if (newline < 0) {
            if (Partial.size() > LongestReplyLineBytes)
                Fail(QStringLiteral("garbage (line too long)"));
            return;
        }
        QByteArray line = Partial.left(newline);
        Partial.remove(0, newline + 1);
        if (!Waiting) {
            if (IsEcho(line))
                continue;
            Fail(QStringLiteral("garbage \"%1\"").arg(QString::fromLatin1(line.trimmed().left(40))));
            return;
        }
        Lines.push_back(line);
        const Request request = Queue.front();
        const HamlibReply reply = ParseReply(Lines, request.ExpectedValues);
        if (reply.Result == HamlibReply::Incomplete)
            continue;
        const bool refused = reply.Result == HamlibReply::Refused && request.MayRefuse;
        if (reply.Result != HamlibReply::Done && !refused) {
            Fail(ReplyProblem(reply));
            return;
        }
        AnswerTimer.stop();
        // The request leaves the queue before the signals below, so a slot that calls Send or Drop
        // does not meet an answered one.
        Queue.pop_front();
        Waiting = false;
        for (const QByteArray& l : Lines)
            LastReply.push_back(l.trimmed());
        EchoAt = 0;
        Lines.clear();
        // The gap gives a repeated reply time to arrive while Waiting is false, where IsEcho can
        // drop it; after the next write it would be read as that request's answer.
        GapTimer.start(ReplyGapMs);
        // Reset by an answer, not by a connection: a daemon that accepts and then closes still
        // gets the longer waits.
        Failures = 0;
        const bool hadProblem = !LastProblem.isEmpty();
        LastProblem.clear();
        if (refused) {
            emit Refused(request.Kind, reply.Code);
        } else {
            QList<double> values(reply.Values.begin(), reply.Values.end());
            emit Answered(request.Kind, values);
        }
        if (hadProblem)
            emit StateChanged();
        // A slot above may have stopped or restarted the link.
        if (!Socket || LinkState != Ready)
            return;
        SendNext();
    }
}

void HamlibLink::OnClosed()
{
    if (!Socket || LinkState == Retrying || LinkState == Off)
        return;
    QString problem;
    if (LinkState == Connecting)
        problem = Socket->errorString();
    else if (!Partial.isEmpty())
        problem = QStringLiteral("connection closed mid-line");
    else
        problem = QStringLiteral("connection closed");
    Fail(problem);
}

void HamlibLink::OnAnswerTimeout()
{
    if (LinkState == Connecting) {
        Fail(QStringLiteral("no connection in %1 s").arg(AnswerTimeoutMs / 1000));
    } else if (Waiting) {
        Fail(QStringLiteral("no answer in %1 s").arg(AnswerTimeoutMs / 1000));
    }
}

void HamlibLink::Fail(const QString& problem)
{
    if (LinkState == Retrying || LinkState == Off)
        return;
    AnswerTimer.stop();
    if (Socket) {
        // Disconnected first, because abort can emit disconnected and come back through OnClosed.
        // deleteLater is needed as this may run inside one of the socket's own signals.
        Socket->disconnect(this);
        Socket->abort();
        Socket->deleteLater();
        Socket = nullptr;
    }
    Queue.clear();
    Lines.clear();
    Partial.clear();
    Waiting = false;
    GapTimer.stop();
    LastReply.clear();
    LastProblem = problem;
    ++Failures;
    RetryDelay = BackoffDelayMs(Failures);
    RetryTimer.start(RetryDelay);
    // Comes last so that a slot sees the new problem and delay, and a Stop called from it also
    // stops RetryTimer.
    SetState(Retrying);
}

void HamlibLink::OnRetry()
{
    Connect();
}

void HamlibLink::SetState(State state)
{
    if (state == LinkState)
        return;
    LinkState = state;
    emit StateChanged();
}
