// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows of which an owner has at most one (Moon Data, Link Budget, Month):
// the one open is found among the owner's own children, so no registry
// outlives a window or is shared between owners.

#include <QWidget>

// The window of type W the owner holds, or nullptr (also for no owner).
template <typename W>
W* SingleWindowOf(const QWidget* owner)
{
    return owner ? owner->findChild<W*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// The owner's window of type W, made by `make` when it has none, shown and
// brought to the front.
template <typename W, typename Make>
W* ShowSingleWindow(QWidget* owner, Make make)
{
    W* window = SingleWindowOf<W>(owner);
    if (!window)
        window = make();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
