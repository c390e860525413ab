// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The globe's latitude/longitude sphere of radius 1, textured with an
// equirectangular picture.

#include <cstdint>
#include <vector>

class SphereMesh {
public:
    // One vertex as the vertex buffer holds it: 20 bytes.
    struct Vertex {
        float x, y, z;  // position on the unit sphere
        float u, v;  // texture coordinates; v = 0 at the south pole
    };

    // slices: divisions around the polar axis; stacks: latitude rows between
    // the poles. Every index must fit 16 bits, so
    // (slices + 1) * (stacks + 2) must stay at or below 65536.
    SphereMesh(int slices, int stacks);

    int slices;
    int stacks;
    int triangleCount = 0;
    std::vector<Vertex> vertices;  // (slices + 1) * (stacks + 2)
    std::vector<std::uint16_t> indices;  // 6 * slices * (stacks + 1)
};

static_assert(sizeof(SphereMesh::Vertex) == 20, "the vertex buffer layout expects 5 packed floats");
