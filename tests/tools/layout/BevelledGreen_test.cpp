#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/LayoutReader.h"
#include "layout/PieceMesher.h"

namespace {

std::vector<MeshFace> mesh(const std::string& layout)
{
    std::istringstream in("colour g 0.1 0.6 0.1\n" + layout);
    std::vector<LayoutPiece> pieces;
    LayoutReader reader(in, "course.layout");
    EXPECT_TRUE(reader.read(pieces)) << reader.getError().describe();
    std::vector<MeshFace> faces;
    PieceMesher mesher("course.layout");
    EXPECT_TRUE(mesher.mesh(pieces, faces)) << mesher.getError().describe();
    return faces;
}

// A bevelled green beside another: its bevel runs along its three open sides,
// mitred at their corners, falls from the green's edge, and none lies against
// the green that goes on from it.
TEST(BevelledGreen, BevelsOnlyItsOpenSides)
{
    const std::vector<MeshFace> faces = mesh("green g 0 0 2 2 0.02 2 bevel\ngreen g 2 0 4 2 0.02 1\n");
    double lowX = 0.0, highX = 0.0, lowZ = 0.0, highZ = 0.0, lowY = 1.0;
    int bevels = 0;
    for (const MeshFace& face : faces) {
        if (face.source.part != FaceSource::Part::Bevel) {
            continue;
        }
        ++bevels;
        EXPECT_EQ(face.source.line, 2);
        for (const LayoutPoint& corner : face.corners) {
            lowX = std::min(lowX, corner.x);
            highX = std::max(highX, corner.x);
            lowZ = std::min(lowZ, corner.z);
            highZ = std::max(highZ, corner.z);
            lowY = std::min(lowY, corner.y);
            EXPECT_LE(corner.y, 0.02);
        }
    }
    EXPECT_GT(bevels, 0);
    EXPECT_DOUBLE_EQ(lowX, -0.3);
    EXPECT_DOUBLE_EQ(highX, 2.0) << "no bevel against the green beside it";
    EXPECT_DOUBLE_EQ(lowZ, -0.3);
    EXPECT_DOUBLE_EQ(highZ, 2.3);
    EXPECT_NEAR(lowY, 0.02 - 0.045, 1e-12);
}

// Its cells along the open sides are small, whatever its own cell; without
// "bevel" the green is cut as before.
TEST(BevelledGreen, CutsSmallCellsAlongItsOpenSides)
{
    const auto largestCell = [](const std::vector<MeshFace>& faces, double nearX) {
        double largest = 0.0;
        for (const MeshFace& face : faces) {
            if (face.source.part != FaceSource::Part::Cell ||
                std::none_of(std::begin(face.corners), std::end(face.corners),
                             [nearX](const LayoutPoint& c) { return c.x == nearX; })) {
                continue;
            }
            for (int i = 0; i < 3; ++i) {
                const LayoutPoint& a = face.corners[i];
                const LayoutPoint& b = face.corners[(i + 1) % 3];
                largest = std::max({largest, std::abs(a.x - b.x), std::abs(a.z - b.z)});
            }
        }
        return largest;
    };
    EXPECT_LE(largestCell(mesh("green g 0 0 4 4 0.02 4 bevel\n"), 0.0), 0.5);
    EXPECT_DOUBLE_EQ(largestCell(mesh("green g 0 0 4 4 0.02 4\n"), 0.0), 4.0);
}

// Whatever its colours, a bevelled green is cut in squares of at most its
// cell: a two-coloured 4 x 4 green of cell 5, closed on every side, is one
// square, where a green without "bevel" is cut along its one-unit stripes.
TEST(BevelledGreen, CutsSquaresWhateverItsColours)
{
    const std::string around = "green g2 -1 -1 5 0 0.02 1\ngreen g2 -1 4 5 5 0.02 1\n"
                               "green g2 -1 0 0 4 0.02 1\ngreen g2 4 0 5 4 0.02 1\n";
    const auto cellsOf = [&around](const std::string& green) {
        int cells = 0;
        for (const MeshFace& face : mesh("colour g2 0.1 0.6 0.1  0.2 0.7 0.2\n" + around + green)) {
            cells += face.source.line == 7 ? 1 : 0;
        }
        return cells;
    };
    EXPECT_EQ(cellsOf("green g2 0 0 4 4 0.02 5 bevel\n"), 2);
    EXPECT_EQ(cellsOf("green g2 0 0 4 4 0.02 5\n"), 8);
}

} // namespace
