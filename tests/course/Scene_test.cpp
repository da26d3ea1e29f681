#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "course/Polygon.h"
#include "course/Scene.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace {

void loadScene()
{
    Scene scene("scene.txt");
    scene.load();
}

struct ExitCase {
    const char* name;
    std::optional<std::string> content; // no file at all when unset
    const char* errorLine;              // a regular expression for all of standard error
};

TEST(Scene, ProblemsEndTheProcessWithOneLineAndStatusOne)
{
    const ExitCase cases[] = {
        {"missing file", std::nullopt, "^File could not be opened\n$"},
        {"bad index", "3\n0 0 0\n1 0 0\n0 0 1\n1\n0 2 7 0 1 0\n",
         "^scene\\.txt:6: vertex index 7 is outside the vertex table \\(3 vertices\\)\n$"},
        {"file ends early", "3\n0.0 0.0 0.0\n1.0 0.0 0.0\n",
         "^scene\\.txt:3: the file ends before a vertex coordinate \\(2 of 3 vertices read\\)\n$"},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        if (c.content) {
            dir.write("scene.txt", *c.content);
        }
        const WorkingDirectory inside(dir.path());
        EXPECT_EXIT(loadScene(), testing::ExitedWithCode(1), c.errorLine);
    }
}

// A file that opens but cannot be read like a file is a problem of the file as a whole.
TEST(Scene, WhatCannotBeReadLikeAFileEndsTheProcessWithOneLine)
{
    const std::pair<Unreadable, const char*> cases[] = {
        {Unreadable::kDirectory, "^scene\\.txt: is a directory, not a regular file\n$"},
        {Unreadable::kNamedPipe, "^scene\\.txt: is a named pipe, not a regular file\n$"},
        {Unreadable::kReadError, "^scene\\.txt: cannot be read \\(Input/output error\\)\n$"},
    };
    for (const auto& [kind, errorLine] : cases) {
        SCOPED_TRACE(nameOf(kind));
        const TempDir dir;
        makeUnreadable(dir.path() / "scene.txt", kind);
        const WorkingDirectory inside(dir.path());
        EXPECT_EXIT(loadScene(), testing::ExitedWithCode(1), errorLine);
    }
}

// A file that may not be read cannot be opened, as a missing one cannot. Root
// may read it all the same, so this runs only for other users.
TEST(Scene, AFileThatMayNotBeReadCannotBeOpened)
{
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads a file whatever its permissions";
    }
    const TempDir dir;
    std::filesystem::permissions(dir.write("scene.txt", "0 0"), std::filesystem::perms::none);
    const WorkingDirectory inside(dir.path());
    EXPECT_EXIT(loadScene(), testing::ExitedWithCode(1), "^File could not be opened\n$");
}

TEST(Scene, LoadsTheFacesOfItsFile)
{
    const TempDir dir;
    dir.write("scene.txt", "4\n0 0 0\n1 0 0\n1 0 1\n0 0 1\n2\n0 2 1 0.0 0.6 0.0\n0 3 2 0.0 0.6 0.0\n");
    const WorkingDirectory inside(dir.path());
    Scene scene("scene.txt");
    scene.load();
    std::vector<Polygon*>* faces = scene.getPolygons();
    ASSERT_EQ(faces->size(), 2u);
    EXPECT_EQ((*faces)[1]->getVertices()[1].getZ(), 1.0f);
}

} // namespace
