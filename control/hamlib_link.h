// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One connection to a Hamlib daemon (rotctld or rigctld): commands go out one
// at a time, each answer is awaited for at most AnswerTimeoutMs, and any fault
// (refused connection, closed connection, no answer, an RPRT error, a line
// that does not parse) drops the connection and retries after a growing
// wait. A daemon that sends each reply twice is read as sending it once: a
// copy of the last reply arriving before the next command goes out is
// dropped, and the next command waits a moment for such a copy. Everything runs on the event loop of the thread that
// owns the link; no call waits on the network.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <vector>

class QTcpSocket;

class HamlibLink : public QObject {
    Q_OBJECT

public:
    static constexpr int AnswerTimeoutMs = 2000;
    // After an answer, the next command waits this long for a doubled reply.
    static constexpr int ReplyGapMs = 15;

    enum State {
        Off,  // not started
        Connecting,  // connection under way
        Ready,  // connected; commands go out
        Retrying  // after a fault, waiting to reconnect
    };

    explicit HamlibLink(QObject* parent = nullptr);
    ~HamlibLink() override;

    // Connects to host:port, dropping any earlier connection; the fault count
    // starts afresh.
    void Start(const QString& host, quint16 port);
    void Stop();

    // Queues a command line for a reply of expectedValues numbers (0: a set
    // command). A queued command of the same kind that has not gone out yet is
    // replaced, so a stalled daemon never piles up work. False when not Ready.
    // mayRefuse: an "RPRT n" error is the answer (Refused), not a fault of the
    // link; for a command the device may not support.
    bool Send(int kind, const QByteArray& command, int expectedValues, bool mayRefuse = false);
    // Takes back the commands of this kind that have not gone out yet.
    void Drop(int kind);
    // A command of this kind is queued or awaiting its answer.
    bool Pending(int kind) const;

    State CurrentState() const { return LinkState; }
    QString Host() const { return HostName; }
    quint16 Port() const { return PortNumber; }
    // The last fault, kept until a command is answered again.
    QString Problem() const { return LastProblem; }
    // The wait of the retry under way (or the last one), ms.
    int RetryDelayMs() const { return RetryDelay; }

signals:
    void Connected();
    void Answered(int kind, const QList<double>& values);
    void Refused(int kind, int code);
    void StateChanged();

private slots:
    void OnConnected();
    void OnReadyRead();
    void OnClosed();
    void OnAnswerTimeout();
    void OnRetry();

private:
    struct Request {
        int Kind;
        QByteArray Command;
        int ExpectedValues;
        bool MayRefuse;
    };

    void Connect();
    void Fail(const QString& problem);
    void SendNext();
    // A line that came with no command waiting: a copy of the last reply.
    bool IsEcho(const QByteArray& line);
    void SetState(State state);

    QTcpSocket* Socket = nullptr;
    QTimer AnswerTimer;
    QTimer RetryTimer;
    QString HostName;
    quint16 PortNumber = 0;
    State LinkState = Off;
    QString LastProblem;
    int Failures = 0;
    int RetryDelay = 0;
    QByteArray Partial;  // bytes after the last newline
    std::vector<QByteArray> Lines;  // complete lines of the reply under way
    std::deque<Request> Queue;
    bool Waiting = false;  // Queue.front() went out
    std::vector<QByteArray> LastReply;  // trimmed lines of the last complete reply
    size_t EchoAt = 0;  // lines of its copy seen so far
    QTimer GapTimer;
};
