// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the globe tests: a world picture of known colours, where each
// 10 x 10 degree cell has its own colour, and an independent model of where
// the renderer's camera puts a geographic point on the target image. Cells
// are centred on whole multiples of 10 degrees, so stations at round
// positions (0/0, the poles, the date line) sit in a cell's middle.

#include <cmath>
#include <vector>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <QString>

namespace globetest {

const double PiRad = 3.141592653589793;
const double DegToRad = PiRad / 180.0;
const int CellDeg = 10;
const int LonCells = 360 / CellDeg;  // 36
const int LatCells = 180 / CellDeg + 1;  // 19: the two polar caps are half cells

// Cell (lonCell 0-35 centred on longitude -180 + 10 lonCell, latCell 0-18
// centred on latitude 90 - 10 latCell) to its colour, and back. Channels are far enough
// apart (6 and 12 levels) to tell neighbours with a fuzz of 2.
inline QRgb CellColour(int lonCell, int latCell)
{
    return qRgb(20 + lonCell * 6, 20 + latCell * 12, 200);
}

// True and the cell when `pixel` is a cell colour within `fuzz` levels per
// channel.
inline bool DecodeCell(QRgb pixel, int fuzz, int* lonCell, int* latCell)
{
    if (qAlpha(pixel) < 255 - fuzz || std::abs(qBlue(pixel) - 200) > fuzz)
        return false;
    const int lc = static_cast<int>(std::lround((qRed(pixel) - 20) / 6.0));
    const int bc = static_cast<int>(std::lround((qGreen(pixel) - 20) / 12.0));
    if (lc < 0 || lc >= LonCells || bc < 0 || bc >= LatCells)
        return false;
    if (std::abs(qRed(CellColour(lc, bc)) - qRed(pixel)) > fuzz
        || std::abs(qGreen(CellColour(lc, bc)) - qGreen(pixel)) > fuzz)
        return false;
    *lonCell = lc;
    *latCell = bc;
    return true;
}

inline int LonCellOf(double longitude)
{
    double l = std::fmod(longitude + 180.0 + CellDeg / 2.0, 360.0);
    if (l < 0)
        l += 360.0;
    return static_cast<int>(l / CellDeg) % LonCells;
}

inline int LatCellOf(double latitude)
{
    const int c = static_cast<int>((90.0 + CellDeg / 2.0 - latitude) / CellDeg);
    return c < 0 ? 0 : (c >= LatCells ? LatCells - 1 : c);
}

inline double CellLongitude(int lonCell)
{
    return -180.0 + lonCell * CellDeg;
}

inline double CellLatitude(int latCell)
{
    return 90.0 - latCell * CellDeg;
}

// An equirectangular width x height picture of the cells, longitude -180 at
// the left edge and north at the top, turned `turnPx` columns to the right
// the way the map turns (source column c shown at (c + turnPx) mod width).
inline QPixmap CellMap(int width, int height, int turnPx = 0)
{
    QImage image(width, height, QImage::Format_RGB32);
    std::vector<int> lonCells(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        lonCells[static_cast<size_t>(x)] = LonCellOf((x + 0.5) * 360.0 / width - 180.0);
    for (int y = 0; y < height; ++y) {
        const int latCell = LatCellOf(90.0 - (y + 0.5) * 180.0 / height);
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int source = ((x - turnPx) % width + width) % width;
            row[x] = CellColour(lonCells[static_cast<size_t>(source)], latCell);
        }
    }
    return QPixmap::fromImage(image);
}

// Where the renderer's camera (2.7 sphere radii away, 45 degree vertical
// field of view) shows the point (latitude, longitude) when the globe is
// centred on (centreLat, centreLon): the pixel position on a width x height
// image, y downwards, and the point's facing (1 at the centre, below 0 on
// the far side).
inline QPointF ProjectToImage(double latitude, double longitude, double centreLat, double centreLon, int width,
                              int height, double* facing)
{
    const double b = latitude * DegToRad, l = longitude * DegToRad;
    const double b0 = centreLat * DegToRad, l0 = centreLon * DegToRad;
    const double x = std::cos(b) * std::sin(l - l0);
    const double y = std::cos(b0) * std::sin(b) - std::sin(b0) * std::cos(b) * std::cos(l - l0);
    const double z = std::sin(b0) * std::sin(b) + std::cos(b0) * std::cos(b) * std::cos(l - l0);
    *facing = z;
    const double scale = (height / 2.0) / std::tan(22.5 * DegToRad) / (2.7 - z);
    return QPointF(width / 2.0 + x * scale, height / 2.0 - y * scale);
}

// The radius in pixels of the globe's disc on an image `height` pixels high.
inline double DiscRadiusPx(int height)
{
    return (height / 2.0) * std::tan(std::asin(1.0 / 2.7)) / std::tan(22.5 * DegToRad);
}

// Saves an image a failing test wants looked at; returns the file path.
inline QString SaveForInspection(const QImage& image, const QString& name)
{
    const QString path = QDir::temp().filePath(QStringLiteral("halvorin_%1.png").arg(name));
    image.save(path);
    return path;
}

}  // namespace globetest
