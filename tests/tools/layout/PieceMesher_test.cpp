#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "layout/PieceMesher.h"

namespace {

const LayoutPiece::Paint kPaint{"0 0.6 0", "0 0.6 0"};

bool isUpright(const MeshFace& face)
{
    const LayoutPoint(&c)[3] = face.corners;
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
        {LayoutPiece::Wall{kPaint, 0.25, 0.0, {{0, 0, 0}, {1, 0, 0}}, false}, 3},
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

// The faces of one wall that are of the given part.
std::vector<MeshFace> partsOf(const LayoutPiece::Wall& wall, FaceSource::Part part)
{
    PieceMesher mesher("course.layout");
    std::vector<MeshFace> faces;
    EXPECT_TRUE(mesher.mesh({{wall, 1}}, faces)) << mesher.getError().describe();
    std::vector<MeshFace> found;
    for (const MeshFace& face : faces) {
        if (face.source.part == part) {
            found.push_back(face);
        }
    }
    return found;
}

// Whether an upright face runs neither along x nor along z.
bool isAcross(const MeshFace& face)
{
    const LayoutPoint(&c)[3] = face.corners;
    const bool alongX = c[0].z == c[1].z && c[1].z == c[2].z;
    const bool alongZ = c[0].x == c[1].x && c[1].x == c[2].x;
    return !alongX && !alongZ;
}

// A backed wall has a face just behind its playing side, facing the same
// way, whose joints fall midway between the front's two-unit faces.
TEST(PieceMesher, BacksAWallWithItsJointsBetweenTheFront)
{
    // Walking +x, the playing side is -z.
    const LayoutPiece::Wall wall{kPaint, 0.25, 0.12, {{0, 0, 0}, {4, 0, 0}}, true};
    const std::vector<MeshFace> backing = partsOf(wall, FaceSource::Part::Backing);
    ASSERT_EQ(backing.size(), 2u * 3u);
    std::vector<double> joints;
    for (const MeshFace& face : backing) {
        EXPECT_LT(normalOf(face.corners[0], face.corners[1], face.corners[2]).z, 0.0);
        for (const LayoutPoint& corner : face.corners) {
            EXPECT_DOUBLE_EQ(corner.z, 0.005);
            joints.push_back(corner.x);
        }
    }
    std::sort(joints.begin(), joints.end());
    joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
    EXPECT_EQ(joints, (std::vector<double>{0.0, 1.0, 3.0, 4.0}));
    const LayoutPiece::Wall plain{kPaint, 0.25, 0.12, {{0, 0, 0}, {4, 0, 0}}, false};
    EXPECT_TRUE(partsOf(plain, FaceSource::Part::Backing).empty());
}

// Where a backed wall turns towards its playing side, a short face across
// the corner stands just behind its point, facing into the corner; a corner
// that juts into the course gets none.
TEST(PieceMesher, BacksACornerThatTurnsTowardsThePlayingSide)
{
    // Walking +x then -z: the playing side is -z, then -x; the corner at (2, 0) turns towards it.
    const LayoutPiece::Wall wall{kPaint, 0.25, 0.12, {{0, 0, 0}, {2, 0, 0}, {2, 0, -2}}, true};
    std::vector<MeshFace> across;
    for (const MeshFace& face : partsOf(wall, FaceSource::Part::Backing)) {
        if (isAcross(face)) {
            across.push_back(face);
        }
    }
    ASSERT_EQ(across.size(), 2u);
    const LayoutPoint normal = normalOf(across[0].corners[0], across[0].corners[1], across[0].corners[2]);
    EXPECT_LT(normal.x, 0.0);
    EXPECT_LT(normal.z, 0.0);
    const LayoutPiece::Wall jutting{kPaint, 0.25, 0.12, {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, true};
    for (const MeshFace& face : partsOf(jutting, FaceSource::Part::Backing)) {
        EXPECT_FALSE(isAcross(face));
    }
}

// A backed wall's corner that juts into the course, and each edge where its
// front meets an open end, get a face 0.1 wide just behind the point, facing
// the way the point points; a closed wall with no jutting corner gets none.
TEST(PieceMesher, CapsTheJuttingCornersAndEndsOfABackedWall)
{
    // Walking +x then +z: the playing side is -z, then +x; the corner at (2, 0) juts towards it.
    const LayoutPiece::Wall jutting{kPaint, 0.25, 0.12, {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, true};
    const std::vector<MeshFace> caps = partsOf(jutting, FaceSource::Part::Cap);
    ASSERT_EQ(caps.size(), 3u * 2u);
    int atCorner = 0;
    for (const MeshFace& face : caps) {
        const LayoutPoint normal = normalOf(face.corners[0], face.corners[1], face.corners[2]);
        EXPECT_DOUBLE_EQ(normal.y, 0.0);
        const LayoutPoint middle = (face.corners[0] + face.corners[1] + face.corners[2]) * (1.0 / 3.0);
        if (std::hypot(middle.x - 2.0, middle.z) < 0.05) {
            ++atCorner;
            EXPECT_GT(normal.x, 0.0);
            EXPECT_LT(normal.z, 0.0);
        }
    }
    EXPECT_EQ(atCorner, 2);
    const LayoutPiece::Wall box{kPaint, 0.25, 0.12, {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}, {0, 0, 0}}, true};
    EXPECT_TRUE(partsOf(box, FaceSource::Part::Cap).empty());
    const LayoutPiece::Wall plain{kPaint, 0.25, 0.12, {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, false};
    EXPECT_TRUE(partsOf(plain, FaceSource::Part::Cap).empty());
}

} // namespace
