#include <clocale>

#include <QApplication>

#include "app/mainwindow.h"

int main(int argc, char* argv[])
{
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
