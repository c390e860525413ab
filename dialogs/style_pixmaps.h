// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The style keeps the frames, headers, arrows and buttons it draws in the
// program-wide pixmap cache, keyed by the palette they were drawn with. A
// dialog that sets a palette of its own gives each of its widgets a palette
// that no later widget shares, so once the dialog has closed its pictures are
// never found again; they stay until the cache is full (10 MB). An operator
// opening a station list a few times an hour for days would fill it.

// Empties the cache. Called as such a dialog closes; the main window then
// draws its few cached pictures once more.
void DropStylePixmaps();
