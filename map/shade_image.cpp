// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/shade_image.h"

#include <QImage>
#include <cmath>
#include <cstdint>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace shade {

namespace {

// Paints a grey picture whose brightness follows the sine of a body's elevation over an
// equirectangular grid. Each value is the dot product of the pixel's direction with the vector
// from Direction, split so that longitude sits in column tables and latitude in one set of terms
// per row. The caller owns the tables: PrepareColumns must succeed for the image's width before
// FillImage, which runs Row and FillRow for each scan line.
constexpr double RadiansPerDegree = 3.14159265359 / 180.0;

// The terms of one row: v(c) = cx * cos(c) + ay * sin(c) + bz.
struct RowTerms {
    float bz, ay, cx;
};

RowTerms Row(const BodyDirection& body, int r, int height)
{
    // Row 0 is the north pole and the last row stops one step short of the south pole: with height
    // 180, r = 45 gives q = 0.25 and phi = 45 degrees.
    const float q = static_cast<float>(r) / static_cast<float>(height);
    const float phi = Radians((static_cast<double>(q) - 0.5) * -180.0);
    const float sr = std::sin(phi);
    const float cr = std::cos(phi);
    return {sr * body.b, body.a * cr, body.c * cr};
}

// One pixel: the clamped elevation sine to a grey level 0-255 (the product in
// double precision, truncated), as opaque grey. A NaN counts as below the
// horizon.
inline std::uint32_t Pixel(float v)
{
    v = v > 0.0f ? v : 0.0f;
    v = v > 1.0f ? 1.0f : v;
    // Truncated, not rounded: v = 0.5 gives 127.5, then 127 (0x7f), and the multiplication copies
    // it into all three colour bytes, 0xff7f7f7f.
    const std::uint32_t level = static_cast<std::uint32_t>(static_cast<int>(static_cast<double>(v) * 255.0)) & 0xffu;
    return 0xff000000u | level * 0x010101u;
}

void FillRow(std::uint32_t* out, const float* sinTable, const float* cosTable, int width, const RowTerms& t)
{
    int c = 0;
#if defined(__SSE2__)
    // Four columns at a time with the same IEEE operations as Pixel(): maxps
    // and minps give 0 for a NaN and the clamp for everything else, and the
    // scaling runs in double precision two lanes at a time.
    const __m128 cx = _mm_set1_ps(t.cx);
    const __m128 ay = _mm_set1_ps(t.ay);
    const __m128 bz = _mm_set1_ps(t.bz);
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128d scale = _mm_set1_pd(255.0);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
    for (; c + 4 <= width; c += 4) {
        __m128 v = _mm_add_ps(
            _mm_add_ps(_mm_mul_ps(cx, _mm_loadu_ps(cosTable + c)), _mm_mul_ps(ay, _mm_loadu_ps(sinTable + c))), bz);
        // Operand order matters: maxps returns its second operand when either is NaN, so zero must
        // stay second.
        v = _mm_min_ps(_mm_max_ps(v, zero), one);
        const __m128i lo = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(v), scale));
        const __m128i hi = _mm_cvttpd_epi32(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(v, v)), scale));
        // Each conversion fills only the low two lanes, so joining the low halves puts the four
        // levels back in column order.
        const __m128i level = _mm_unpacklo_epi64(lo, hi);
        const __m128i grey = _mm_or_si128(_mm_or_si128(level, _mm_slli_epi32(level, 8)),
                                          _mm_or_si128(_mm_slli_epi32(level, 16), opaque));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + c), grey);
    }
#endif
    // Finishes the 0 to 3 columns left over, or the whole row without SSE2; with width 10 the
    // blocks stop at c = 8, leaving columns 8 and 9.
    for (; c < width; ++c)
        out[c] = Pixel(t.cx * cosTable[c] + t.ay * sinTable[c] + t.bz);
}

}  // namespace

float Radians(double degrees)
{
    return static_cast<float>(degrees * RadiansPerDegree);
}

bool PrepareColumns(std::vector<float>* sinTable, std::vector<float>* cosTable, int* tableWidth, int width)
{
    if (*tableWidth == width && static_cast<int>(sinTable->size()) == width
        && static_cast<int>(cosTable->size()) == width)
        return true;
    // Swapping with an empty vector releases the storage, which clear() would not, so the old
    // tables are gone before the new ones are allocated.
    std::vector<float>().swap(*sinTable);
    std::vector<float>().swap(*cosTable);
    *tableWidth = 0;
    if (width <= 0)
        return false;
    try {
        sinTable->resize(static_cast<size_t>(width));
        cosTable->resize(static_cast<size_t>(width));
    } catch (const std::bad_alloc&) {
        std::vector<float>().swap(*sinTable);
        std::vector<float>().swap(*cosTable);
        return false;
    }
    for (int c = 0; c < width; ++c) {
        const float lambda = (static_cast<float>(c) / static_cast<float>(width) - 0.5f) * 360.0f;
        const float radians = Radians(lambda);
        (*sinTable)[static_cast<size_t>(c)] = std::sin(radians);
        (*cosTable)[static_cast<size_t>(c)] = std::cos(radians);
    }
    *tableWidth = width;
    return true;
}

BodyDirection Direction(double latitude, double longitude, double gain)
{
    const float phi = Radians(latitude);
    const float lambda = Radians(longitude);
    const float sinPhi = std::sin(phi);
    const float cosPhi = std::cos(phi);
    const float sinLambda = std::sin(lambda);
    const float cosLambda = std::cos(lambda);
    BodyDirection d;
    // With the gain folded in here, the pixel loop needs no extra factor: at gain 10 an elevation
    // sine of 0.05 becomes 0.5, level 127.
    d.a = static_cast<float>(static_cast<double>(sinLambda * cosPhi) * gain);
    d.b = static_cast<float>(static_cast<double>(sinPhi) * gain);
    d.c = static_cast<float>(static_cast<double>(cosLambda * cosPhi) * gain);
    return d;
}

bool FillImage(QImage* image, const float* sinTable, const float* cosTable, int tableWidth, const BodyDirection& body)
{
    // Equal widths keep FillRow from reading past the tables; the height is free, since row terms
    // are computed on the fly.
    if (image == nullptr || image->isNull() || image->width() != tableWidth || sinTable == nullptr
        || cosTable == nullptr)
        return false;
    const QImage::Format f = image->format();
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    const int width = image->width();
    const int height = image->height();
    for (int r = 0; r < height; ++r) {
        auto* out = reinterpret_cast<std::uint32_t*>(image->scanLine(r));
        FillRow(out, sinTable, cosTable, width, Row(body, r, height));
    }
    return true;
}

}  // namespace shade
