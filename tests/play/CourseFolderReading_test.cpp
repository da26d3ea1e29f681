/*
 * Puts a course folder in a temporary directory, spoils one of its three files and checks the
 * one-line problem that the matching reader then gives. The fixture writes good files, a case
 * replaces one of them, and problemOf turns three readers with different result types into one
 * question, answered with a text or nothing. The remaining tests cover a course card that is
 * absent or empty, which is no problem, and how a folder names its files and tells whether one
 * opens.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include "play/CourseFolder.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace {

namespace fs = std::filesystem;

// The cases below cut these texts by character count, so an edit here moves the cuts. The first 20
// characters are the four lines up to "0 0 1" with their newline.
const std::string kScene = "3\n0 0 0\n1 0 0\n0 0 1\n1\n0 2 1 0 1 0\n";
const std::string kSettings = "start 1 0.07 1\nradius 0.05\nvelocity 0 0 0\na 0 0 0\nb 1 0 0\nc 0 0 1\n";
const std::string kCard = "par 3\n";

// Nothing under the name.
struct Missing {};

// One way to spoil one file, with the message it must give. The problem must not be empty, because
// the test looks at its last character.
struct Spoiled {
    const char* name;
    const char* file;
    // What stands under the file's name instead of its good text.
    std::variant<Missing, std::string, Unreadable> instead;
    // The problem after the file's path: all of it, or its start when it ends in ":".
    std::string problem;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name instead
// of dumping the struct's bytes.
void PrintTo(const Spoiled& spoiled, std::ostream* out)
{
    *out << spoiled.name;
}

// The problem of reading file from folder, or nothing when it reads.
std::optional<std::string> problemOf(const CourseFolder& folder, const std::string& file)
{
    // The readers report through this out-parameter, and its text is passed on only when the read
    // failed.
    std::string problem;
    bool read = false;
    if (file == CourseFolder::kSceneFile) {
        read = folder.readScene(problem) != nullptr;
    } else if (file == CourseFolder::kSettingsFile) {
        read = folder.readStart(problem).has_value();
    } else {
        // Any name that is not the scene or the settings ends up here, so a fourth kind of file
        // would need a branch of its own.
        read = folder.readCard(problem).has_value();
    }
    return read ? std::nullopt : std::optional<std::string>(problem);
}

class SpoiledFile : public testing::TestWithParam<Spoiled> {
protected:
    // Runs anew for each case, so a file spoiled in one case is whole again in the next.
    SpoiledFile()
    {
        m_dir.write(CourseFolder::kSceneFile, kScene);
        m_dir.write(CourseFolder::kSettingsFile, kSettings);
        m_dir.write(CourseFolder::kCardFile, kCard);
    }

    TempDir m_dir;
};

// Every reader of a course folder tells the same problem the same way, and
// the folder's other files still read.
TEST_P(SpoiledFile, IsOneLineNamingTheFile)
{
    const Spoiled& spoiled = GetParam();
    const fs::path file = m_dir.path() / spoiled.file;
    // The good file goes first. For Missing neither branch below matches, and the name is simply
    // left empty.
    fs::remove(file);
    if (const auto* text = std::get_if<std::string>(&spoiled.instead)) {
        m_dir.write(spoiled.file, *text);
    } else if (const auto* kind = std::get_if<Unreadable>(&spoiled.instead)) {
        makeUnreadable(file, *kind);
    }
    const CourseFolder folder(m_dir.path());
    // Holding a file means that something stands under its name: a directory or a pipe counts too,
    // and only Missing gives false.
    EXPECT_EQ(folder.holds(spoiled.file), !std::holds_alternative<Missing>(spoiled.instead));

    const std::optional<std::string> problem = problemOf(folder, spoiled.file);
    ASSERT_TRUE(problem);
    // The path is joined with ": " unless the problem brings its own colon. For example ":1:"
    // gives "<path>:1:", and the missing file gives "<path>: cannot be opened (No such file or
    // directory)".
    const std::string expected = file.string() + (spoiled.problem.back() == ':' ? "" : ": ") + spoiled.problem;
    // A trailing colon marks a position whose wording is left open, so only the start is compared,
    // and the absence of a newline keeps the one-line promise.
    if (expected.back() == ':') {
        EXPECT_EQ(problem->rfind(expected, 0), 0u) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
    } else {
        EXPECT_EQ(*problem, expected);
    }
    for (const char* other : {CourseFolder::kSceneFile, CourseFolder::kSettingsFile, CourseFolder::kCardFile}) {
        // The std::string makes this a comparison of characters; two const char* would compare
        // addresses.
        if (other != std::string(spoiled.file)) {
            EXPECT_EQ(problemOf(folder, other), std::nullopt) << other;
        }
    }
}

constexpr const char* kNoSuchFile = "cannot be opened (No such file or directory)";
constexpr const char* kDirectory = "is a directory, not a regular file";
constexpr const char* kNamedPipe = "is a named pipe, not a regular file";
constexpr const char* kReadError = "cannot be read (Input/output error)";

// The card has no missing and no empty case, because those two read as the default card, which
// CourseFolderCard checks.
INSTANTIATE_TEST_SUITE_P(
    Files, SpoiledFile,
    testing::Values(Spoiled{"MissingScene", CourseFolder::kSceneFile, Missing{}, kNoSuchFile},
                    Spoiled{"EmptyScene", CourseFolder::kSceneFile, std::string(), ":1:"},
                    Spoiled{"SceneFolder", CourseFolder::kSceneFile, Unreadable::kDirectory, kDirectory},
                    Spoiled{"ScenePipe", CourseFolder::kSceneFile, Unreadable::kNamedPipe, kNamedPipe},
                    Spoiled{"SceneReadError", CourseFolder::kSceneFile, Unreadable::kReadError, kReadError},
                    Spoiled{"TruncatedScene", CourseFolder::kSceneFile, kScene.substr(0, 20), ":4:"},
                    Spoiled{"MissingSettings", CourseFolder::kSettingsFile, Missing{}, kNoSuchFile},
                    Spoiled{"EmptySettings", CourseFolder::kSettingsFile, std::string(), ":1:"},
                    Spoiled{"SettingsFolder", CourseFolder::kSettingsFile, Unreadable::kDirectory, kDirectory},
                    Spoiled{"SettingsPipe", CourseFolder::kSettingsFile, Unreadable::kNamedPipe, kNamedPipe},
                    Spoiled{"SettingsReadError", CourseFolder::kSettingsFile, Unreadable::kReadError, kReadError},
                    Spoiled{"TruncatedSettings", CourseFolder::kSettingsFile, kSettings.substr(0, 26), ":2:"},
                    Spoiled{"CardFolder", CourseFolder::kCardFile, Unreadable::kDirectory, kDirectory},
                    Spoiled{"CardPipe", CourseFolder::kCardFile, Unreadable::kNamedPipe, kNamedPipe},
                    Spoiled{"CardReadError", CourseFolder::kCardFile, Unreadable::kReadError, kReadError},
                    Spoiled{"TruncatedCard", CourseFolder::kCardFile, std::string("par"), ":1:"}),
    [](const testing::TestParamInfo<Spoiled>& info) { return info.param.name; });

// A folder without a course card, or with an empty one, has the default card.
TEST(CourseFolderCard, IsTheDefaultWithoutOneOrWhenEmpty)
{
    const TempDir dir;
    const CourseFolder folder(dir.path());
    // The round without a card has to come first: the second round writes an empty file, which
    // then stays in the folder.
    for (const std::optional<std::string>& card : {std::optional<std::string>(), std::optional<std::string>("")}) {
        if (card) {
            dir.write(CourseFolder::kCardFile, *card);
        }
        std::string problem;
        const std::optional<CourseCard> read = folder.readCard(problem);
        ASSERT_TRUE(read) << problem;
        // The default card is known by having no par.
        EXPECT_EQ(read->getPar(), std::nullopt);
    }
}

// The working directory's files are named bare, as the game names them.
TEST(CourseFolderNames, OfTheWorkingDirectoryAreBare)
{
    // A default-made folder adds no "./", which would make a different fs::path and show up in
    // messages.
    EXPECT_EQ(CourseFolder().fileOf(CourseFolder::kSceneFile), fs::path("scene.txt"));
    EXPECT_EQ(CourseFolder("courses/classic").fileOf(CourseFolder::kCardFile), fs::path("courses/classic/course.txt"));
}

// Whether the game's start-up finds anything to open: a folder in the way opens, nothing does not.
TEST(CourseFolderNames, OpensWhatStandsUnderTheName)
{
    const TempDir dir;
    // The same folder object is asked before and after the directory appears, so the answer has to
    // come from the disk at the time of the call.
    const CourseFolder folder(dir.path());
    EXPECT_FALSE(folder.opens(CourseFolder::kSettingsFile));
    makeUnreadable(dir.path() / CourseFolder::kSettingsFile, Unreadable::kDirectory);
    EXPECT_TRUE(folder.opens(CourseFolder::kSettingsFile));
}

} // namespace
