/*
 * Checks LayoutReader by itself, before any faces are made: text goes in, and out come pieces with
 * their line and shape, or an error that names file, line and problem. readLayout gathers the
 * outcome of one reading in a Read, which the tests then examine; the last test reads from a file
 * stream instead, to make the reading itself fail.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "layout/LayoutReader.h"
#include "support/TempDir.h"

namespace {

struct Read {
    bool ok;
    std::vector<LayoutPiece> pieces;
    FileError error;
};

// The reader and its stream end with this function, so the result holds its own copy of the error.
// The stream is declared first and so outlives the reader that uses it.
Read readLayout(const std::string& text)
{
    std::istringstream in(text);
    LayoutReader reader(in, "course.layout");
    Read result;
    result.ok = reader.read(result.pieces);
    result.error = reader.getError();
    return result;
}

TEST(LayoutReader, ReadsPiecesWithTheirLinesAndColours)
{
    const Read read = readLayout("# a course\n"
                                 "colour lawn 0 0.5 0  0 0.6 0   # striped\n"
                                 "\n"
                                 "green lawn  2 3 0 1  0.02 0.5\n"
                                 "wall lawn 0.2 0  0 0 0  1 0 0#a comment glued on\n"
                                 "cup lawn lawn 7 23.5 0.02 1 0.15 -0.06");
    ASSERT_TRUE(read.ok) << read.error.describe();
    ASSERT_EQ(read.pieces.size(), 3u);
    EXPECT_EQ(read.pieces[0].line, 4);
    // std::get throws if the piece holds another shape, so this checks the kind of piece too.
    const auto& green = std::get<LayoutPiece::Green>(read.pieces[0].shape);
    EXPECT_EQ(green.paint.first, "0 0.5 0");
    EXPECT_EQ(green.paint.second, "0 0.6 0");
    // Corners given in any order make the same rectangle.
    EXPECT_EQ(green.x0, 0.0);
    // The line gives x as 2 then 0 and z as 3 then 1; the piece holds the lower value first.
    EXPECT_EQ(green.x1, 2.0);
    EXPECT_EQ(green.z0, 1.0);
    EXPECT_EQ(green.z1, 3.0);
    EXPECT_EQ(std::get<LayoutPiece::Wall>(read.pieces[1].shape).points.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<LayoutPiece::Cup>(read.pieces[2].shape));
    EXPECT_EQ(read.pieces[2].line, 6);
}

// A piece is one line: numbers on the next line belong to no piece.
TEST(LayoutReader, APieceEndsWithItsLine)
{
    const Read read = readLayout("colour c 0 0 0\nwall c 0.2 0\n  0 0 0  1 0 0\n");
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error.describe(), "course.layout:2: a wall needs two or more points x y z");
}

// "backed" at the end of a wall's line backs it; without it a wall is not backed.
TEST(LayoutReader, ReadsABackedWall)
{
    const Read read = readLayout("colour c 0 0 0\nwall c 0.2 0  0 0 0  1 0 0 backed\nwall c 0.2 0  0 0 0  1 0 0\n");
    ASSERT_TRUE(read.ok) << read.error.describe();
    ASSERT_EQ(read.pieces.size(), 2u);
    EXPECT_TRUE(std::get<LayoutPiece::Wall>(read.pieces[0].shape).backed);
    EXPECT_FALSE(std::get<LayoutPiece::Wall>(read.pieces[1].shape).backed);
}

struct Mistake {
    const char* layout;
    // Counted in the whole text, with the colour line that the test puts in front.
    int line;
    const char* message;
};

// Every number is a whole word, and nothing is left over.
TEST(LayoutReader, NamesTheFileTheLineAndTheProblem)
{
    const Mistake mistakes[] = {
        {"green g 0 0 1 1 0 1abc", 2, "a green needs x0 z0 x1 z1 y cell"},
        {"wall g 0.2 0.1  0 0 0  1 0 0  5", 2, "a wall needs two or more points x y z"},
        {"wall g 0.2 0.1  0 0 0  1 0 0  backed 5", 2, "a wall needs two or more points x y z"},
        {"wall g 0.2 0.1  0 0 0  backed  1 0 0", 2, "a wall needs two or more points x y z"},
        {"colour x 0 1 0.5 abc", 2, "a colour needs a name and three components, or six for a pair"},
        {"\n\ntriangle g  0 0 0  1 0 0", 4, "a triangle needs three corners x y z"},
    };
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.layout);
        const Read read = readLayout(std::string("colour g 0.1 0.6 0.1\n") + mistake.layout);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error.describe(), "course.layout:" + std::to_string(mistake.line) + ": " + mistake.message);
    }
}

TEST(LayoutReader, AReadErrorIsAProblemOfTheFile)
{
    const TempDir dir;
    // On Linux a directory can be opened for reading but the first read fails, so the reader has
    // to tell a failed read from the end of an empty file.
    std::ifstream in(dir.path());
    LayoutReader reader(in, "course.layout");
    std::vector<LayoutPiece> pieces;
    EXPECT_FALSE(reader.read(pieces));
    EXPECT_EQ(reader.getError().describe(), "course.layout:1: cannot be read (Is a directory)");
}

} // namespace
