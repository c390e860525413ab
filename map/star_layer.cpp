// SPDX-License-Identifier: GPL-3.0-or-later
// Deep-sky objects and constellation outlines on the map, placed at the
// sub-points of their sky positions at the displayed time.
#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPoint>
#include <QString>
#include <cstdio>
#include <cstring>
#include <vector>

#include "astro/locator.h"
#include "map/catalogue.h"
#include "map/map_view.h"
#include "map/star_layer.h"
#include "model/model.h"

namespace {

// Upper bounds of angular size (arcminutes) and the dot colour below each;
// larger objects get the last colour.
struct SizeColour {
    double belowArcmin;
    QRgb colour;
};
constexpr SizeColour SizeColours[] = {
    {-0.16, 0xffa09eff}, {0.15, 0xffa0d7ff}, {0.45, 0xffd7e8ff},
    {0.68, 0xffffffff},  {1.15, 0xffffffdc}, {1.6, 0xffffe6aa},
};
constexpr QRgb LargestColour = 0xffffd7b1;

// A pen and a solid brush for each dot colour, made once: building them per
// colour change costs more than the dot itself.
struct DotStyle {
    QRgb colour;
    QPen pen;
    QBrush brush;
};

const DotStyle& StyleFor(const QColor& colour)
{
    static const std::vector<DotStyle> styles = [] {
        std::vector<DotStyle> made;
        for (const SizeColour& row : SizeColours)
            made.push_back({row.colour, QPen(QColor(row.colour)), QBrush(QColor(row.colour), Qt::SolidPattern)});
        made.push_back({LargestColour, QPen(QColor(LargestColour)), QBrush(QColor(LargestColour), Qt::SolidPattern)});
        return made;
    }();
    for (const DotStyle& style : styles)
        if (style.colour == colour.rgb())
            return style;
    static DotStyle other;
    other = {colour.rgb(), QPen(colour), QBrush(colour, Qt::SolidPattern)};
    return other;
}

constexpr int LabelRaisePixels = 8;
constexpr int LabelPixelsPerCharacter = 3;

}  // namespace

// magnitude: visual magnitude (0 = unknown); dimension: angular size in
// arcminutes (0 = unknown). Radius 2 pixels for negative magnitudes, else 1.
void MapView::StarAttributes(double magnitude, double dimension, QColor* color, int* radius)
{
    *radius = magnitude < 0 ? 2 : 1;
    QRgb rgb = LargestColour;
    for (const SizeColour& row : SizeColours) {
        if (dimension < row.belowArcmin) {
            rgb = row.colour;
            break;
        }
    }
    color->setRgb(rgb);
}

// Draws the objects of constellation `source` (0-87) that pass the class mask
// and the StarsMagnitude limit as small dots; anything else draws nothing.
void MapView::DrawMapStars(QPainter* painter, int source) const
{
    const struct tm utc = State.SimulatedUtc();
    if (source < 0 || source >= ConstellationCount)
        return;
    const ObjectList* list = StarCatalogue[source];
    if (list == nullptr || list->Objects == nullptr || list->Count <= 0)
        return;

    const double limit = State.OverlaySettings.StarsMagnitude;
    // Pen and brush change only with the colour: most neighbours share one.
    QRgb lastRgb = 0;
    bool styled = false;
    QColor colour;
    int radius = 1;
    for (int i = 0; i < list->Count; ++i) {
        const CatalogueObject& object = list->Objects[i];
        if (!IsDrawnObject(object.Class, object.Magnitude, limit))
            continue;
        double latitude = 0, longitude = 0;
        SubPoint(&utc, object.RightAscension, object.Declination, &latitude, &longitude);
        QPoint p;
        LatLongToPoint(latitude, longitude, &p);
        StarAttributes(object.Magnitude, object.Size, &colour, &radius);
        if (!styled || colour.rgb() != lastRgb) {
            const DotStyle& style = StyleFor(colour);
            painter->setPen(style.pen);
            painter->setBrush(style.brush);
            lastRgb = colour.rgb();
            styled = true;
        }
        painter->drawEllipse(p, radius, radius);
    }
}

void DrawBoundarySide(QPainter* painter, const QPoint& previous, const QPoint& current, int mapWidth)
{
    const int dx = current.x() - previous.x();
    if (2 * (dx < 0 ? -dx : dx) > mapWidth) {
        const QPoint& right = dx > 0 ? current : previous;
        const QPoint& left = dx > 0 ? previous : current;
        painter->drawLine(right, QPoint(mapWidth - 1, right.y()));
        painter->drawLine(left, QPoint(1, left.y()));
    } else {
        painter->drawLine(current, previous);
    }
}

// Draws the outline of constellation `source` (0-87) with the painter's pen:
// n vertices give n - 1 sides, the closing side is left out.
void MapView::DrawMapConstellation(QPainter* painter, int source) const
{
    const struct tm utc = State.SimulatedUtc();
    if (source < 0 || source >= ConstellationCount)
        return;
    const BoundaryList* list = ConstellationBoundaries[source];
    if (list == nullptr || list->Vertices == nullptr || list->Count <= 0)
        return;

    const int width = Pics.BaseMap.width();
    QPoint previous;
    for (int k = 0; k < list->Count; ++k) {
        const BoundaryVertex& v = list->Vertices[k];
        double latitude = 0, longitude = 0;
        SubPoint(&utc, v.RightAscension, v.Declination, &latitude, &longitude);
        QPoint p;
        LatLongToPoint(latitude, longitude, &p);
        if (k > 0)
            DrawBoundarySide(painter, previous, p, width);
        previous = p;
    }
}

// Draws the abbreviation of constellation `source` (0-87) with the current pen,
// 8 pixels above its label position and 3 pixels per character to the left.
void MapView::DrawConstellationLabel(QPainter* painter, int source, const struct tm& utc) const
{
    if (source < 0 || source >= ConstellationCount)
        return;
    const ConstellationRecord& row = ConstellationTable[source];
    double latitude = 0, longitude = 0;
    SubPoint(&utc, row.LabelRightAscension, row.LabelDeclination, &latitude, &longitude);
    QPoint p;
    LatLongToPoint(latitude, longitude, &p);
    char text[sizeof row.Abbreviation + 1];
    std::snprintf(text, sizeof text, "%s", row.Abbreviation);
    const int characters = static_cast<int>(std::strlen(text));
    painter->drawText(p.x() - LabelPixelsPerCharacter * characters, p.y() - LabelRaisePixels,
                      QString::fromLatin1(text));
}
