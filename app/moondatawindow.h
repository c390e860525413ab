// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plan > Moon Data: the Moon's figures for the home station, one line each,
// refreshed every second at the displayed time. One window at most; it stays
// open beside the main window without holding it up.

#include <QStringList>
#include <QTimer>
#include <QWidget>

struct MoonData;

class Model;

namespace Ui {
class MoonDataWindow;
}

class MoonDataWindow : public QWidget {
    Q_OBJECT

public:
    // Shows the window, making it first when none is open; it belongs to
    // owner's window and closes with it.
    static MoonDataWindow* Open(Model& state, QWidget* owner);
    // owner's open window, or null.
    static MoonDataWindow* Current(const QWidget* owner);

    ~MoonDataWindow() override;

    // "Name: value unit", one line per figure in the window's order. A figure
    // that is not a number shows no value.
    static QStringList Lines(const MoonData& data);

public slots:
    void Refresh();

private:
    MoonDataWindow(Model& state, QWidget* owner);

    Model& State;
    Ui::MoonDataWindow* ui = nullptr;
    QTimer RefreshTimer;
};
