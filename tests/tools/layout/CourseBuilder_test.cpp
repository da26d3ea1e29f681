/*
 * Gives layout texts to CourseBuilder and checks both outcomes of read(). For a good layout,
 * build() writes the scene and parses it back with SceneParser, so counts, normals and colours are
 * those of the written text, rounding included. For a bad one, the complete error message is
 * compared. Two tables, of shapes and of mistakes, drive the parameterised tests; a new case is a
 * new row.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/CourseBuilder.h"
#include "play/CourseRules.h"
#include "explore/CourseSurvey.h"
#include "course/SceneParser.h"

namespace {

// The largest length of the difference between a face's normal and the expected direction. It
// leaves room for directions written with six digits, such as 0.707107 for the root of one half.
constexpr float kTolerance = 1e-5f;

// The faces of a layout as the game reads the course file built from it.
std::vector<std::unique_ptr<Polygon>> build(const std::string& layout, std::string* sceneText = nullptr)
{
    CourseBuilder builder;
    std::istringstream in(layout);
    // EXPECT and not ASSERT, here and below: ASSERT returns without a value, which a function that
    // returns the faces cannot do. After a failure the test goes on with whatever was parsed.
    EXPECT_TRUE(builder.read(in, "")) << builder.getError().describe();
    std::stringstream scene;
    builder.write(scene);
    if (sceneText != nullptr) {
        *sceneText = scene.str();
    }
    std::vector<std::unique_ptr<Polygon>> faces;
    SceneParser parser(scene, "scene.txt");
    EXPECT_TRUE(parser.parse(faces)) << parser.getError().describe();
    // The builder's own count must agree with what the parser found, so no face is lost or added
    // on the way through the text.
    EXPECT_EQ(static_cast<int>(faces.size()), builder.getFaceCount());
    return faces;
}

// Tells a face from its reverse: opposite unit normals differ by a length of 2, far above the
// tolerance. The direction must have unit length, or no face matches.
int countFacing(const std::vector<std::unique_ptr<Polygon>>& faces, const Triple& direction)
{
    int count = 0;
    for (const std::unique_ptr<Polygon>& face : faces) {
        count += (face->getNormal() - direction).length() < kTolerance;
    }
    return count;
}

const Triple kUp(0, 1, 0);

struct Shape {
    const char* name;
    const char* layout;
    int faces;
    Triple facing; // the direction the first face looks
    // How many of the faces look that way; the others may look anywhere. The "wall" row has 14
    // faces, of which the 2 of its inner face look towards -z.
    int facingThatWay;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of Shape;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const Shape& c, std::ostream* out)
{
    *out << c.name;
}

class CourseBuilderShapes : public testing::TestWithParam<Shape> {};

TEST_P(CourseBuilderShapes, MakesItsFacesLookTheRightWay)
{
    const Shape& shape = GetParam();
    const std::vector<std::unique_ptr<Polygon>> faces = build(std::string("colour c 0.1 0.6 0.1\n") + shape.layout);
    ASSERT_EQ(static_cast<int>(faces.size()), shape.faces);
    EXPECT_EQ(countFacing(faces, shape.facing), shape.facingThatWay);
}

// The counts are of triangles, mostly two to a flat piece. "wall": 3 faces x 2, and at 2 ends a
// cap and a guard of 2 each, 6 + 8 = 14. "jutting corner": 2 walls x 6, the ends' 8 and a guard of
// 2, 22. "closed ring": 4 walls x 6 and 4 corners x (1 top + 2 outer), 36, of which 4 x 2 + 4 x 1
// = 12 look up. "cup": 72 less the 16 of the pit's eight upright sides leaves 56 looking up.
INSTANTIATE_TEST_SUITE_P(
    Pieces, CourseBuilderShapes,
    testing::Values(
        // 4 x 2 cells of two triangles, all looking up.
        Shape{"green", "green c 0 0 2 1 0.02 0.5", 16, kUp, 16},
        // 2 across, and 3 along the slope of length 2.24.
        Shape{"patch", "patch c 1  0 0 0  2 0 0  2 1 2  0 1 2", 12, Triple(0, 0.894427f, -0.447214f), 12},
        Shape{"triangle", "triangle c  0 0 0  1 0 0  0 0 1", 1, kUp, 1},
        // Walking along +x the course is on the left, towards -z.
        Shape{"bare wall", "wall c 0.25 0  0 0 0  2 0 0", 2, Triple(0, 0, -1), 2},
        // Inner face, top and outer face, then at each end a cap and a guard inside.
        Shape{"wall", "wall c 0.25 0.1  0 0 0  2 0 0", 14, Triple(0, 0, -1), 2},
        // A right turn juts into the course: a guard inside the corner looks back at it.
        Shape{"jutting corner", "wall c 0.25 0.1  0 0 0  2 0 0  2 0 2", 22, Triple(0.707107f, 0, -0.707107f), 2},
        // A closed ring turning left at every corner has neither caps nor guards;
        // at each corner a top and an outer face close the wedge between its walls.
        Shape{"closed ring", "wall c 0.25 0.1  0 0 0  0 0 2  2 0 2  2 0 0  0 0 0", 36, kUp, 12},
        // The tile's three rings, the pit's eight sides and its floor.
        Shape{"cup", "cup c c 7 23.5 0.02 1 0.15 -0.06", 72, kUp, 56}),
    [](const testing::TestParamInfo<Shape>& info) {
        // GoogleTest takes letters, digits and underscores in a test name, so "bare wall" becomes
        // "bare_wall". Names must also differ from row to row.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(CourseBuilder, StripesAGreenAcrossZAndSharesCorners)
{
    // Takes the written text as well as the faces, because its first line holds the number of
    // corners, which the parsed faces do not show.
    std::string scene;
    const std::vector<std::unique_ptr<Polygon>> faces =
        build("colour lawn 0 0.5 0  0 0.6 0\ngreen lawn 0 0 1 3 0 2\n", &scene);
    // The cell of 2 is wider than the green, so there is one cell across x, yet z is still cut at
    // each unit for the stripes: 3 strips x 2 triangles.
    ASSERT_EQ(faces.size(), 6u);
    for (const std::unique_ptr<Polygon>& face : faces) {
        // A triangle's centroid lies inside its strip: in the strip from z = 1 to 2 the two lie at
        // 1.33 and 1.67, both floored to 1, so they take the second colour.
        const bool oddStripe = static_cast<int>(std::floor(face->getCentroid().getZ())) % 2 != 0;
        EXPECT_FLOAT_EQ(static_cast<float>(face->getColor().getGreen()), oddStripe ? 0.6f : 0.5f);
    }
    // Three strips of one cell share their edges: 8 corners in all.
    EXPECT_EQ(scene.substr(0, scene.find('\n')), "8");
}

TEST(CourseBuilder, CutsTheCupIntoTheGreenAroundIt)
{
    const std::vector<std::unique_ptr<Polygon>> faces =
        build("colour g 0.1 0.6 0.1\n"
              "green g 6 22 8 23 0.02 0.5\n"
              "green g 6 23 6.5 24 0.02 0.5\n"
              "green g 7.5 23 8 24 0.02 0.5\n"
              "green g 6 24 8 25 0.02 0.5\n"
              "green g 6.5 23 7.5 24 0.02 0.5\n" // under the tile: left out
              "cup g g 7 23.5 0.02 1 0.15 -0.06\n");
    // The tile covers x 6.5 to 7.5 and z 23 to 24. The four greens around it have 4 x 2, 1 x 2, 1
    // x 2 and 4 x 2 cells of two triangles, 40 in all, and the fifth adds none: 112 with the cup.
    EXPECT_EQ(faces.size(), 72u + 2u * (8u + 2u + 2u + 8u));
    const CourseSurvey survey(faces, CourseRules());
    EXPECT_TRUE(survey.isCupOpen());
    EXPECT_EQ(survey.getDownwardFaces(), 0);
}

struct Mistake {
    const char* layout;
    const char* error;
};

void PrintTo(const Mistake& c, std::ostream* out)
{
    *out << "layout \"" << c.layout << "\"";
}

class CourseBuilderMistakes : public testing::TestWithParam<Mistake> {};

TEST_P(CourseBuilderMistakes, AreNamedWithTheirLine)
{
    CourseBuilder builder;
    std::istringstream in(std::string("colour g 0.1 0.6 0.1  # a comment\n") + GetParam().layout);
    EXPECT_FALSE(builder.read(in, ""));
    EXPECT_EQ(builder.getError().describe(), GetParam().error);
}

// Some rows sit at a limit: a cup radius of 0.5 in a tile of 1 is refused because it must be less
// than half the tile, and a width of 0.0000004 becomes zero at six decimals. In the last row the
// green is 1.25 wide with cell 0.5, so it is cut into 3 cells of 0.416667; the second, from
// 6.41667 to 6.83333, is the one that crosses the tile's edge at 6.5.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CourseBuilderMistakes,
    testing::Values(
        Mistake{"hill g 0 0 1 1", "line 2: unknown piece \"hill\""},
        Mistake{"colour x 0 1", "line 2: a colour needs a name and three components, or six for a pair"},
        Mistake{"colour x 0 1 2", "line 2: colour components go from 0 to 1"},
        Mistake{"green lawn 0 0 1 1 0 1", "line 2: no colour named \"lawn\""},
        Mistake{"green g 0 0 1 1 0", "line 2: a green needs x0 z0 x1 z1 y cell"},
        Mistake{"green g 0 0 0 1 0 1", "line 2: a green needs an area"},
        Mistake{"green g 0 0 1 1 0 0", "line 2: the cell size must be positive"},
        Mistake{"green g 0 0 1 1 0 1 more", "line 2: unexpected text after the green"},
        Mistake{"green g 0 0 9000 9000 0 0.001", "line 2: the cells are too small: more than 100000 for one piece"},
        Mistake{"green g 0 0 1e9 1 0 1", "line 2: numbers must lie between -10000 and 10000"},
        Mistake{"green g 0 0 0.0000004 1 0 1", "line 2: a face is too small to keep its area with six decimals"},
        Mistake{"triangle g  0 0 0  0.0000001 0 0  0 0 0.0000001",
                "line 2: a face is too small to keep its area with six decimals"},
        Mistake{"patch g 1  0 0 0  1 0 0  1 1 0  0 1 0", "line 2: a patch must not stand upright or fold; use a wall"},
        Mistake{"triangle g  0 0 0  1 0 0  2 0 0",
                "line 2: a triangle must not stand upright or have no area; use a wall"},
        Mistake{"wall g 0.2 0.1  0 0 0", "line 2: a wall needs two or more points x y z"},
        Mistake{"wall g 0.2 0.1  0 0 0  0 1 0", "line 2: two wall points in a row stand at the same place"},
        Mistake{"wall g 0 0.1  0 0 0  1 0 0", "line 2: a wall needs a positive height and a thickness of 0 or more"},
        Mistake{"cup g g 7 23.5 0.02 1 0.5 -0.06",
                "line 2: a cup needs 0 < radius < tile / 2 and its floor below the green"},
        Mistake{"green g 0 0 1 1 0 1\ncolour g 0.2 0.2 0.2",
                "line 3: the colour \"g\" is defined again after line 2 used it: give the new colour a name of its "
                "own, or define each colour once, before the pieces"},
        Mistake{"green g 0 0 2 2 0.02 1\ngreen g 1 1 3 3 0.05 1",
                "line 3: this green overlaps the green of line 2 (x 1 to 2, z 1 to 2): a ball there meets two "
                "floors; end one green at the other's edge"},
        Mistake{"cup g g 7 23.5 0.02 1 0.15 -0.06\ngreen g 6 23 7.25 24 0.02 0.5",
                "line 3: a cell (x 6.41667 to 6.83333, z 23 to 23.5) overlaps a cup tile (x 6.5 to 7.5, z 23 to 24) "
                "in part; split the green along the tile's edges x = 6.5, x = 7.5, z = 23 and z = 24, and leave the "
                "part under the tile to the cup"}));

TEST(CourseBuilder, ALayoutThatMakesNoFaceIsRefused)
{
    // An empty text, comments alone and a colour alone: none has a faulty line, so the message
    // names the file without a line.
    for (const char* layout : {"", "# nothing but a comment\n\n", "colour g 0.1 0.6 0.1\n"}) {
        CourseBuilder builder;
        std::istringstream in(layout);
        EXPECT_FALSE(builder.read(in, "course.layout"));
        EXPECT_EQ(builder.getError().describe(), "course.layout: makes no faces: a course needs a green at least");
    }
}

} // namespace
