// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shading picture drawn the slow, literal way: one painter point per
// pixel, the pen changed whenever the grey level changes, with column tables
// of its own. The fast routine must give exactly these pixels.

#include <QColor>
#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <vector>

namespace shadereference {

// The grey level is the cosine of the angle between a pixel and the point under the source, times
// gain, clamped to 0 to 1. Beyond 90 degrees the cosine is negative and the pixel black. With gain
// 10, a cosine of 0.1 is already full white.
inline void LiteralShadeOverlay(QPixmap* overlay, double latitude, double longitude, double gain)
{
    const double radiansPerDegree = 3.14159265359 / 180.0;
    QPainter painter(overlay);
    const int w = overlay->width();
    const int h = overlay->height();

    std::vector<float> sinTable(static_cast<size_t>(w)), cosTable(static_cast<size_t>(w));
    for (int c = 0; c < w; ++c) {
        // Column 0 is -180 degrees and column w / 2 is 0.
        const float lambda = (static_cast<float>(c) / static_cast<float>(w) - 0.5f) * 360.0f;
        const float radians = static_cast<float>(lambda * radiansPerDegree);
        sinTable[static_cast<size_t>(c)] = std::sin(radians);
        cosTable[static_cast<size_t>(c)] = std::cos(radians);
    }

    const float phiS = static_cast<float>(latitude * radiansPerDegree);
    const float lambdaS = static_cast<float>(longitude * radiansPerDegree);
    // The steps through float and double are part of the result: another rounding could move a
    // pixel by one level.
    const float a = static_cast<float>(static_cast<double>(std::sin(lambdaS) * std::cos(phiS)) * gain);
    const float b = static_cast<float>(static_cast<double>(std::sin(phiS)) * gain);
    const float cc = static_cast<float>(static_cast<double>(std::cos(lambdaS) * std::cos(phiS)) * gain);

    int lastLevel = -1;
    for (int r = 0; r < h; ++r) {
        const float q = static_cast<float>(r) / static_cast<float>(h);
        // Row 0 is +90 degrees, row h / 2 the equator.
        const float phi = static_cast<float>((q - 0.5) * -180.0 * radiansPerDegree);
        const float sr = std::sin(phi);
        const float cr = std::cos(phi);
        const float bz = sr * b;
        const float ay = a * cr;
        const float cx = cc * cr;
        for (int c = 0; c < w; ++c) {
            float v = cx * cosTable[static_cast<size_t>(c)] + ay * sinTable[static_cast<size_t>(c)] + bz;
            v = v > 0.0f ? v : 0.0f;
            if (v > 1.0f)
                v = 1.0f;
            // The fraction is cut off, so 0.5 gives 127. The last level carries over into the next
            // row, since the painter keeps its pen.
            const int level = static_cast<int>(v * 255.0) & 0xff;
            if (level != lastLevel) {
                painter.setPen(QColor(level, level, level));
                lastLevel = level;
            }
            painter.drawPoint(c, r);
        }
    }
    painter.end();
}

}  // namespace shadereference
