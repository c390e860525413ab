// SPDX-License-Identifier: GPL-3.0-or-later
#include "control/station_control.h"

#include <cmath>

#include "control/control_track.h"
#include "control/hamlib_protocol.h"

namespace {

// What the status may print of a figure a daemon sent: beyond these it is a
// fault of the daemon, not a position or a frequency.
constexpr double SaneScaleAzimuthDeg = 1080.0;
constexpr double SaneElevationDeg = 180.0;
constexpr double SaneFrequencyHz = 1e12;
// A read-back further than this from what was sent is not a turn of the
// dial (a band change, a fault): it is not kept as the operator's tuning.
constexpr double LargestTuningHz = 1e6;

// Zero passes, negative and non-finite values do not. The upper bound also keeps the later
// rounding to long long within its range.
bool SaneFrequency(double hz)
{
    return std::isfinite(hz) && hz >= 0 && hz <= SaneFrequencyHz;
}

QString MHzText(double hz)
{
    return SaneFrequency(hz) ? QString::number(hz / 1e6, 'f', 6) : QStringLiteral("(out of range)");
}

}  // namespace

StationControl::StationControl(QObject* parent)
    : QObject(parent)
{
    // Only the intervals are set here. PollTimer runs while Configure finds a link that is not
    // Off, PttTimer only once the radio has answered a transmit state query during the probe, and
    // DeferTimer whenever Service has to come back later.
    PollTimer.setInterval(PollIntervalMs);
    PttTimer.setInterval(PttPollIntervalMs);
    DeferTimer.setSingleShot(true);
    connect(&PollTimer, &QTimer::timeout, this, &StationControl::Poll);
    connect(&PttTimer, &QTimer::timeout, this, &StationControl::PollPtt);
    connect(&DeferTimer, &QTimer::timeout, this, &StationControl::Service);
    connect(&RotatorLink, &HamlibLink::Connected, this, &StationControl::OnRotatorConnected);
    connect(&RadioLink, &HamlibLink::Connected, this, &StationControl::OnRadioConnected);
    connect(&RotatorLink, &HamlibLink::Answered, this, &StationControl::OnRotatorAnswer);
    connect(&RadioLink, &HamlibLink::Answered, this, &StationControl::OnRadioAnswer);
    connect(&RadioLink, &HamlibLink::Refused, this, &StationControl::OnRadioRefused);
    connect(&RotatorLink, &HamlibLink::Refused, this, &StationControl::OnRotatorRefused);
    connect(&RotatorLink, &HamlibLink::StateChanged, this, &StationControl::OnLinkState);
    connect(&RadioLink, &HamlibLink::StateChanged, this, &StationControl::OnLinkState);
}

StationControl::~StationControl()
{
    // The links close their sockets as they go; what they say then must not
    // reach this half-destroyed object.
    RotatorLink.disconnect(this);
    RadioLink.disconnect(this);
}

// Stores the settings, then starts, restarts or stops each link as they require, and lets Service
// send what the new settings call for. What was remembered about a device is dropped along with
// its connection.
void StationControl::Configure(const ControlSettings& settings)
{
    const ControlSettings old = Current;
    Current = settings;
    RotatorAddressProblem = AddressProblem("rotator", settings.RotatorHost, settings.RotatorPort);
    RadioAddressProblem = AddressProblem("radio", settings.RadioHost, settings.RadioPort);

    // A link whose address did not change keeps running, so editing a step or a mode does not
    // reconnect. The test for Off further down covers a device that is switched on again at the
    // same address.
    const bool rotatorMoved = old.RotatorHost != settings.RotatorHost || old.RotatorPort != settings.RotatorPort;
    if (!settings.RotatorEnabled || !RotatorAddressProblem.isEmpty()) {
        RotatorLink.Stop();
        RotatorKnown = false;
        RotatorAcked = RotatorMemory();
    } else if (rotatorMoved || RotatorLink.CurrentState() == HamlibLink::Off) {
        RotatorKnown = false;
        RotatorAcked = RotatorMemory();
        RotatorLink.Start(settings.RotatorHost, static_cast<quint16>(settings.RotatorPort));
    }
    const bool radioMoved = old.RadioHost != settings.RadioHost || old.RadioPort != settings.RadioPort;
    if (!settings.RadioEnabled || !RadioAddressProblem.isEmpty()) {
        RadioLink.Stop();
        RadioKnown = TxKnown = false;
        CurrentPath = PathUnknown;
    } else if (radioMoved || RadioLink.CurrentState() == HamlibLink::Off) {
        RadioKnown = TxKnown = false;
        CurrentPath = PathUnknown;
        RadioLink.Start(settings.RadioHost, static_cast<quint16>(settings.RadioPort));
    }
    // One timer polls both devices, so it runs as long as either link is in use.
    if (RotatorLink.CurrentState() != HamlibLink::Off || RadioLink.CurrentState() != HamlibLink::Off)
        PollTimer.start();
    else
        PollTimer.stop();

    // New steps, limits or modes apply to the next command. A new range or
    // offset makes the last command's scale value meaningless: the next one
    // chooses its wrap afresh, from where the rotator was read standing.
    const bool rangeMoved = old.RotatorMinAzimuth != settings.RotatorMinAzimuth
        || old.RotatorMaxAzimuth != settings.RotatorMaxAzimuth
        || old.RotatorAzimuthOffset != settings.RotatorAzimuthOffset;
    if (rangeMoved) {
        const RotatorMemory read = RotatorAcked;
        RotatorAcked = RotatorMemory();
        // New stops leave the last reading usable. A new offset discards it until the next
        // position answer sets ReadKnown again.
        RotatorAcked.ReadKnown = read.ReadKnown && !(old.RotatorAzimuthOffset != settings.RotatorAzimuthOffset);
        RotatorAcked.ReadAzimuth = read.ReadAzimuth;
    } else if (RotatorAcked.HasCommand) {
        // The scale is the same, so the last command is kept and only marked; the next
        // acknowledged command clears the mark.
        RotatorAcked.Stale = true;
    }
    RotatorNote.clear();
    // Until a frequency has been acknowledged again, no reading is taken for a turn of the dial,
    // because that comparison needs RxHasLast.
    RxHasLast = TxHasLast = false;
    // ProbeRadio does nothing while correction is off, so a radio that connected in that time has
    // not been asked yet what it supports.
    if (old.DopplerMode == DopplerCorrection::None && settings.DopplerMode != DopplerCorrection::None)
        ProbeRadio();
    Service();
    emit StatusChanged();
}

bool StationControl::Blocked() const
{
    // Before the first Update there is no target, and nothing may be sent then either.
    return !HaveTarget || Target.Simulated || Target.Held;
}

void StationControl::Update(const ControlTarget& target)
{
    // False for the very first target, so a real one is served at once. Only a change from
    // simulated or held to real starts the settling time that Service waits out.
    const bool wasBlocked = HaveTarget && (Target.Simulated || Target.Held);
    const bool said = HaveTarget && (Target.Simulated != target.Simulated || Target.Held != target.Held);
    if (wasBlocked && !target.Simulated && !target.Held)
        RealSince.start();
    Target = target;
    HaveTarget = true;
    // An exact comparison works because OffsetBaseMHz is a copy of an earlier target's
    // FrequencyMHz. With no tuning in force there is nothing to drop.
    if (OffsetHz != 0 && OffsetBaseMHz != target.FrequencyMHz) {
        // A new band or sked frequency: the tuning made on the old one is not wanted.
        OffsetHz = 0;
        emit StatusChanged();
    }
    Service();
    if (said)
        emit StatusChanged();
}

void StationControl::Resettle()
{
    // Service sends nothing to either device until SettleMs have passed from here; a repeated call
    // starts the wait again.
    RealSince.start();
}

// What is left of CommandIntervalMs since the last command: 300 ms after it, the interval less
// 300. A timer that was never started means nothing has been sent yet, so there is no wait.
int StationControl::WaitMs(const QElapsedTimer& lastSent) const
{
    if (!lastSent.isValid())
        return 0;
    const qint64 elapsed = lastSent.elapsed();
    return elapsed >= CommandIntervalMs ? 0 : static_cast<int>(CommandIntervalMs - elapsed);
}

void StationControl::Defer(int ms)
{
    // One timer serves the settling time and both devices, so the earliest wish wins: with 400 ms
    // left, a request for 900 changes nothing. Service then runs after 400 ms, finds the other
    // wait unfinished and defers again for the rest.
    if (!DeferTimer.isActive() || DeferTimer.remainingTime() > ms)
        DeferTimer.start(ms);
}

// The one place that decides whether anything is sent for the target. It works from the current
// state alone and can be called at any time; new targets, settings, answers and the deferral timer
// all come here.
void StationControl::Service()
{
    if (Blocked())
        return;
    if (RealSince.isValid()) {
        const qint64 settled = RealSince.elapsed();
        if (settled < SettleMs) {
            Defer(static_cast<int>(SettleMs - settled));
            return;
        }
        // Settling is over; clearing the clock keeps later calls from testing it again.
        RealSince.invalidate();
    }
    ServiceRotator();
    ServiceRadio();
}

void StationControl::ServiceRotator()
{
    // One move at a time: RotatorInFlight holds a single command, and its answer would otherwise
    // be credited to the wrong one. That answer calls Service again, so a target that moved on
    // meanwhile is not lost.
    if (!Current.RotatorEnabled || !Current.Tracking || RotatorLink.CurrentState() != HamlibLink::Ready
        || RotatorLink.Pending(SetKind))
        return;
    // The foreseen track is wanted only where a pass begins; it is kept for
    // a minute, so a command held back by the rate limit does not ask again.
    if (PassPlanDue(RotatorAcked) && Target.PointingValid && Target.Elevation >= Current.RotatorMinElevation
        && (PlannedTrack.empty() || std::llabs(Target.UtcSeconds - PlannedAt) > 60)) {
        // The age is measured in the target's own time and in both directions, so a clock set back
        // by more than a minute also brings a new track.
        PlannedTrack = ForeseeTrack(Target);
        PlannedAt = Target.UtcSeconds;
    }
    const RotatorCommand command = NextRotatorCommand(RotatorAcked, Target, Current, PlannedTrack);
    if (command.What == RotatorCommand::None)
        return;
    // The command is not stored while it waits. When the deferral ends it is worked out again from
    // the target of that moment, so an outdated position is not sent.
    if (const int wait = WaitMs(RotatorSent)) {
        Defer(wait);
        return;
    }
    SendRotator(command);
}

void StationControl::SendRotator(const RotatorCommand& command)
{
    // The answer to a set command carries no position, so the one sent is kept here and becomes
    // RotatorAcked once the daemon has answered. Starting RotatorSent opens the interval that the
    // next tracking command must wait out.
    RotatorInFlight = command;
    RotatorSent.start();
    // A position the rotator refuses (outside its own limits) is said, not
    // a fault of the link: dropping and reconnecting would only send it again.
    RotatorLink.Send(SetKind, SetPositionCommand(command.Azimuth, command.Elevation), 0, true);
    // The stop named where it stands in the sky, not on the rotator's scale.
    const QString note = command.Forced ? QStringLiteral("Passing the stop at %1°: turning the other way round")
                                              .arg(TrueAzimuth(command.Stop, RangeOf(Current)), 0, 'f', 0)
                                        : QString();
    // Tracking sends commands steadily, so the status signal goes out only when the note changes.
    if (note != RotatorNote) {
        RotatorNote = note;
        emit StatusChanged();
    }
}

bool StationControl::ParkNow()
{
    // Tracking goes off before the checks and stays off even when false is returned; otherwise the
    // next Service would turn the rotator away from its park position.
    Current.Tracking = false;
    if (!Current.RotatorEnabled || RotatorLink.CurrentState() != HamlibLink::Ready)
        return false;
    const RotatorCommand park = ParkCommand(RotatorAcked, Current);
    if (park.What == RotatorCommand::None)
        return false;
    // A tracking move that has not gone out yet would only delay the park command. Parking is
    // asked for by hand and does not wait for the command interval.
    RotatorLink.Drop(SetKind);
    SendRotator(park);
    emit StatusChanged();
    return true;
}

bool StationControl::StopRotator()
{
    // Must come first: with tracking on, the next Service would set the rotator moving again.
    Current.Tracking = false;
    if (!Current.RotatorEnabled || RotatorLink.CurrentState() != HamlibLink::Ready)
        return false;
    RotatorLink.Drop(SetKind);
    // Sent without mayRefuse, so an error answer counts as a fault of the link and makes it
    // reconnect. Like parking, it ignores the command interval.
    RotatorLink.Send(StopKind, StopRotatorCommand(), 0);
    // Where it stops is where it is read: the next pass starts from there.
    const RotatorMemory read = RotatorAcked;
    RotatorAcked = RotatorMemory();
    RotatorAcked.ReadKnown = read.ReadKnown;
    RotatorAcked.ReadAzimuth = read.ReadAzimuth;
    RotatorNote.clear();
    emit StatusChanged();
    return true;
}

void StationControl::ResetOffset()
{
    OffsetHz = 0;
    // The radio still stands on the tuned frequency. Forgetting the last command keeps a reading
    // of it from being taken as new tuning before the corrected frequency has been acknowledged.
    RxHasLast = TxHasLast = false;
    Service();
    emit StatusChanged();
}

// Finds out how the transmit frequency can be corrected. Split is tried first and leads to
// PathSplit if accepted. If it is refused, OnRadioRefused asks for the transmit state: an answer
// leads to PathPtt, another refusal to PathRxOnly. It runs only from PathUnknown, which a lost
// link restores.
void StationControl::ProbeRadio()
{
    if (!Current.RadioEnabled || Current.DopplerMode == DopplerCorrection::None
        || RadioLink.CurrentState() != HamlibLink::Ready)
        return;
    if (CurrentPath != PathUnknown)
        return;
    // Set before the command goes out, so that ServiceRadio holds back frequencies until the probe
    // is decided.
    CurrentPath = PathProbing;
    RadioLink.Send(SplitKind, SetSplitOnCommand(), 0, true);
}

void StationControl::ServiceRadio()
{
    // Both set commands must be answered first, since each has only one in-flight value to be
    // matched with its answer.
    if (!Current.RadioEnabled || RadioLink.CurrentState() != HamlibLink::Ready || RadioLink.Pending(SetKind)
        || RadioLink.Pending(TxSetKind) || CurrentPath == PathProbing)
        return;
    if (CurrentPath == PathUnknown) {
        ProbeRadio();
        return;
    }
    RadioFrequencies f;
    if (!DopplerFrequencies(Current.DopplerMode, Target, OffsetHz, &f))
        return;
    // While there is no tuning the base follows the target. Once there is, it stays at the
    // frequency the tuning was made on, so that Update can notice a change of band.
    if (OffsetHz == 0)
        OffsetBaseMHz = Target.FrequencyMHz;
    // Without split the one frequency follows the transmit state.
    const bool fIsTx = CurrentPath == PathPtt && Transmitting;
    const long long fHz = fIsTx ? f.TxHz : f.RxHz;
    // A change between receiving and transmitting makes the command due even if the two
    // frequencies differ by less than a step.
    const bool fDue = fIsTx != FLastIsTx || RetuneDue(RxHasLast, RxLastHz, fHz, Current.DopplerStep);
    const bool txDue = CurrentPath == PathSplit && RetuneDue(TxHasLast, TxLastHz, f.TxHz, Current.DopplerStep);
    if (!fDue && !txDue)
        return;
    // A change of transmit state is not held back: the radio would be on
    // the wrong frequency for the rest of the second.
    if (const int wait = WaitMs(RadioSent); wait && fIsTx == FLastIsTx) {
        Defer(wait);
        return;
    }
    RadioSent.start();
    if (fDue) {
        RxInFlightHz = fHz;
        RxInFlightIsTx = fIsTx;
        // Marks readings asked for before this command as outdated. ReadRadio notes the generation
        // when it asks, and the answer counts as tuning only if the two still agree.
        ++RxGeneration;
        RadioLink.Send(SetKind, SetFrequencyCommand(fHz), 0);
    }
    // Goes out in the same round as F, so one interval covers both. It may be refused, which sends
    // the radio back to probing; a refused F is a fault of the link.
    if (txDue) {
        TxInFlightHz = f.TxHz;
        RadioLink.Send(TxSetKind, SetSplitFrequencyCommand(f.TxHz), 0, true);
    }
}

void StationControl::ReadRadio()
{
    // No reading is queued while a set command is open, since it could not be told which of the
    // two frequencies it shows.
    if (!RadioLink.Pending(GetKind) && !RadioLink.Pending(SetKind)) {
        ReadGeneration = RxGeneration;
        RadioLink.Send(GetKind, GetFrequencyCommand(), 1);
    }
    if (CurrentPath == PathSplit && !RadioLink.Pending(TxGetKind))
        RadioLink.Send(TxGetKind, GetSplitFrequencyCommand(), 1, true);
}

void StationControl::Poll()
{
    // The link state need not be tested: Send turns a command away when the link is not Ready. The
    // Pending test keeps a slow daemon from being asked again before it has answered.
    if (Current.RotatorEnabled && !RotatorLink.Pending(GetKind))
        RotatorLink.Send(GetKind, GetPositionCommand(), 2);
    if (Current.RadioEnabled)
        ReadRadio();
}

void StationControl::PollPtt()
{
    // The timer may fire once more after the path has changed, so the path is tested again here.
    if (CurrentPath != PathPtt || RadioLink.CurrentState() != HamlibLink::Ready)
        return;
    if (!RadioLink.Pending(PttKind))
        RadioLink.Send(PttKind, GetPttCommand(), 1, true);
}

void StationControl::OnRotatorConnected()
{
    // A restarted daemon knows nothing of what was sent before.
    RotatorAcked = RotatorMemory();
    // Queued ahead of anything Service sends, so the position is asked for before a move goes out.
    RotatorLink.Send(GetKind, GetPositionCommand(), 2);
    Service();
}

void StationControl::OnRadioConnected()
{
    // The radio may have been retuned while the link was down, so the frequencies sent earlier are
    // no basis for steps or for detecting tuning.
    RxHasLast = TxHasLast = false;
    FLastIsTx = false;
    CurrentPath = PathUnknown;
    PttTimer.stop();
    // Asked before the probe, so the status has a frequency to show even if the radio then refuses
    // split. Service sends no frequency while the probe runs.
    ReadRadio();
    ProbeRadio();
    Service();
}

void StationControl::OnRotatorAnswer(int kind, const QList<double>& values)
{
    if (kind == SetKind) {
        RotatorRefusal.clear();
        // Only now does the position count as the last command. A link that failed before
        // answering leaves the memory as it was.
        RotatorAcked.HasCommand = true;
        RotatorAcked.Stale = false;
        RotatorAcked.Azimuth = RotatorInFlight.Azimuth;
        RotatorAcked.Elevation = RotatorInFlight.Elevation;
        RotatorAcked.Parked = RotatorInFlight.What == RotatorCommand::Park;
        // The track belonged to the pass now finished; the next one needs a fresh forecast.
        if (RotatorAcked.Parked)
            PlannedTrack.clear();
        Service();
    } else if (kind == GetKind && values.size() == 2) {
        RotatorKnown = true;
        ReadAzimuth = values[0];
        ReadElevation = values[1];
        // The raw reading is kept for the status, which reports it as out of range, but planning
        // must not use it: a reading of 2000 leaves ReadKnown false.
        const bool sane = std::fabs(ReadAzimuth) <= SaneScaleAzimuthDeg;
        RotatorAcked.ReadKnown = sane;
        RotatorAcked.ReadAzimuth = sane ? ReadAzimuth : 0;
    }
    emit StatusChanged();
}

void StationControl::OnRotatorRefused(int kind, int code)
{
    if (kind != SetKind)
        return;
    // Composed before OnRotatorAnswer is called, because that calls Service, which may send the
    // next command and overwrite RotatorInFlight.
    const QString refusal = QStringLiteral("refused P %1 %2 (RPRT %3)")
                                .arg(RotatorInFlight.Azimuth, 0, 'f', 2)
                                .arg(RotatorInFlight.Elevation, 0, 'f', 2)
                                .arg(code);
    // Taken as sent, so it is not asked again before the source has moved a step.
    OnRotatorAnswer(SetKind, {});
    // Set last, since OnRotatorAnswer clears it. The next accepted command clears it again.
    RotatorRefusal = refusal;
    emit StatusChanged();
}

void StationControl::OnRadioAnswer(int kind, const QList<double>& values)
{
    switch (kind) {
    case SetKind:
        // The in-flight values become the last ones only when the radio has accepted them;
        // FLastIsTx then tells which of the two frequencies the radio stands on.
        RxHasLast = true;
        RxLastHz = RxInFlightHz;
        FLastIsTx = RxInFlightIsTx;
        // The status shows what the radio took, not what it was told.
        ReadRadio();
        Service();
        break;
    case TxSetKind:
        TxHasLast = true;
        TxLastHz = TxInFlightHz;
        Service();
        break;
    case SplitKind:
        // The probe is decided, and the frequencies held back during it can go out.
        CurrentPath = PathSplit;
        Service();
        break;
    case PttKind:
        // The first answer settles the probe and starts the regular polling; later ones only
        // report the state.
        if (CurrentPath == PathProbing) {
            CurrentPath = PathPtt;
            PttTimer.start();
        }
        // Any value other than 0 counts as transmitting. Service is called only on a change, so
        // the steady polling does not cause extra work.
        if (values.size() == 1 && (values[0] != 0) != Transmitting) {
            Transmitting = values[0] != 0;
            Service();
        }
        break;
    case GetKind:
        if (values.size() == 1) {
            RadioKnown = true;
            ReadFrequency = values[0];
            // The operator turned the dial: the difference from the last
            // receive frequency sent is kept on top of the correction.
            const bool comparable = RxHasLast && !FLastIsTx && ReadGeneration == RxGeneration
                && !RadioLink.Pending(SetKind) && SaneFrequency(ReadFrequency)
                && Current.DopplerMode != DopplerCorrection::None;
            const double moved = ReadFrequency - static_cast<double>(RxLastHz);
            // Differences up to one step are left to the radio's own rounding. With a step of 10
            // Hz, 144120000 sent and 144120350 read, 350 Hz are added to OffsetHz.
            if (comparable && std::fabs(moved) > Current.DopplerStep && std::fabs(moved) <= LargestTuningHz) {
                if (OffsetHz == 0)
                    OffsetBaseMHz = Target.FrequencyMHz;
                OffsetHz += std::round(moved);
                // The reading becomes the new reference; otherwise the next poll would find the
                // same 350 Hz and add them again.
                RxLastHz = std::llround(ReadFrequency);
                if (TxHasLast)
                    TxHasLast = false;  // the transmit frequency moves with it
                Service();
            }
        }
        break;
    case TxGetKind:
        if (values.size() == 1) {
            // Only shown in the status: tuning is taken from the receive frequency alone.
            TxKnown = true;
            ReadTxFrequency = values[0];
        }
        break;
    default: break;
    }
    emit StatusChanged();
}

void StationControl::OnRadioRefused(int kind, int)
{
    // A refused transmit frequency counts only while on PathSplit, so a late refusal cannot
    // restart a probe that has already moved on.
    if (kind == SplitKind || (kind == TxSetKind && CurrentPath == PathSplit)) {
        // No split (or split without a transmit frequency of its own):
        // perhaps the transmit state can be read instead.
        CurrentPath = PathProbing;
        TxKnown = false;
        RadioLink.Send(PttKind, GetPttCommand(), 1, true);
    } else if (kind == PttKind && CurrentPath == PathProbing) {
        CurrentPath = PathRxOnly;
        Service();
    }
    emit StatusChanged();
}

void StationControl::OnLinkState()
{
    // Both links report here, but only the radio has a path to forget. PathUnknown makes the next
    // connection probe again, since another radio may answer there.
    if (RadioLink.CurrentState() != HamlibLink::Ready) {
        PttTimer.stop();
        CurrentPath = PathUnknown;
    }
    emit StatusChanged();
}

double StationControl::RotatorAzimuth() const
{
    return TrueAzimuth(ReadAzimuth, RangeOf(Current));
}

long long StationControl::RadioFrequencyHz() const
{
    // -1 stands for a reading that is no plausible frequency; the test comes before the rounding,
    // which has no defined result for values too large for long long.
    return SaneFrequency(ReadFrequency) ? std::llround(ReadFrequency) : -1;
}

long long StationControl::TransmitFrequencyHz() const
{
    return SaneFrequency(ReadTxFrequency) ? std::llround(ReadTxFrequency) : -1;
}

namespace {

QString LinkText(const char* name, const HamlibLink& link)
{
    const QString where = QStringLiteral("%1:%2").arg(link.Host()).arg(link.Port());
    switch (link.CurrentState()) {
    case HamlibLink::Connecting: return QStringLiteral("%1 connecting to %2").arg(QLatin1String(name), where);
    // The wait is cut to whole seconds: 2500 ms is shown as 2.
    case HamlibLink::Retrying:
        return QStringLiteral("%1 %2: %3, retry in %4 s")
            .arg(QLatin1String(name), where, link.Problem())
            .arg(link.RetryDelayMs() / 1000);
    default: return QStringLiteral("%1 connected").arg(QLatin1String(name));
    }
}

}  // namespace

QString StationControl::RotatorStatus() const
{
    if (!RotatorAddressProblem.isEmpty())
        return QStringLiteral("Rotator not started: the %1").arg(RotatorAddressProblem);
    QString text;
    // Ready alone is not enough: until the first position answer there is nothing to print, and
    // the text falls back to the connection state.
    if (RotatorLink.CurrentState() == HamlibLink::Ready && RotatorKnown) {
        if (std::fabs(ReadAzimuth) <= SaneScaleAzimuthDeg && std::fabs(ReadElevation) <= SaneElevationDeg)
            text = QStringLiteral("Rotator az %1 el %2").arg(RotatorAzimuth(), 0, 'f', 1).arg(ReadElevation, 0, 'f', 1);
        else
            text = QStringLiteral("Rotator position out of range");
    } else {
        text = LinkText("Rotator", RotatorLink);
    }
    if (RotatorLink.CurrentState() != HamlibLink::Ready)
        return text;
    const QString range = RotatorRangeProblem(Current);
    // The first reason that applies is the one shown, ordered from what stops all tracking to what
    // merely explains it. A refusal, for example, is hidden while tracking is off.
    text += !range.isEmpty()                  ? QStringLiteral(", nothing sent: ") + range
        : !Current.Tracking                   ? QStringLiteral(", not tracking")
        : HaveTarget && !Target.PointingValid ? QStringLiteral(", no source position")
        : !RotatorRefusal.isEmpty()           ? QStringLiteral(", the rotator ") + RotatorRefusal
        : RotatorAcked.Parked                 ? QStringLiteral(", parked")
        : !RotatorNote.isEmpty()              ? QStringLiteral(", ") + RotatorNote
                                              : QStringLiteral(", tracking");
    return text;
}

QString StationControl::RadioStatus() const
{
    if (!RadioAddressProblem.isEmpty())
        return QStringLiteral("Radio not started: the %1").arg(RadioAddressProblem);
    QString text;
    if (RadioLink.CurrentState() == HamlibLink::Ready && RadioKnown) {
        text = QStringLiteral("Radio %1 MHz").arg(MHzText(ReadFrequency));
        // The transmit frequency is read only with split on, so on the other paths an old value
        // would be misleading.
        if (CurrentPath == PathSplit && TxKnown)
            text += QStringLiteral(", tx %1 MHz").arg(MHzText(ReadTxFrequency));
    } else {
        text = LinkText("Radio", RadioLink);
    }
    if (RadioLink.CurrentState() != HamlibLink::Ready)
        return text;
    const DopplerCorrection mode = Current.DopplerMode;
    RadioFrequencies f;
    if (mode == DopplerCorrection::None) {
        text += QStringLiteral(", no Doppler correction");
        return text;
    }
    // The same calculation ServiceRadio makes, so the text tells when no frequency can be sent.
    // Before the first target only the name of the mode is shown.
    if (HaveTarget && !DopplerFrequencies(mode, Target, OffsetHz, &f))
        text += mode == DopplerCorrection::Echo || mode == DopplerCorrection::Moon
            ? QStringLiteral(", no echo Doppler")
            : QStringLiteral(", no mutual Doppler");
    else
        text += QStringLiteral(", ") + QLatin1String(DopplerModeName(mode));
    // The plus is added by hand; a negative number brings its own sign.
    if (OffsetHz != 0)
        text += QStringLiteral(", own tuning %1%2 Hz").arg(OffsetHz > 0 ? "+" : "").arg(OffsetHz, 0, 'f', 0);
    if (CurrentPath == PathPtt)
        text += QStringLiteral(", no split: transmit frequency set on each transmit");
    else if (CurrentPath == PathRxOnly)
        text += QStringLiteral(", the radio refuses split and its transmit state: transmit not corrected");
    return text;
}

QString StationControl::StatusText() const
{
    QStringList parts;
    // The reason for sending nothing comes first and only when a device is enabled. Simulated time
    // takes precedence if both apply. With neither device enabled the result is empty.
    if (HaveTarget && (Current.RotatorEnabled || Current.RadioEnabled)) {
        if (Target.Simulated)
            parts << QStringLiteral("Simulated time: nothing sent");
        else if (Target.Held)
            parts << QStringLiteral("Unconfirmed edits: nothing sent");
    }
    if (Current.RotatorEnabled)
        parts << RotatorStatus();
    if (Current.RadioEnabled)
        parts << RadioStatus();
    return parts.join(QStringLiteral(" | "));
}
