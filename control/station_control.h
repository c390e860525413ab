// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drives the rotator and the radio from the tracked source: the window hands
// it the current target about once a second, it decides what to send and
// talks to the two daemons through a HamlibLink each.

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include "control/control_rules.h"
#include "control/control_settings.h"
#include "control/control_target.h"
#include "control/hamlib_link.h"

class StationControl : public QObject {
    Q_OBJECT

public:
    // Set commands go out at most this often per device.
    static constexpr int CommandIntervalMs = 1000;
    // The devices are read back this often.
    static constexpr int PollIntervalMs = 2000;
    // A radio without split is asked for its transmit state this often.
    static constexpr int PttPollIntervalMs = 250;
    // After a simulated time or a dialog's edits the panels' figures may
    // still be those of the simulated moment or the edited station until the
    // main loop's next panel step (about a second later): set commands wait
    // this long.
    static constexpr int SettleMs = 1500;

    // How the radio is given its transmit frequency.
    enum RadioPath {
        PathUnknown,  // not asked yet
        PathProbing,  // split asked for, answer awaited
        PathSplit,  // split: receive with F, transmit with I
        PathPtt,  // no split: F follows the transmit state read with t
        PathRxOnly  // neither: only the receive frequency is corrected
    };

    explicit StationControl(QObject* parent = nullptr);
    ~StationControl() override;

    // Takes new settings; connects, reconnects or drops each daemon as its
    // enabled flag, host and port ask (a host or port that cannot be right
    // is refused and said in the status). The next update sends the target
    // afresh under the new settings.
    void Configure(const ControlSettings& settings);
    const ControlSettings& Settings() const { return Current; }

    // The latest target; sends what is due. Returns at once.
    void Update(const ControlTarget& target);
    // The figures may have come from edits just put back or confirmed: set
    // commands wait SettleMs from now.
    void Resettle();

    // Sends the park position at once and stops tracking (Settings().Tracking
    // turns false); false when the rotator is not connected.
    bool ParkNow();
    // Stops the rotator where it stands and stops tracking.
    bool StopRotator();
    // Forgets the operator's own tuning: the radio goes back to the
    // corrected frequency at the next command.
    void ResetOffset();

    // One line for the window: each enabled device's connection state, its
    // read-back position or frequency, and why nothing is sent.
    QString StatusText() const;

    // The devices as last read back; azimuth true (the offset applied).
    bool RotatorPositionKnown() const { return RotatorKnown; }
    double RotatorAzimuth() const;
    double RotatorElevation() const { return ReadElevation; }
    bool RadioFrequencyKnown() const { return RadioKnown; }
    long long RadioFrequencyHz() const;
    bool TransmitFrequencyKnown() const { return TxKnown; }
    long long TransmitFrequencyHz() const;
    RadioPath Path() const { return CurrentPath; }
    // The operator's own tuning, Hz, kept on top of the correction.
    double TuningOffsetHz() const { return OffsetHz; }

    const HamlibLink& Rotator() const { return RotatorLink; }
    const HamlibLink& Radio() const { return RadioLink; }

signals:
    void StatusChanged();

private slots:
    void Service();
    void Poll();
    void PollPtt();
    void OnRotatorConnected();
    void OnRadioConnected();
    void OnRotatorAnswer(int kind, const QList<double>& values);
    void OnRadioAnswer(int kind, const QList<double>& values);
    void OnRadioRefused(int kind, int code);
    void OnRotatorRefused(int kind, int code);
    void OnLinkState();

private:
    enum Kind { SetKind = 1, GetKind = 2, TxSetKind = 3, TxGetKind = 4, SplitKind = 5, PttKind = 6, StopKind = 7 };

    void ServiceRotator();
    void ServiceRadio();
    void ProbeRadio();
    void SendRotator(const RotatorCommand& command);
    void ReadRadio();
    // Remaining wait before the next set command may go, 0 when it may now.
    int WaitMs(const QElapsedTimer& lastSent) const;
    void Defer(int ms);
    bool Blocked() const;
    QString RotatorStatus() const;
    QString RadioStatus() const;

    ControlSettings Current;
    ControlTarget Target;
    bool HaveTarget = false;
    QElapsedTimer RealSince;  // started when the figures became confirmed and real again
    QString RotatorAddressProblem, RadioAddressProblem;

    HamlibLink RotatorLink;
    HamlibLink RadioLink;
    QTimer PollTimer;
    QTimer PttTimer;
    QTimer DeferTimer;  // re-checks a command held back by the rate limit

    RotatorMemory RotatorAcked;
    RotatorCommand RotatorInFlight;
    QElapsedTimer RotatorSent;
    QString RotatorNote;  // why the last command went the long way round
    QString RotatorRefusal;  // the last position the rotator refused, until one is taken
    Track PlannedTrack;
    long long PlannedAt = 0;

    RadioPath CurrentPath = PathUnknown;
    bool Transmitting = false;
    bool RxHasLast = false, TxHasLast = false;
    long long RxLastHz = 0, TxLastHz = 0;  // acknowledged
    long long RxInFlightHz = 0, TxInFlightHz = 0;
    bool RxInFlightIsTx = false;  // without split, F carried the transmit frequency
    bool FLastIsTx = false;
    QElapsedTimer RadioSent;
    // Counts the receive frequencies sent; a read-back is compared with the
    // last one only when none went out after the read was asked for.
    int RxGeneration = 0;
    int ReadGeneration = -1;
    double OffsetHz = 0;
    double OffsetBaseMHz = 0;  // the home frequency the offset was made on

    bool RotatorKnown = false;
    double ReadAzimuth = 0, ReadElevation = 0;  // scale azimuth
    bool RadioKnown = false;
    double ReadFrequency = 0;
    bool TxKnown = false;
    double ReadTxFrequency = 0;
};
