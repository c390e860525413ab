// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/sphere_mesh.h"

#include <cmath>

namespace {
// Builds a unit sphere as a grid of longitude columns, each running from the south pole to the
// north pole, then joins neighbouring columns with two triangles per cell. The index arithmetic
// relies on the order in which the vertices were pushed.
const double TwoPi = 6.283185307179586;
const double Pi = 3.141592653589793;
}  // namespace

SphereMesh::SphereMesh(int slices_, int stacks_)
    : slices(slices_),
      stacks(stacks_)
{
    vertices.reserve(static_cast<size_t>((slices + 1) * (stacks + 2)));
    // The last column repeats the first one's position with u = 1 instead of 0, so the texture
    // does not run backwards across the seam.
    for (int i = 0; i <= slices; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(slices);
        const double phi = u * TwoPi;
        for (int j = 0; j <= stacks + 1; ++j) {
            const float v = static_cast<float>(j) / static_cast<float>(stacks + 1);
            const double theta = v * Pi - Pi / 2;
            vertices.push_back({static_cast<float>(std::cos(phi) * std::cos(theta)),
                                static_cast<float>(std::sin(theta)),
                                static_cast<float>(std::sin(phi) * std::cos(theta)), u, v});
        }
    }

    indices.reserve(static_cast<size_t>(6 * slices * (stacks + 1)));
    for (int i = 0; i < slices; ++i) {
        for (int j = 0; j <= stacks; ++j) {
            // With stacks = 2 a column holds 4 vertices, so i = 1, j = 0 gives a = 4 and b = 8.
            const std::uint16_t a = static_cast<std::uint16_t>(i * (stacks + 2) + j);
            const std::uint16_t b = static_cast<std::uint16_t>((i + 1) * (stacks + 2) + j);
            const std::uint16_t a1 = static_cast<std::uint16_t>(a + 1);
            const std::uint16_t b1 = static_cast<std::uint16_t>(b + 1);
            // Counter-clockwise seen from outside, so back-face culling hides the far side.
            indices.insert(indices.end(), {a, a1, b1, b1, b, a});
            triangleCount += 2;
        }
    }
}
