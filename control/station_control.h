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
    // After a simulated time the panels' figures may still be those of the
    // simulated moment until the main loop's next panel step (about a second
    // later): set commands wait this long.
    static constexpr int SettleMs = 1500;

    explicit StationControl(QObject* parent = nullptr);
    ~StationControl() override;

    // Takes new settings; connects, reconnects or drops each daemon as its
    // enabled flag, host and port ask. What was sent before is forgotten, so
    // the next update sends the target afresh.
    void Configure(const ControlSettings& settings);
    const ControlSettings& Settings() const { return Current; }

    // The latest target; sends what is due. Returns at once.
    void Update(const ControlTarget& target);

    // One line for the window: each enabled device's connection state, its
    // read-back position or frequency, and why nothing is sent.
    QString StatusText() const;

    // The devices as last read back.
    bool RotatorPositionKnown() const { return RotatorKnown; }
    double RotatorAzimuth() const { return ReadAzimuth; }
    double RotatorElevation() const { return ReadElevation; }
    bool RadioFrequencyKnown() const { return RadioKnown; }
    long long RadioFrequencyHz() const { return ReadFrequency; }

    const HamlibLink& Rotator() const { return RotatorLink; }
    const HamlibLink& Radio() const { return RadioLink; }

signals:
    void StatusChanged();

private slots:
    void Service();
    void Poll();
    void OnRotatorConnected();
    void OnRadioConnected();
    void OnRotatorAnswer(int kind, const QList<double>& values);
    void OnRadioAnswer(int kind, const QList<double>& values);
    void OnLinkState();

private:
    enum Kind { SetKind = 1, GetKind = 2 };

    void ServiceRotator();
    void ServiceRadio();
    // Remaining wait before the next set command may go, 0 when it may now.
    int WaitMs(const QElapsedTimer& lastSent) const;

    ControlSettings Current;
    ControlTarget Target;
    bool HaveTarget = false;
    QElapsedTimer RealSince;  // started when the shown time became real again

    HamlibLink RotatorLink;
    HamlibLink RadioLink;
    QTimer PollTimer;
    QTimer DeferTimer;  // re-checks a command held back by the rate limit

    RotatorMemory RotatorAcked;
    RotatorCommand RotatorInFlight;
    QElapsedTimer RotatorSent;

    bool RadioHasLast = false;
    long long RadioLastHz = 0;
    long long RadioInFlightHz = 0;
    QElapsedTimer RadioSent;

    bool RotatorKnown = false;
    double ReadAzimuth = 0, ReadElevation = 0;
    bool RadioKnown = false;
    long long ReadFrequency = 0;
};
