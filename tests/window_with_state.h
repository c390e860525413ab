// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window and the state it was handed, made as main() makes them: the
// state first (fresh: no station, no source computed, no time offset), the
// window on it, and the window dropped before the state.

#include <functional>
#include <memory>

#include "app/mainwindow.h"
#include "model/model.h"

namespace testsupport {

struct WindowWithState {
    std::unique_ptr<Model> State;
    std::unique_ptr<MainWindow> Window;

    MainWindow* operator->() const { return Window.get(); }
    MainWindow& operator*() const { return *Window; }
    MainWindow* get() const { return Window.get(); }
    explicit operator bool() const { return bool(Window); }
    void reset()
    {
        Window.reset();
        State.reset();
    }
};

// prepare, when given, sets the fresh state up before the window is made on it.
inline WindowWithState MakeWindowWithState(const std::function<void(Model&)>& prepare = {})
{
    WindowWithState w;
    w.State = std::make_unique<Model>();
    if (prepare)
        prepare(*w.State);
    w.Window = std::make_unique<MainWindow>(*w.State);
    return w;
}

}  // namespace testsupport
