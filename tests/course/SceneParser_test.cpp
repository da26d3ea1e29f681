/*
 * Checks the stream-based scene parser on whole files: a vertex count and vertices, then a face
 * count and faces made of three vertex indices and three colour components. parseFile writes the
 * text to a temporary file, parses it and hands back the outcome, the faces and the error
 * together. The tests cover corner order, shared vertices, free layout and empty scenes, then the
 * exact message and line for a table of bad inputs. The last one reads from a stream that opens
 * but cannot be read.
 */
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "course/Polygon.h"
#include "course/SceneParser.h"
#include "support/TempDir.h"

namespace {

// Both faces list their corners so that the normal points up: face 0 2 1 has edges (1, 0, 1) and
// (1, 0, 0), whose cross product is (0, 1, 0).
const std::string kSquare = "4\n"
                            "0 0 0\n"
                            "1 0 0\n"
                            "1 0 1\n"
                            "0 0 1\n"
                            "2\n"
                            "0 2 1 0.0 0.6 0.0\n"
                            "0 3 2 0.0 0.6 0.0\n";

struct Parsed {
    bool ok = false;
    std::vector<std::unique_ptr<Polygon>> faces;
    SceneParser::Error error;
};

Parsed parseFile(const std::string& content)
{
    // Declared before the stream, so the stream is closed before the directory object is
    // destroyed.
    const TempDir dir;
    std::ifstream in(dir.write("scene.txt", content));
    SceneParser parser(in, "scene.txt");
    Parsed result;
    result.ok = parser.parse(result.faces);
    result.error = parser.getError();
    return result;
}

void expectSameCorners(const Polygon& face, const Polygon::Corners& expected)
{
    // Compares exactly, without a tolerance, because corners must be the very floats read. The
    // ASSERT on the size leaves only this helper; the calling test goes on.
    const Polygon::Corners& corners = face.getVertices();
    ASSERT_EQ(corners.size(), expected.size());
    for (std::size_t i = 0; i < corners.size(); ++i) {
        EXPECT_EQ(corners[i].getX(), expected[i].getX()) << "corner " << i;
        EXPECT_EQ(corners[i].getY(), expected[i].getY()) << "corner " << i;
        EXPECT_EQ(corners[i].getZ(), expected[i].getZ()) << "corner " << i;
    }
}

TEST(SceneParser, ReadsFacesWithCornersInFileOrder)
{
    const Parsed parsed = parseFile(kSquare);
    ASSERT_TRUE(parsed.ok) << parsed.error.describe();
    ASSERT_EQ(parsed.faces.size(), 2u);
    expectSameCorners(*parsed.faces[0], {Triple(0, 0, 0), Triple(1, 0, 1), Triple(1, 0, 0)});
    expectSameCorners(*parsed.faces[1], {Triple(0, 0, 0), Triple(0, 0, 1), Triple(1, 0, 1)});
    for (const auto& face : parsed.faces) {
        EXPECT_GT(face->getNormal().getY(), 0.0f);
        // The colour is the float nearest the text, widened.
        EXPECT_EQ(face->getColor().getGreen(), static_cast<double>(0.6f));
        EXPECT_NE(face->getColor().getGreen(), 0.6);
        EXPECT_EQ(face->getColor().getRed(), 0.0);
    }
}

TEST(SceneParser, OneVertexServesAnyNumberOfFaces)
{
    const Parsed parsed = parseFile("5  0 0 0  1 0 0  0 0 1  -1 0 0  0 0 -1\n"
                                    "4  0 2 1 0.1 0.1 0.1  0 3 2 0 0 1  0 4 3 0 0 1  0 1 4 0 0 1\n");
    ASSERT_TRUE(parsed.ok) << parsed.error.describe();
    ASSERT_EQ(parsed.faces.size(), 4u);
    // Face 2 is "0 4 3", so its corners are the vertices at indices 4 and 3 in that order: (0, 0,
    // -1), then (-1, 0, 0).
    expectSameCorners(*parsed.faces[2], {Triple(0, 0, 0), Triple(0, 0, -1), Triple(-1, 0, 0)});
    EXPECT_EQ(parsed.faces[0]->getColor().getBlue(), static_cast<double>(0.1f));
    for (const auto& face : parsed.faces) {
        EXPECT_EQ(face->getVertices()[0].getX(), 0.0f);
    }
}

TEST(SceneParser, LayoutAndTrailingTextDoNotMatter)
{
    // Any whitespace separates numbers, so a vertex may be split over lines. Reading stops after
    // the last announced face, so whatever follows, even numbers, is no error.
    const std::string layouts[] = {
        "4 0 0 0 1 0 0 1 0 1 0 0 1 2 0 2 1 0.0 0.6 0.0 0 3 2 0.0 0.6 0.0",
        "4\r\n0 0 0\r\n1 0 0\r\n1 0 1\r\n0 0 1\r\n2\r\n0 2 1 0.0 0.6 0.0\r\n0 3 2 0.0 0.6 0.0\r\n",
        "\t4\n\n0\t0 0 1\n0\n0 1 0 1 0 0 1 2 0 2\n1 0.0\n0.6 0.0 0 3 2 0.0 0.6 0.0",
        kSquare + "this text is not read 1 2 3 \x01\n",
        kSquare + "5 0 0 0\n",
    };
    const Parsed reference = parseFile(kSquare);
    for (const std::string& text : layouts) {
        SCOPED_TRACE(text);
        const Parsed parsed = parseFile(text);
        ASSERT_TRUE(parsed.ok) << parsed.error.describe();
        ASSERT_EQ(parsed.faces.size(), reference.faces.size());
        for (std::size_t i = 0; i < parsed.faces.size(); ++i) {
            expectSameCorners(*parsed.faces[i], reference.faces[i]->getVertices());
            EXPECT_EQ(parsed.faces[i]->getColor().getGreen(), reference.faces[i]->getColor().getGreen());
        }
    }
}

TEST(SceneParser, EmptyCourses)
{
    for (const char* text : {"0 0", "0\n0\n", "0 0 trailing"}) {
        const Parsed parsed = parseFile(text);
        EXPECT_TRUE(parsed.ok) << text;
        EXPECT_TRUE(parsed.faces.empty()) << text;
    }
}

struct FailureCase {
    std::string text;
    int line;
    std::string message;
};

TEST(SceneParser, ReportsTheFirstProblemWithItsLine)
{
    const std::string threeVertices = "3\n0 0 0\n1 0 0\n0 0 1\n";
    const FailureCase cases[] = {
        {"", 1, "the file ends before the vertex count"},
        {"\n\n  \n", 1, "the file ends before the vertex count"},
        {"-1 0", 1, "the vertex count is negative (-1)"},
        {"2.5", 1, "expected the vertex count (an int), found '2.5'"},
        {"99999999999", 1, "expected the vertex count (an int), found '99999999999'"},
        {"1000000\n0 0 0\n", 1, "the vertex count 1000000 is more than the rest of the file can hold"},
        {"2147483647 0 0 0", 1, "the vertex count 2147483647 is more than the rest of the file can hold"},
        {"2\n0.0 0.0 0.0\n1.0 0.0\n", 3, "the file ends before a vertex coordinate (1 of 2 vertices read)"},
        {"2\n0 0 0\n1 abc 0\n", 3, "expected a vertex coordinate (a float), found 'abc'"},
        {"2\n0 0 0\n1 0 1.5abc\n", 3, "expected a vertex coordinate (a float), found '1.5abc'"},
        {"1\n1e50 0 0\n", 2, "expected a vertex coordinate (a float), found '1e50'"},
        {"1\nnan 0 0\n", 2, "expected a vertex coordinate (a float), found 'nan'"},
        {"1\n0 0 \x01\x7f\n", 2, "expected a vertex coordinate (a float), found '?" "?'"},
        {"1\n0 0 " + std::string(30, '7') + "x\n", 2,
         "expected a vertex coordinate (a float), found '777777777777777777777777...'"},
        {threeVertices, 4, "the file ends before the face count"},
        {threeVertices + "-2\n", 5, "the face count is negative (-2)"},
        {threeVertices + "1x 0 2 1 0 1 0", 5, "expected the face count (an int), found '1x'"},
        {threeVertices + "50\n0 2 1 0 1 0\n", 5, "the face count 50 is more than the rest of the file can hold"},
        {threeVertices + "1\n0 2 1.0 0 1 0\n", 6, "expected a vertex index (an int), found '1.0'"},
        {threeVertices + "1\n0 2 3 0 1 0\n", 6, "vertex index 3 is outside the vertex table (3 vertices)"},
        {threeVertices + "1\n-1 2 1 0 1 0\n", 6, "vertex index -1 is outside the vertex table (3 vertices)"},
        {"0\n1\n0 0 0 0 0 0\n", 3, "vertex index 0 is outside the vertex table (0 vertices)"},
        {threeVertices + "2\n0 2 1 0 1 0\n0 2 1 0.0 0.6\n", 7,
         "the file ends before a colour component (1 of 2 faces read)"},
        {threeVertices + "1\n0 2 1\n0 green 0\n", 7, "expected a colour component (a float), found 'green'"},
        {threeVertices + "1\n0 2 2 0 1 0\n", 6, "the face's corners lie on one line (it has no area)"},
        {"3\n0 0 0\n1 0 0\n2 0 0\n1\n0\n1 2 0 1 0\n", 6, "the face's corners lie on one line (it has no area)"},
        {"3\n0 0 0\n1e30 0 0\n0 0 1e30\n1\n0 2 1 0 1 0\n", 6, "the face's coordinates are too large to compute with"},
        {"3\n3e38 0 0\n3e38 1 0\n3e38 0 1\n1\n0 1 2 0 1 0\n", 6,
         "the face's coordinates are too large to compute with"},
    };
    for (const FailureCase& c : cases) {
        // Names the input in a failure message; the checks below are EXPECTs, so one wrong case
        // does not hide the later ones.
        SCOPED_TRACE(c.text);
        const Parsed parsed = parseFile(c.text);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(parsed.error.fileName, "scene.txt");
        EXPECT_EQ(parsed.error.line, c.line);
        EXPECT_EQ(parsed.error.message, c.message);
    }
}

// A stream that fails to read, as a file stream on a directory does, gives a
// problem on the line the reading had reached, not an exception.
TEST(SceneParser, AReadErrorIsAProblemOfTheFile)
{
    const TempDir dir;
    std::ifstream in(dir.path());
    // On POSIX systems a directory can be opened for reading and only the read itself fails. The
    // assertion makes sure that the parser meets that read error and not a stream that never
    // opened.
    ASSERT_TRUE(in.is_open());
    SceneParser parser(in, "scene.txt");
    std::vector<std::unique_ptr<Polygon>> faces;
    EXPECT_FALSE(parser.parse(faces));
    EXPECT_EQ(parser.getError().describe(), "scene.txt:1: cannot be read (Is a directory)");
}

} // namespace
