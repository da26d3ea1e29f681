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
    // The edge cells reach 0.01 past the open side, over the bevel's top.
    EXPECT_LE(largestCell(mesh("green g 0 0 4 4 0.02 4 bevel\n"), -0.01), 0.51);
    EXPECT_GT(largestCell(mesh("green g 0 0 4 4 0.02 4 bevel\n"), -0.01), 0.0);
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

// A rail along a side closes it; the face of a step down from the side, no
// higher than the side, and a rail that stands off the side with its body
// away from it, leave it open.
TEST(BevelledGreen, IsClosedOnlyByARailThatStandsAlongItsSide)
{
    const auto bevelledBelow = [](const std::string& wall) {
        double lowZ = 1.0;
        for (const MeshFace& face : mesh("green g 0 0 2 2 0.3 2 bevel\n" + wall)) {
            for (const LayoutPoint& corner : face.corners) {
                lowZ = face.source.part == FaceSource::Part::Bevel ? std::min(lowZ, corner.z) : lowZ;
            }
        }
        return lowZ < -0.2;
    };
    // Walking -x along z = 0, the playing side is +z: the rail's body lies beyond the side.
    EXPECT_FALSE(bevelledBelow("wall g 0.25 0.12  2 0.3 0  0 0.3 0\n"));
    EXPECT_TRUE(bevelledBelow("wall g 0.28 0  0 0.02 0  2 0.02 0\n"));
    // A rail 0.05 beyond the side, its playing face towards it and its body away: a ball falls between.
    EXPECT_TRUE(bevelledBelow("wall g 0.25 0.12  2 0.3 -0.05  0 0.3 -0.05\n"));
}

// The faces of a part, and how far they reach.
struct Reach {
    int faces = 0;
    double lowX = 1e9, highX = -1e9, lowY = 1e9, highY = -1e9, lowZ = 1e9, highZ = -1e9;
};
Reach reachOf(const std::vector<MeshFace>& faces, FaceSource::Part part)
{
    Reach reach;
    for (const MeshFace& face : faces) {
        if (face.source.part != part) {
            continue;
        }
        ++reach.faces;
        for (const LayoutPoint& c : face.corners) {
            reach.lowX = std::min(reach.lowX, c.x);
            reach.highX = std::max(reach.highX, c.x);
            reach.lowY = std::min(reach.lowY, c.y);
            reach.highY = std::max(reach.highY, c.y);
            reach.lowZ = std::min(reach.lowZ, c.z);
            reach.highZ = std::max(reach.highZ, c.z);
        }
    }
    return reach;
}

// Under the bevel's outer edge, 0.3 out and 0.045 down, a skirt runs from
// 0.02 inside it to 0.02 past it, 0.03 lower, falling outward.
TEST(BevelledGreen, HasASkirtUnderItsBevelsOuterEdge)
{
    const std::vector<MeshFace> faces = mesh("green g 0 0 2 2 0.02 2 bevel\ngreen g 2 0 4 2 0.02 1\n");
    const Reach skirt = reachOf(faces, FaceSource::Part::Skirt);
    EXPECT_GT(skirt.faces, 0);
    EXPECT_NEAR(skirt.lowX, -0.32, 1e-12);
    EXPECT_NEAR(skirt.highZ, 2.32, 1e-12);
    EXPECT_NEAR(skirt.highY, 0.02 - 0.045 - 0.03, 1e-12);
    EXPECT_NEAR(skirt.lowY, 0.02 - 0.045 - 0.03 - 0.04 * 0.5, 1e-12);
    for (const MeshFace& face : faces) {
        if (face.source.part == FaceSource::Part::Skirt) {
            EXPECT_GT(normalOf(face.corners[0], face.corners[1], face.corners[2]).y, 0.0);
        }
    }
}

// Where a bridge leaves its side, the bevel widens to a unit beside the bridge's
// foot, narrowing back over 1.5; a green with no surface going on from a
// corner of its open sides has no mouth.
TEST(BevelledGreen, WidensItsBevelBesideABridgesFoot)
{
    const std::vector<MeshFace> faces = mesh("green g 0 0 4 2 0.02 1 bevel\ngreen g 1.6 2 2.4 6 0.02 0.5\n");
    const Reach mouth = reachOf(faces, FaceSource::Part::Mouth);
    EXPECT_EQ(mouth.faces, 2 * 2);
    EXPECT_NEAR(mouth.highZ, 3.0, 1e-12);
    EXPECT_NEAR(mouth.lowX, 0.1, 1e-12);
    EXPECT_NEAR(mouth.highX, 3.9, 1e-12);
    EXPECT_NEAR(mouth.lowY, 0.02 - 0.15, 1e-12);
    EXPECT_EQ(reachOf(mesh("green g 0 0 4 2 0.02 1 bevel\n"), FaceSource::Part::Mouth).faces, 0);
}

} // namespace
