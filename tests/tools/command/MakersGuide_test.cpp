#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/CommandRun.h"
#include "support/TempDir.h"

namespace {

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first fenced block after the text that introduces it.
std::string blockAfter(const std::string& guide, const std::string& introduction)
{
    const std::size_t said = guide.find(introduction);
    EXPECT_NE(said, std::string::npos) << introduction;
    const std::size_t open = guide.find("```\n", said);
    const std::size_t close = guide.find("```\n", open + 4);
    return guide.substr(open + 4, close - open - 4);
}

// The guide's worked example, written as it says, builds and passes check on its first build.
TEST(MakersGuide, TheWorkedExamplePassesCheckAsWritten)
{
    const std::string guide = readFile(MINIGOLF_SOURCE_DIR "/docs/making-courses.md");
    const TempDir dir;
    const std::string layout =
        dir.write("course.layout", blockAfter(guide, "`course.layout`, a straight green")).string();
    dir.write("course.txt", blockAfter(guide, "\n`course.txt`:\n"));
    std::filesystem::copy_file(MINIGOLF_SOURCE_DIR "/courses/classic/input.txt", dir.path() / "input.txt");
    const CommandRun built =
        CommandRun::of({MINIGOLF_COURSE_BINARY, "build", layout, (dir.path() / "scene.txt").string()});
    ASSERT_EQ(built.status, 0) << built.errors;
    const CommandRun checked = CommandRun::of({MINIGOLF_COURSE_BINARY, "check", dir.path().string()});
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_NE(checked.output.find("\nno problems\n"), std::string::npos) << checked.output;
}

} // namespace
