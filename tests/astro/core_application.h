#pragma once
// The astronomy tests link no widgets; the shared test main needs only an
// application object, and a core one serves. Include after the Qt headers.
#include <QCoreApplication>
#define QApplication QCoreApplication
