// SPDX-License-Identifier: GPL-3.0-or-later
// The globe's sphere: sizes, index range, texture layout and winding.
#include <cmath>

#include <QVector3D>

#include "map/sphere_mesh.h"
#include "tests/test_support.h"

// Checks the unit sphere the globe is drawn from, on a 100 x 100 mesh that each test builds for
// itself. Vertices are stored column by column, each running from the south pole to the north,
// with stacks + 2 of them to a column, so vertex (i, j) sits at i * (stacks + 2) + j. Triangles
// are consecutive triples in the index list. The tests share no state and may run in any order.
class TestSphereMesh : public QObject {
    Q_OBJECT

private slots:
    void Counts();
    void IndicesStayWithinTheVertices();
    void PolesAndTextureCoordinates();
    void TrianglesWindCounterClockwiseFromOutside();
};

void TestSphereMesh::Counts()
{
    const SphereMesh mesh(100, 100);
    QCOMPARE(mesh.slices, 100);
    QCOMPARE(mesh.stacks, 100);
    // 101 columns of 102 vertices make 10302. The 100 x 101 cells between them, at two triangles
    // each, make 20200 triangles and 60600 indices.
    QCOMPARE(static_cast<int>(mesh.vertices.size()), 10302);
    QCOMPARE(static_cast<int>(mesh.indices.size()), 60600);
    QCOMPARE(mesh.triangleCount, 20200);
    QCOMPARE(static_cast<int>(sizeof(SphereMesh::Vertex)), 20);
}

void TestSphereMesh::IndicesStayWithinTheVertices()
{
    const SphereMesh mesh(100, 100);
    for (size_t k = 0; k < mesh.indices.size(); ++k)
        QVERIFY2(mesh.indices[k] < mesh.vertices.size(), qPrintable(QString("index %1").arg(k)));
    // Every vertex is used: no part of the texture is left off the sphere.
    std::vector<bool> used(mesh.vertices.size(), false);
    // A bad index has already ended the test in the loop above, so this write stays inside used.
    for (auto index : mesh.indices)
        used[index] = true;
    for (size_t k = 0; k < used.size(); ++k)
        QVERIFY2(used[k], qPrintable(QString("vertex %1 unused").arg(k)));
}

void TestSphereMesh::PolesAndTextureCoordinates()
{
    const SphereMesh mesh(100, 100);
    const int rows = mesh.stacks + 2;
    // The last pass, i = 100, is the seam: the column lies where column 0 does but has u = 1
    // instead of 0, so the last slice does not run back through the whole texture.
    for (int i = 0; i <= mesh.slices; i += 25) {
        const SphereMesh::Vertex& south = mesh.vertices[i * rows];
        const SphereMesh::Vertex& north = mesh.vertices[i * rows + rows - 1];
        QCOMPARE_NEAR(south.y, -1.0, 1e-7);  // unit sphere radius
        QCOMPARE_NEAR(north.y, 1.0, 1e-7);
        QCOMPARE_NEAR(south.v, 0.0, 0.0);
        QCOMPARE_NEAR(north.v, 1.0, 0.0);
        QCOMPARE_NEAR(south.u, i / 100.0, 1e-7);
    }
    // Vertex (i, j) sits at phi = 2 pi u, theta = pi v - pi / 2, on the unit sphere.
    for (int i = 0; i <= mesh.slices; i += 7) {
        for (int j = 0; j < rows; j += 9) {
            const SphereMesh::Vertex& p = mesh.vertices[i * rows + j];
            const double phi = p.u * 6.283185307179586;
            const double theta = p.v * 3.141592653589793 - 3.141592653589793 / 2;
            QCOMPARE_NEAR(p.v, j / 101.0, 1e-7);
            QCOMPARE_NEAR(p.x, std::cos(phi) * std::cos(theta), 1e-6);
            QCOMPARE_NEAR(p.y, std::sin(theta), 1e-6);
            QCOMPARE_NEAR(p.z, std::sin(phi) * std::cos(theta), 1e-6);
            QCOMPARE_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 1.0, 1e-6);
        }
    }
}

void TestSphereMesh::TrianglesWindCounterClockwiseFromOutside()
{
    const SphereMesh mesh(100, 100);
    int degenerate = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        auto at = [&](size_t k) {
            const SphereMesh::Vertex& v = mesh.vertices[mesh.indices[k]];
            return QVector3D(v.x, v.y, v.z);
        };
        const QVector3D a = at(t), b = at(t + 1), c = at(t + 2);
        // By the right-hand rule this points towards a viewer who sees a, b, c counter-clockwise.
        const QVector3D normal = QVector3D::crossProduct(b - a, c - a);
        // The two triangles of each cell touching a pole collapse to a line.
        if (normal.length() < 1e-6f) {
            // The smallest real triangles, next to a pole, give a length of about 0.031 x 0.002 =
            // 6e-5, well above the limit.
            ++degenerate;
            continue;
        }
        // The sphere is centred on the origin, so the corners' mean also serves as the outward
        // direction.
        const QVector3D outward = (a + b + c) / 3.0f;
        QVERIFY2(QVector3D::dotProduct(normal, outward) > 0.0f,
                 qPrintable(QString("triangle %1 winds clockwise from outside").arg(t / 3)));
    }
    // One triangle per slice at each pole, 200 in all. The exact count proves that the other 20000
    // were tested and not skipped.
    QCOMPARE(degenerate, 2 * mesh.slices);
}

HALVORIN_TEST_MAIN(TestSphereMesh)
#include "test_sphere_mesh.moc"
