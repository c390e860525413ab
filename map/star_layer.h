// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces of the star and constellation layer that the tests reach directly.

class QPainter;
class QPoint;

// Draws one side of a constellation outline between the map pixels of its two
// ends. A side whose ends lie more than half the map width apart crosses the
// map's edge (its true length is always under 180 degrees): instead of a line
// across the whole map, each end gets a horizontal stub to its own edge, the
// right-hand end to x = mapWidth - 1, the left-hand end to x = 1.
void DrawBoundarySide(QPainter* painter, const QPoint& previous, const QPoint& current, int mapWidth);
