// SPDX-License-Identifier: GPL-3.0-or-later
#include <clocale>

#include <QApplication>

#include "app/mainwindow.h"
#include "app/window_guard.h"
#include "model/model.h"
#include "platform/heap.h"

int main(int argc, char* argv[])
{
    // The map pictures and the globe textures are megabytes each and are made
    // and dropped every second in play mode; served from the heap they would
    // fragment it and the resident size would creep up over hours.
    KeepLargeBlocksMapped();
    QApplication app(argc, argv);
    // QApplication adopts the user's locale; every displayed number is
    // formatted with printf and must keep its decimal point.
    std::setlocale(LC_NUMERIC, "C");
    // The program's state, handed to the window and by it to every part
    // that shows or changes it; it outlives them all.
    Model state;
    MainWindow* window = new MainWindow(state, nullptr);
    window->show();
    EndWhenNativeWindowDestroyed(window);
    const int status = app.exec();
    delete window;
    return status;
}
