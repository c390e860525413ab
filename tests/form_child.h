// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's widget, menu or action by the object name its form gives it,
// as a user's tool (or an assistive technology) finds it: through the
// window's public object tree, not its private members.

#include <QObject>
#include <QtGlobal>
#include <typeinfo>

namespace testsupport {

// The child of `window` named `name` of type T; a missing one ends the test
// run with its name, rather than a null pointer crashing later.
template <class T>
T* FormChild(const QObject& window, const char* name)
{
    T* child = window.findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child \"%s\" of type %s in %s", name, typeid(T).name(), qPrintable(window.objectName()));
    return child;
}

}  // namespace testsupport
