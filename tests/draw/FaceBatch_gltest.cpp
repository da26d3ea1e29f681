// The batch draws the same window, pixel for pixel and depth for depth, as each
// face's own draw call, and leaves the same state behind, on the bundled
// courses and on large generated ones.

#include <array>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "draw/FaceBatch.h"
#include "support/GlTest.h"
#include "support/BundledFaces.h"
#include "support/OwnedFaces.h"

namespace {

constexpr int kPixels = kGlWindowSize * kGlWindowSize;

// What a drawing leaves: the window's colours and depths, the current colour,
// the polygon modes and the model-view matrix.
struct Window {
    std::vector<unsigned char> colours;
    std::vector<float> depths;
    std::array<float, 4> colour;
    std::array<GLint, 2> polygonModes;
    Matrix modelView;
};

Window capture()
{
    glFinish();
    Window window{std::vector<unsigned char>(3 * kPixels), std::vector<float>(kPixels), currentColor(), {}, {}};
    glReadPixels(0, 0, kGlWindowSize, kGlWindowSize, GL_RGB, GL_UNSIGNED_BYTE, window.colours.data());
    glReadPixels(0, 0, kGlWindowSize, kGlWindowSize, GL_DEPTH_COMPONENT, GL_FLOAT, window.depths.data());
    glGetIntegerv(GL_POLYGON_MODE, window.polygonModes.data());
    window.modelView = currentModelView();
    return window;
}

int differingPixels(const Window& a, const Window& b)
{
    int differing = 0;
    for (int i = 0; i < kPixels; ++i) {
        const bool sameColour = std::memcmp(&a.colours[3 * i], &b.colours[3 * i], 3) == 0;
        const bool sameDepth = std::memcmp(&a.depths[i], &b.depths[i], sizeof(float)) == 0;
        differing += sameColour && sameDepth ? 0 : 1;
    }
    return differing;
}

int litPixels(const Window& window)
{
    int lit = 0;
    for (int i = 0; i < kPixels; ++i) {
        lit += window.colours[3 * i] != 0 || window.colours[3 * i + 1] != 0 || window.colours[3 * i + 2] != 0;
    }
    return lit;
}

struct View {
    Triple eye;
    Triple centre;
};

// A frame's start as the tests know it, with a current colour and polygon
// modes that the faces must replace.
void startFrame(const View& view)
{
    resetGlState();
    glColor3f(1.0f, 0.0f, 1.0f);
    glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
    lookAt(view.eye.getX(), view.eye.getY(), view.eye.getZ(), view.centre.getX(), view.centre.getY(),
           view.centre.getZ());
}

Window drawnFaceByFace(std::vector<Polygon*>& faces, const View& view)
{
    startFrame(view);
    for (Polygon* face : faces) {
        face->draw();
    }
    return capture();
}

Window drawnAsABatch(FaceBatch& batch, const View& view)
{
    startFrame(view);
    batch.draw();
    return capture();
}

struct Scenery {
    const char* name;
    void (*build)(OwnedFaces&);
    std::vector<View> views;
};

std::ostream& operator<<(std::ostream& out, const Scenery& scenery)
{
    return out << scenery.name;
}

using BundledFaces::classic;
using BundledFaces::mesa;

// 10^5 faces round the tee, as the frame rate benchmark's large course.
void largeFloor(OwnedFaces& faces)
{
    constexpr long kFaces = 100000;
    const float half = static_cast<float>(floorSide(kFaces) / 2);
    addBumpyFloor(faces, kFaces, Triple(-half, 0.02f, -half));
}

// Faces crossing one another every way, a new colour with every face, fronts
// and backs seen alike.
void soup(OwnedFaces& faces)
{
    addTriangleSoup(faces, 20000, Triple(-10, -10, -10), Triple(10, 10, 10), 1.0f, 5);
}

// Behind the tee as the game starts, above the middle looking down, and low
// from beyond the hole looking back.
const std::vector<View> kCourseViews = {{Triple(-1, 3.07f, 1), Triple(1, 0.07f, 1)},
                                        {Triple(4.5f, 20, 12), Triple(4.5f, 0, 12.01f)},
                                        {Triple(7, 0.6f, 28), Triple(4, 0, 10)}};

// On the large floor the view reaches only part of it, and the batches
// beyond the view are not sent: behind the tee, from above, low in a corner
// along the diagonal, along an edge with half the view off the floor, and
// low over the middle looking at the horizon.
const std::vector<View> kLargeFloorViews = {{Triple(-1, 3.07f, 1), Triple(1, 0.07f, 1)},
                                            {Triple(0, 60, 0), Triple(0, 0, 0.01f)},
                                            {Triple(-110, 0.5f, -110), Triple(0, 0, 0)},
                                            {Triple(110, 1, -100), Triple(110, 0, 0)},
                                            {Triple(0, 2, 0), Triple(10, 0, 0)}};

const Scenery kSceneries[] = {
    {"classic", classic, kCourseViews},
    {"mesa", mesa, kCourseViews},
    {"largeFloor", largeFloor, kLargeFloorViews},
    {"soup", soup, {{Triple(0, 0, 30), Triple(0, 0, 0)}, {Triple(2, 1, 3), Triple(-5, 0, -5)}}},
};

class BatchPicture : public testing::TestWithParam<Scenery> {};

TEST_P(BatchPicture, IsTheFaceByFacePicture)
{
    OwnedFaces faces;
    GetParam().build(faces);
    FaceBatch batch(&faces.list());
    for (const View& view : GetParam().views) {
        const Window expected = drawnFaceByFace(faces.list(), view);
        const Window actual = drawnAsABatch(batch, view);
        ASSERT_GT(litPixels(expected), kPixels / 10) << "the view at " << view.eye << " shows little";
        EXPECT_EQ(differingPixels(actual, expected), 0) << "from " << view.eye;
        EXPECT_EQ(actual.colour, expected.colour) << "the last face's colour stays current";
        EXPECT_EQ(actual.polygonModes, expected.polygonModes);
        EXPECT_EQ(actual.modelView, expected.modelView);
    }
}

// The test above proves the pictures equal; this one that the views it takes
// on the large floor leave batches out.
TEST(FaceBatch, BatchesWhollyOutsideTheViewAreNotSent)
{
    OwnedFaces faces;
    largeFloor(faces);
    FaceBatch batch(&faces.list());
    for (const View& view : kLargeFloorViews) {
        drawnAsABatch(batch, view);
        EXPECT_GT(batch.getBatchesSent(), 0u) << "from " << view.eye;
        EXPECT_LT(batch.getBatchesSent(), batch.getBatchCount() / 2) << "from " << view.eye;
    }
}

// Faces with corners that are not finite, or far beyond the view, among
// ordinary ones: their batches are sent as the faces would draw themselves.
void strangeFaces(OwnedFaces& faces)
{
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    addTriangleSoup(faces, 600, Triple(-5, -1, -5), Triple(5, 1, 5), 1.0f, 6);
    faces.addTriangle(Triple(kNaN, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    faces.addTriangle(Triple(-kInfinity, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0));
    faces.addTriangle(Triple(-3e38f, 0, -3e38f), Triple(-3e38f, 0, 3e38f), Triple(3e38f, 0, -3e38f));
    faces.addTriangle(Triple(1e30f, 0, 1e30f), Triple(1e30f, 0, 1e30f + 1e25f), Triple(1e30f + 1e25f, 0, 1e30f));
    addTriangleSoup(faces, 600, Triple(-5, -1, -5), Triple(5, 1, 5), 1.0f, 7);
}

TEST(FaceBatch, FacesWithStrangeCornersDrawAsTheyWouldThemselves)
{
    OwnedFaces faces;
    strangeFaces(faces);
    FaceBatch batch(&faces.list());
    for (const View& view : {View{Triple(0, 12, 0), Triple(0, 0, 0.01f)}, View{Triple(8, 2, 8), Triple(0, 0, 0)}}) {
        const Window expected = drawnFaceByFace(faces.list(), view);
        const Window actual = drawnAsABatch(batch, view);
        EXPECT_EQ(differingPixels(actual, expected), 0) << "from " << view.eye;
        EXPECT_EQ(actual.colour, expected.colour);
    }
}

INSTANTIATE_TEST_SUITE_P(Courses, BatchPicture, testing::ValuesIn(kSceneries),
                         [](const testing::TestParamInfo<Scenery>& info) { return info.param.name; });

TEST(FaceBatch, AnEmptyListDrawsNothingAndLeavesTheStateAlone)
{
    OwnedFaces faces;
    FaceBatch batch(&faces.list());
    const View view{Triple(0, 5, 0.01f), Triple()};
    const Window expected = drawnFaceByFace(faces.list(), view);
    const Window actual = drawnAsABatch(batch, view);
    EXPECT_EQ(litPixels(actual), 0);
    EXPECT_EQ(actual.polygonModes, expected.polygonModes);
    EXPECT_EQ(actual.colour, expected.colour);
}

TEST(FaceBatch, AFaceAddedAfterTheFirstDrawIsDrawnToo)
{
    OwnedFaces faces;
    faces.addTriangle(Triple(-2, 0, -2), Triple(-2, 0, 0), Triple(0, 0, -2), Color(1, 0, 0));
    FaceBatch batch(&faces.list());
    const View view{Triple(0, 6, 0.01f), Triple()};
    drawnAsABatch(batch, view);
    faces.addTriangle(Triple(0, 0, 0), Triple(0, 0, 2), Triple(2, 0, 0), Color(0, 0, 1));
    const Window actual = drawnAsABatch(batch, view);
    EXPECT_EQ(differingPixels(actual, drawnFaceByFace(faces.list(), view)), 0);
    EXPECT_EQ(actual.colour, (std::array<float, 4>{0, 0, 1, 1}));
}

} // namespace
