/*
 * Saves the solver's round to a recording and holds the other verbs to that file: trace must end
 * its strokes as recorded, and picture must draw them. The fixture solves in its constructor, so a
 * test starts with round.json on disk and the same round in m_solved. Tests may overwrite the
 * file, while m_solved stays as the reference.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "record/CourseHash.h"
#include "record/RecordingReader.h"
#include "record/RecordingWriter.h"
#include "support/CommandRun.h"
#include "support/PuttingGreen.h"
#include "support/TempDir.h"

namespace {

// The solver's round on the putting green, whose card gives a par of 2.
class RecordingTools : public testing::Test {
protected:
    RecordingTools() : m_scene(m_dir.write("scene.txt", PuttingGreen::scene())), m_file(m_dir.path() / "round.json")
    {
        // Written before the solve, so the recording can take its par from the card.
        m_dir.write("course.txt", "par 2\n");
        const CommandRun solve =
            CommandRun::of({MINIGOLF_COURSE_BINARY, "solve", m_dir.path().string(), "--save", m_file.string()});
        EXPECT_EQ(solve.status, 0) << solve.errors;
        std::string error;
        m_solved = *RecordingReader::read(m_file, error);
    }

    // The course folder goes straight after the verb, so an option list for picture has to begin
    // with its output file.
    CommandRun run(const std::string& verb, std::vector<std::string> options) const
    {
        std::vector<std::string> arguments = {MINIGOLF_COURSE_BINARY, verb, m_dir.path().string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return CommandRun::of(arguments);
    }

    // Declared first because m_scene and m_file are initialised from it, and members are built in
    // the order they are declared.
    TempDir m_dir;
    std::filesystem::path m_scene;
    std::filesystem::path m_file;
    Recording m_solved;
};

TEST_F(RecordingTools, SolveSavesItsSequenceForThisCourse)
{
    ASSERT_EQ(m_solved.courses.size(), 1u);
    const Recording::Course& course = m_solved.courses.front();
    EXPECT_EQ(course.hash, CourseHash::ofFolder(m_dir.path()));
    EXPECT_EQ(course.name, m_dir.path().filename().string());
    // The fair par's strokes: the putting green's fair par is 2, its ace too lucky.
    ASSERT_EQ(course.strokes.size(), 2u);
    EXPECT_EQ(course.strokes[0].ending, StrokeEnding::Rest);
    EXPECT_EQ(course.strokes[1].ending, StrokeEnding::Holed);
    EXPECT_EQ(course.par, 2) << "the course's own par, not the solver's count";
}

TEST_F(RecordingTools, TraceTellsEveryStrokeEndsAsRecorded)
{
    const CommandRun traced = run("trace", {"--replay", m_file.string(), "--json"});
    EXPECT_EQ(traced.status, 0) << traced.errors;
    const nlohmann::json strokes = nlohmann::json::parse(traced.output)["strokes"];
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[1]["ending"], "holed");
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        EXPECT_EQ(strokes[i]["frame"], m_solved.courses[0].strokes[i].frames) << "stroke " << i + 1;
        EXPECT_EQ(strokes[i]["asRecorded"], true) << "stroke " << i + 1;
    }
}

TEST_F(RecordingTools, TraceTellsAStrokeThatEndsOtherwise)
{
    Recording changed = m_solved;
    // One frame is enough to differ: if the stroke ends at frame 120, the file now says 121 and
    // the replay still ends at 120. The changed round replaces round.json, which trace then reads.
    changed.courses[0].strokes[0].frames += 1;
    std::string error;
    ASSERT_TRUE(RecordingWriter::write(changed, m_file, error)) << error;
    const CommandRun traced = run("trace", {"--replay", m_file.string()});
    EXPECT_EQ(traced.status, 1);
    EXPECT_NE(traced.output.find("NOT as recorded"), std::string::npos) << traced.output;
}

TEST_F(RecordingTools, PictureDrawsTheRecordedPaths)
{
    const std::string out = (m_dir.path() / "round.png").string();
    const CommandRun drawn = run("picture", {out, "--replay", m_file.string(), "--json"});
    EXPECT_EQ(drawn.status, 0) << drawn.errors;
    EXPECT_EQ(nlohmann::json::parse(drawn.output)["strokes"].size(), 2u);
}

TEST_F(RecordingTools, ABadRecordingIsOneLine)
{
    const std::string missing = (m_dir.path() / "none.json").string();
    for (const std::string verb : {"trace", "picture"}) {
        std::vector<std::string> options = {"--replay", missing};
        if (verb == "picture") {
            // The output file is a positional argument and goes in front: picture, folder,
            // out.png, --replay, none.json.
            options.insert(options.begin(), (m_dir.path() / "out.png").string());
        }
        // The new variable hides the method of the same name even in its own initialiser, so the
        // call needs this.
        const CommandRun run = this->run(verb, options);
        EXPECT_EQ(run.status, 1) << verb;
        EXPECT_NE(run.errors.find(missing + ": cannot be opened (No such file or directory)"), std::string::npos)
            << run.errors;
    }
}

// Without a recording a trace still needs its stroke.
TEST_F(RecordingTools, TraceWithoutReplayNeedsAimAndPower)
{
    const CommandRun traced = run("trace", {"--angle", "270"});
    // Refused arguments give 2, unlike the 1 for a recording that cannot be opened or does not
    // match.
    EXPECT_EQ(traced.status, 2);
    EXPECT_NE(traced.errors.find("--power is required"), std::string::npos) << traced.errors;
}

} // namespace
