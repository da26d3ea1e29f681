/*
 * Checks the lookup of the line on which a face of a scene begins, which goes by counting numbers
 * rather than lines and answers 0 where there is no such face.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "output/FaceLines.h"
#include "support/TempDir.h"
#include "support/TestCourse.h"
#include "support/UnreadableFile.h"

namespace {

TEST(FaceLines, FollowTheNumbersWhereverTheLinesBreak)
{
    std::istringstream scene("4\n0 0 0  1 0 0\n1 0 1\n0 0\n1\n\n2 0 1 2 0.1\n0.2 0.3 0 2\n\n3 0 0 0\n");
    const FaceLines lines(scene);
    EXPECT_EQ(lines.lineOf(0), 7);
    EXPECT_EQ(lines.lineOf(1), 8);
    EXPECT_EQ(lines.lineOf(2), 0);
    EXPECT_EQ(lines.lineOf(-1), 0);
}

TEST(FaceLines, AgreeWithAFileWrittenFaceByFace)
{
    const TestCourse writer = TestCourse().green(0, 0, 2, 2).wall(0, 0, 2, 0, 1).ceiling(0, 0, 1, 1, 1);
    std::istringstream scene(writer.text());
    const FaceLines lines(scene);
    for (int face = 0; face < writer.getFaceCount(); ++face) {
        EXPECT_EQ(lines.lineOf(face), writer.lineOf(face)) << face;
    }
}

TEST(FaceLines, StopWhereAShortOrMalformedFileEnds)
{
    // Face 1 is asked for because the last text promises five faces but holds only face 0.
    for (const char* text : {"", "x", "-1 0", "3\n0 0 0\n", "1\n0 0 0\n5\n0 0 0 0 0 0\n"}) {
        std::istringstream scene(text);
        const FaceLines lines(scene);
        EXPECT_EQ(lines.lineOf(1), 0) << text;
    }
}

// A scene file that cannot be read like a file gives no lines, and no wait on a pipe.
TEST(FaceLines, OfAFileThatCannotBeReadAreNone)
{
    const TempDir dir;
    for (const Unreadable kind : {Unreadable::kDirectory, Unreadable::kNamedPipe, Unreadable::kReadError}) {
        const FaceLines lines(makeUnreadable(dir.path() / nameOf(kind), kind));
        EXPECT_EQ(lines.lineOf(0), 0) << nameOf(kind);
    }
    // A readable file, to show that the zeros above come from the kind of file.
    EXPECT_EQ(FaceLines(dir.write("scene.txt", "1\n0 0 0\n1\n0 0 0 0 1 0\n")).lineOf(0), 4);
}

} // namespace
