// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/style_pixmaps.h"

#include <QPixmapCache>

void DropStylePixmaps()
{
    // The cache offers no way to drop one dialog's entries alone.
    QPixmapCache::clear();
}
