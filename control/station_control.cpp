// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/station_control.h"

#include <cmath>

#include "control/hamlib_protocol.h"

// Steers the rotator and tunes the radio from the latest target, over two separate HamlibLink
// connections. Update, Configure, a new connection, an acknowledged set and DeferTimer all lead to
// Service, which works out afresh what is due and keeps at most one set per device under way. A
// set is held as in flight until its answer, and then becomes the memory the next decision is
// compared with. Separately, Poll reads both devices back on a timer, and those readings serve
// StatusText. StatusChanged tells listeners to read that text again.
StationControl::StationControl(QObject* parent)
    : QObject(parent)
{
    PollTimer.setInterval(PollIntervalMs);
    DeferTimer.setSingleShot(true);
    // SIGNAL and SLOT are matched as text at run time, so a slot renamed without its entry here
    // still compiles but is no longer called.
    connect(&PollTimer, SIGNAL(timeout()), this, SLOT(Poll()));
    connect(&DeferTimer, SIGNAL(timeout()), this, SLOT(Service()));
    connect(&RotatorLink, SIGNAL(Connected()), this, SLOT(OnRotatorConnected()));
    connect(&RadioLink, SIGNAL(Connected()), this, SLOT(OnRadioConnected()));
    connect(&RotatorLink, SIGNAL(Answered(int,QList<double>)), this, SLOT(OnRotatorAnswer(int,QList<double>)));
    connect(&RadioLink, SIGNAL(Answered(int,QList<double>)), this, SLOT(OnRadioAnswer(int,QList<double>)));
    connect(&RotatorLink, SIGNAL(StateChanged()), this, SLOT(OnLinkState()));
    connect(&RadioLink, SIGNAL(StateChanged()), this, SLOT(OnLinkState()));
}

StationControl::~StationControl()
{
    // The links close their sockets as they go; what they say then must not
    // reach this half-destroyed object.
    RotatorLink.disconnect(this);
    RadioLink.disconnect(this);
}

// Restarts a link only when its host or port changed or it is off, so a new step or park position
// leaves the connection up.
void StationControl::Configure(const ControlSettings& settings)
{
    const ControlSettings old = Current;
    Current = settings;
    const bool rotatorMoved = old.RotatorHost != settings.RotatorHost || old.RotatorPort != settings.RotatorPort;
    if (!settings.RotatorEnabled) {
        RotatorLink.Stop();
        RotatorKnown = false;
    } else if (rotatorMoved || RotatorLink.CurrentState() == HamlibLink::Off) {
        RotatorKnown = false;
        RotatorLink.Start(settings.RotatorHost, static_cast<quint16>(settings.RotatorPort));
    }
    const bool radioMoved = old.RadioHost != settings.RadioHost || old.RadioPort != settings.RadioPort;
    if (!settings.RadioEnabled) {
        RadioLink.Stop();
        RadioKnown = false;
    } else if (radioMoved || RadioLink.CurrentState() == HamlibLink::Off) {
        RadioKnown = false;
        RadioLink.Start(settings.RadioHost, static_cast<quint16>(settings.RadioPort));
    }
    if (settings.RotatorEnabled || settings.RadioEnabled)
        PollTimer.start();
    else
        PollTimer.stop();
    // New steps, limits or modes apply to the next command, not to a memory
    // of one made under the old settings.
    RotatorAcked = RotatorMemory();
    RadioHasLast = false;
    Service();
    emit StatusChanged();
}

void StationControl::Update(const ControlTarget& target)
{
    // A first target that is already real does not count as a change; the settling wait applies
    // only to a return from simulated time.
    const bool wasSimulated = HaveTarget && Target.Simulated;
    if (wasSimulated && !target.Simulated)
        RealSince.start();
    Target = target;
    HaveTarget = true;
    Service();
    if (wasSimulated != target.Simulated)
        emit StatusChanged();
}

int StationControl::WaitMs(const QElapsedTimer& lastSent) const
{
    // A timer that was never started is invalid, so the first command goes out without a wait.
    if (!lastSent.isValid())
        return 0;
    const qint64 elapsed = lastSent.elapsed();
    return elapsed >= CommandIntervalMs ? 0 : static_cast<int>(CommandIntervalMs - elapsed);
}

void StationControl::Service()
{
    if (!HaveTarget || Target.Simulated)
        return;
    // RealSince is valid only during the settling wait. The time left is handed to DeferTimer,
    // which calls Service again, so sending begins even if no new target arrives.
    if (RealSince.isValid()) {
        const qint64 settled = RealSince.elapsed();
        if (settled < SettleMs) {
            DeferTimer.start(static_cast<int>(SettleMs - settled));
            return;
        }
        RealSince.invalidate();
    }
    ServiceRotator();
    ServiceRadio();
}

void StationControl::ServiceRotator()
{
    // Waits for an earlier set to be answered, since RotatorInFlight holds one command and the
    // answer does not say which command it belongs to. That answer calls Service again, which
    // decides from the newest target, so targets passed over meanwhile are not sent.
    if (!Current.RotatorEnabled || !Current.Tracking || RotatorLink.CurrentState() != HamlibLink::Ready
        || RotatorLink.Pending(SetKind))
        return;
    const RotatorCommand command = NextRotatorCommand(RotatorAcked, Target, Current);
    if (command.What == RotatorCommand::None)
        return;
    if (const int wait = WaitMs(RotatorSent)) {
        // Rotator and radio share DeferTimer, so it is only brought forward here. When it fires
        // early for one device, the other finds its own wait unfinished and arms it again.
        if (!DeferTimer.isActive() || DeferTimer.remainingTime() > wait)
            DeferTimer.start(wait);
        return;
    }
    RotatorInFlight = command;
    // Timed from sending, not from the answer, so a slow daemon does not stretch the interval.
    RotatorSent.start();
    RotatorLink.Send(SetKind, SetPositionCommand(command.Azimuth, command.Elevation), 0);
}

void StationControl::ServiceRadio()
{
    // Tracking is not tested here: it governs the rotator, while DopplerMode decides whether the
    // radio is tuned.
    if (!Current.RadioEnabled || RadioLink.CurrentState() != HamlibLink::Ready || RadioLink.Pending(SetKind))
        return;
    long long hz = 0;
    if (!CorrectedFrequencyHz(Current.DopplerMode, Target, &hz))
        return;
    if (!RetuneDue(RadioHasLast, RadioLastHz, hz, Current.DopplerStep))
        return;
    if (const int wait = WaitMs(RadioSent)) {
        if (!DeferTimer.isActive() || DeferTimer.remainingTime() > wait)
            DeferTimer.start(wait);
        return;
    }
    RadioInFlightHz = hz;
    RadioSent.start();
    RadioLink.Send(SetKind, SetFrequencyCommand(hz), 0);
}

// Does not look at Target, so readings go on in simulated time. Send refuses unless the link is
// Ready, and the Pending test avoids asking again before the last answer.
void StationControl::Poll()
{
    if (Current.RotatorEnabled && !RotatorLink.Pending(GetKind))
        RotatorLink.Send(GetKind, GetPositionCommand(), 2);
    if (Current.RadioEnabled && !RadioLink.Pending(GetKind))
        RadioLink.Send(GetKind, GetFrequencyCommand(), 1);
}

void StationControl::OnRotatorConnected()
{
    // A restarted daemon knows nothing of what was sent before.
    RotatorAcked = RotatorMemory();
    // Queued before Service runs, so the read goes out first and a set waits behind it.
    RotatorLink.Send(GetKind, GetPositionCommand(), 2);
    Service();
}

void StationControl::OnRadioConnected()
{
    RadioHasLast = false;
    RadioLink.Send(GetKind, GetFrequencyCommand(), 1);
    Service();
}

void StationControl::OnRotatorAnswer(int kind, const QList<double>& values)
{
    // Comes only after a success status; a refused set makes the link fail instead, so it never
    // enters the memory.
    if (kind == SetKind) {
        RotatorAcked.HasCommand = true;
        // The commanded angles are kept, not the measured ones, so a rotator still turning towards
        // its target is not sent the same command again.
        RotatorAcked.Azimuth = RotatorInFlight.Azimuth;
        RotatorAcked.Elevation = RotatorInFlight.Elevation;
        RotatorAcked.Parked = RotatorInFlight.What == RotatorCommand::Park;
        Service();
    } else if (values.size() == 2) {
        RotatorKnown = true;
        ReadAzimuth = values[0];
        ReadElevation = values[1];
    }
    emit StatusChanged();
}

void StationControl::OnRadioAnswer(int kind, const QList<double>& values)
{
    if (kind == SetKind) {
        RadioHasLast = true;
        // Later targets are compared with the frequency sent, not the one read back, so a radio
        // that rounds to its own step does not cause a retune each time.
        RadioLastHz = RadioInFlightHz;
        // The status shows what the radio took, not what it was told.
        RadioLink.Send(GetKind, GetFrequencyCommand(), 1);
        Service();
    } else if (values.size() == 1) {
        RadioKnown = true;
        ReadFrequency = std::llround(values[0]);
    }
    emit StatusChanged();
}

void StationControl::OnLinkState()
{
    emit StatusChanged();
}

namespace {

QString LinkText(const char* name, const HamlibLink& link)
{
    const QString where = QStringLiteral("%1:%2").arg(link.Host()).arg(link.Port());
    switch (link.CurrentState()) {
    case HamlibLink::Connecting:
        return QStringLiteral("%1 connecting to %2").arg(QLatin1String(name), where);
    case HamlibLink::Retrying:
        // This is the full length of the wait in seconds, not the time left: 4000 ms shows as 4.
        return QStringLiteral("%1 %2: %3, retry in %4 s")
            .arg(QLatin1String(name), where, link.Problem())
            .arg(link.RetryDelayMs() / 1000);
    default:
        return QStringLiteral("%1 connected").arg(QLatin1String(name));
    }
}

}  // namespace

// Builds one part for each enabled device: its last reading when the link is Ready and a reading
// has come, otherwise the state of the link.
QString StationControl::StatusText() const
{
    QStringList parts;
    if (HaveTarget && Target.Simulated && (Current.RotatorEnabled || Current.RadioEnabled))
        parts << QStringLiteral("Simulated time: nothing sent");
    if (Current.RotatorEnabled) {
        QString text;
        if (RotatorLink.CurrentState() == HamlibLink::Ready && RotatorKnown)
            text = QStringLiteral("Rotator az %1 el %2").arg(ReadAzimuth, 0, 'f', 1).arg(ReadElevation, 0, 'f', 1);
        else
            text = LinkText("Rotator", RotatorLink);
        // The first match wins, so with Tracking off a parked rotator shows as not tracking.
        // Parked comes from the last acknowledged command, not from the angles read.
        if (RotatorLink.CurrentState() == HamlibLink::Ready)
            text += !Current.Tracking                      ? QStringLiteral(", not tracking")
                  : HaveTarget && !Target.PointingValid    ? QStringLiteral(", no source position")
                  : RotatorAcked.Parked                    ? QStringLiteral(", parked")
                                                           : QStringLiteral(", tracking");
        parts << text;
    }
    if (Current.RadioEnabled) {
        QString text;
        // Six decimals of a MHz reach down to 1 Hz, so 144120000 shows as 144.120000.
        if (RadioLink.CurrentState() == HamlibLink::Ready && RadioKnown)
            text = QStringLiteral("Radio %1 MHz").arg(static_cast<double>(ReadFrequency) / 1e6, 0, 'f', 6);
        else
            text = LinkText("Radio", RadioLink);
        if (RadioLink.CurrentState() == HamlibLink::Ready) {
            // The value is not used; the call only tells whether the mode has a usable figure, by
            // the same rule ServiceRadio follows.
            long long hz = 0;
            if (Current.DopplerMode == DopplerNone)
                text += QStringLiteral(", no Doppler correction");
            else if (HaveTarget && !CorrectedFrequencyHz(Current.DopplerMode, Target, &hz))
                text += Current.DopplerMode == DopplerDx ? QStringLiteral(", no mutual Doppler")
                                                         : QStringLiteral(", no echo Doppler");
            else
                text += Current.DopplerMode == DopplerDx ? QStringLiteral(", DX Doppler")
                                                         : QStringLiteral(", echo Doppler");
        }
        parts << text;
    }
    return parts.join(QStringLiteral(" | "));
}
