// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plan > Link Budget: the expected own echo, the DX at home and home at the
// DX, one line per term, refreshed every second at the displayed time. One
// window at most; it stays open beside the main window.

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "linkbudget/link_budget.h"

namespace Ui {
class LinkBudgetWindow;
}

class Model;

class LinkBudgetWindow : public QWidget {
    Q_OBJECT

public:
    // Shows the window, making it first when none is open; it belongs to
    // owner's window and closes with it.
    static LinkBudgetWindow* Open(Model& state, QWidget* owner);
    static LinkBudgetWindow* Current(const QWidget* owner);

    ~LinkBudgetWindow() override;

    // "Name: value unit", one line per term; the DX's lines only with a DX.
    static QStringList Lines(const LinkBudget& b, const StationParameters& home, const StationParameters& dx);

    const StationParameters& HomeParameters() const { return Home; }
    const StationParameters& DxParameters() const { return Dx; }

public slots:
    void Refresh();
    bool EditHomeParameters();
    bool EditDxParameters();

private:
    LinkBudgetWindow(Model& state, QWidget* owner);
    // The DX's parameters follow the DX's call sign.
    void FollowDx();

    Model& State;
    Ui::LinkBudgetWindow* ui = nullptr;
    QTimer RefreshTimer;
    StationParameters Home;
    StationParameters Dx;
    QString DxCall;
    bool DxStored = false;
};
