#include <clocale>
#include <malloc.h>

#include <QApplication>

#include "app/mainwindow.h"

int main(int argc, char* argv[])
{
    // The map pictures and the globe textures are megabytes each and are made
    // and dropped every second in play mode. After the first such free glibc
    // raises its mmap threshold and serves them from the heap, where they
    // fragment it and the resident size creeps up over hours; a fixed
    // threshold keeps them mapped, and returned to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QApplication app(argc, argv);
    // QApplication adopts the user's locale; every displayed number is
    // formatted with printf and must keep its decimal point.
    std::setlocale(LC_NUMERIC, "C");
    MainWindow* window = new MainWindow(nullptr);
    window->show();
    const int status = app.exec();
    delete window;
    return status;
}
