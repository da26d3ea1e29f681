/*
 * Runs the course program's trace command on the putting green and checks its text and its JSON.
 * The fixture writes the scene into a temporary directory; its trace method returns the plain text
 * run, while traceJson parses the output of a separate run with the same options.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "play/StrokeSimulator.h"
#include "support/CommandRun.h"
#include "support/PuttingGreen.h"
#include "support/TempDir.h"
#include "tools/command/TraceJson.h"

namespace {

using nlohmann::json;

class TraceVerb : public testing::Test {
protected:
    TraceVerb() : m_scene(m_dir.write("scene.txt", PuttingGreen::scene()).string()) {}

    CommandRun trace(std::vector<std::string> options) const
    {
        std::vector<std::string> arguments = {MINIGOLF_COURSE_BINARY, "trace", m_scene};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const CommandRun run = CommandRun::of(arguments);
        EXPECT_EQ(run.status, 0) << run.errors;
        return run;
    }

    // Must stay declared before m_scene: members are initialised in this order, and m_scene is the
    // path that m_dir returns for the file it writes.
    TempDir m_dir;
    std::string m_scene;
};

TEST_F(TraceVerb, TellsTheEndingAndHowToMakeTheStroke)
{
    // 28 steps of 0.05 above 0.2 make 1.60 and 29 make 1.65, so 1.62 is played as the nearer 1.60,
    // with 28 presses.
    EXPECT_EQ(trace({"--angle", "255", "--power", "1.62"}).output,
              "note: power 1.62 is not on the club's ladder (0.2 and steps of 0.05); played as 255:1.60\n"
              "stroke: 255:1.60 from 1,0.07,1\n"
              "from a fresh club: right-drag 16 pixels down, then 28 × '2', then space\n"
              "ending: holed in frame 221, the ball at 7,0,23.5\n");
}

TEST_F(TraceVerb, GivesTheLadderPowerToTheBit)
{
    const json traced = traceJson(m_scene, {"--angle", "255", "--power", "1.6"});
    // Compared exactly and not with a tolerance: the power has to come through the JSON text
    // without losing a bit.
    EXPECT_EQ(traced["power"].get<double>(), StrokeSimulator::power(Stroke{255, 28}));
    EXPECT_EQ(traced["requestedPower"].get<double>(), 1.6);
    EXPECT_EQ(traced["onLadder"], true);
    EXPECT_EQ(traced["stroke"], "255:1.60");
    EXPECT_EQ(traced["howToMake"], "right-drag 16 pixels down, then 28 × '2'");
}

TEST_F(TraceVerb, StartsAgainWhereItsTextSaysTheBallCameToRest)
{
    const std::string text = trace({"--angle", "250", "--power", "0.5"}).output;
    const std::string marker = "ending: rest in frame ";
    ASSERT_NE(text.find(marker), std::string::npos) << text;
    // Cuts out what stands between "the ball at " and the end of that line, which is already in
    // the form that --from takes.
    const std::size_t at = text.find("the ball at ") + std::string("the ball at ").size();
    const std::string rest = text.substr(at, text.find('\n', at) - at);
    const json first = traceJson(m_scene, {"--angle", "250", "--power", "0.5"});
    const json second = traceJson(m_scene, {"--angle", "250", "--power", "0.5", "--from", rest});
    // Holds only if the printed text has enough digits to give back the very position that the
    // first run's JSON reports.
    EXPECT_EQ(second["from"], first["position"]) << rest;
}

TEST_F(TraceVerb, StopsAfterTheFramesGiven)
{
    const json traced = traceJson(m_scene, {"--angle", "270", "--power", "3", "--frames", "12"});
    EXPECT_EQ(traced["ending"], "moving");
    EXPECT_EQ(traced["frame"], 12);
    EXPECT_EQ(traced["frames"].size(), 12u);
    // With no frames to play, the ball is still at its start but counts as moving.
    const std::string text = trace({"--angle", "270", "--power", "3", "--frames", "0"}).output;
    EXPECT_NE(text.find("\nending: moving in frame 0, the ball at 1,0.07,1\n"), std::string::npos) << text;
}

} // namespace
