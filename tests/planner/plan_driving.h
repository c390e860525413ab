// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the planner window's tests do to it as a user would: files in the
// data folder, and Plan clicked with a wait for the plan's end.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "model/records.h"
#include "planner/plannerwindow.h"

namespace plandriving {

// Long enough for a list plan on a loaded machine under the sanitizers.
constexpr int PlanTimeoutMs = 60000;

inline void WriteDataFile(const QString& name, const QByteArray& content)
{
    QDir().mkpath(AppDataDir());
    QFile f(AppDataDir() + name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Clicks the window's button.
inline void Click(PlannerWindow* planner, const char* button)
{
    QAbstractButton* b = planner->findChild<QAbstractButton*>(button);
    QVERIFY2(b, button);
    b->click();
}

// Clicks Plan and waits until the plan ends; false when it did not.
inline bool Plan(PlannerWindow* planner)
{
    QSignalSpy done(planner, &PlannerWindow::PlanFinished);
    Click(planner, "PlanButton");
    return done.count() > 0 || done.wait(PlanTimeoutMs);
}

}  // namespace plandriving
