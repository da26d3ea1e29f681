#include <vector>

#include <gtest/gtest.h>

#include "layout/PieceMesher.h"

namespace {

const LayoutPiece::Paint kPaint{"0 0.6 0", "0 0.6 0"};

bool isUpright(const MeshFace& face)
{
    const LayoutPoint (&c)[3] = face.corners;
    return normalOf(c[0], c[1], c[2]).y == 0.0;
}

// Walls come first whatever the order of the layout, so that the green, met
// later, supports a ball that touches both; greens come last, after the cup
// that they must leave room for.
TEST(PieceMesher, PutsWallsFirstAndGreensLast)
{
    const std::vector<LayoutPiece> pieces = {
        {LayoutPiece::Green{kPaint, 0.0, 0.0, 1.0, 1.0, 0.0, 1.0, false}, 1},
        {LayoutPiece::Triangle{kPaint, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}}, 2},
        {LayoutPiece::Wall{kPaint, 0.25, 0.0, {{0, 0, 0}, {1, 0, 0}}}, 3},
    };
    PieceMesher mesher("course.layout");
    std::vector<MeshFace> faces;
    ASSERT_TRUE(mesher.mesh(pieces, faces)) << mesher.getError().describe();
    ASSERT_EQ(faces.size(), 2u + 1u + 2u);
    EXPECT_TRUE(isUpright(faces[0]));
    EXPECT_TRUE(isUpright(faces[1]));
    // The triangle, turned to face up, then the green's two triangles.
    EXPECT_EQ(faces[2].corners[1].z, 1.0);
    for (std::size_t i = 2; i < faces.size(); ++i) {
        EXPECT_GT(normalOf(faces[i].corners[0], faces[i].corners[1], faces[i].corners[2]).y, 0.0) << i;
    }
    EXPECT_EQ(faces[3].corners[0].z, 0.0);
}

TEST(PieceMesher, NamesThePieceThatCannotBeCut)
{
    const std::vector<LayoutPiece> pieces = {
        {LayoutPiece::Triangle{kPaint, {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}}, 3},
        {LayoutPiece::Triangle{kPaint, {{0, 0, 0}, {1e-7, 0, 0}, {0, 0, 1e-7}}}, 5},
    };
    PieceMesher mesher("course.layout");
    std::vector<MeshFace> faces;
    EXPECT_FALSE(mesher.mesh(pieces, faces));
    EXPECT_EQ(mesher.getError().describe(), "course.layout:5: a face is too small to keep its area with six decimals");
}

} // namespace
