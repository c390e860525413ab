// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shading picture of a body in the sky, computed straight into image
// memory. The arithmetic is that of drawing the picture point by point with a
// painter (single precision, the same operations in the same order), so the
// two give the same pixel values; only the painter's per-point cost is gone.

#include <vector>

class QImage;

namespace shade {

// Degrees to radians the way the shading does it: the product with
// 3.14159265359 / 180 in double precision, rounded to single.
float Radians(double degrees);

// Makes sinTable and cosTable hold the sine and cosine of the longitude of
// each of `width` pixel columns (column c is longitude (c / width - 0.5) * 360)
// and records width in *tableWidth. Does nothing when *tableWidth already is
// width. Returns false when the tables cannot be allocated; they are then
// empty and *tableWidth is 0, so the next call tries again.
bool PrepareColumns(std::vector<float>* sinTable, std::vector<float>* cosTable, int* tableWidth, int width);

// The body's direction scaled by the gain, single precision.
struct BodyDirection {
    float a;  // sin(longitude) * cos(latitude) * gain
    float b;  // sin(latitude) * gain
    float c;  // cos(longitude) * cos(latitude) * gain
};
// latitude, longitude of the sub-point in degrees; gain > 0 (10 for the Sun,
// 8 for the Moon) sets the width of the grey ramp: white above asin(1/gain).
BodyDirection Direction(double latitude, double longitude, double gain);

// Writes the grey level of every pixel into image, whose width must equal the
// tables' and whose format is Format_RGB32, Format_ARGB32 or
// Format_ARGB32_Premultiplied (all take the opaque grey 0xffLLLLLL). Row r is
// latitude ((r / height) - 0.5) * -180. Returns false, writing nothing, when
// the image does not fit those terms.
bool FillImage(QImage* image, const float* sinTable, const float* cosTable, int tableWidth, const BodyDirection& body);

}  // namespace shade
