/*
 * Compares the trace command's JSON with the game itself, frame by frame and without tolerance.
 * For each case the scene is traced by the command, then GameOnCourse loads the same scene, makes
 * the stroke through the mouse and keyboard callbacks as the trace describes it, and display is
 * called once for each traced frame. The callbacks work on process-wide objects that GameOnCourse
 * sets and clears, so only one may be alive at a time.
 */
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/shell/Callbacks.h"
#include "app/shell/Globals.h"
#include "ball/Ball.h"
#include "ball/Movement.h"
#include "camera/Camera.h"
#include "club/Club.h"
#include "course/SceneParser.h"
#include "play/Course.h"
#include "play/CourseRules.h"
#include "support/GlTest.h"
#include "support/PuttingGreen.h"
#include "support/TestCourse.h"
#include "support/TempDir.h"
#include "tools/command/DragText.h"
#include "tools/command/TraceJson.h"

namespace {

using nlohmann::json;

constexpr double kBallRadius = 0.05;
constexpr int kDragX = 200;
constexpr int kDragY = 100;

// The text comes from the string; "scene.txt" is only a name handed to the parser. A scene that
// doesn't parse is reported as a test failure, but the function still returns the faces read so
// far.
std::vector<std::unique_ptr<Polygon>> load(const std::string& scene)
{
    std::istringstream in(scene);
    std::vector<std::unique_ptr<Polygon>> faces;
    SceneParser parser(in, "scene.txt");
    EXPECT_TRUE(parser.parse(faces)) << parser.getError().describe();
    return faces;
}

// The game on a course of the test's own, played through its own callbacks
// and the process-wide objects they share, as its event loop would call them.
class GameOnCourse {
public:
    explicit GameOnCourse(const std::string& scene)
        : m_faces(load(scene)), m_faceList(pointers(m_faces)),
          m_ball(Sphere(CourseRules::kDefaultResetPosition, kBallRadius, Color(1, 0, 0)),
                 new Movement(Triple(), Triple())),
          m_course(&m_ball, &m_faceList, &g_club), m_camera(&m_ball, &m_course)
    {
        // The globals point into this object, so they have to be set before strike or display runs
        // a callback.
        g_course = &m_course;
        g_camera = &m_camera;
        g_firstFrame = false;
        m_camera.resetView();
    }
    // A copy would hold pointers to the first object's ball, faces and course, and its destructor
    // would clear the globals under the other.
    GameOnCourse(const GameOnCourse&) = delete;
    GameOnCourse& operator=(const GameOnCourse&) = delete;

    ~GameOnCourse()
    {
        // Keeps the globals from pointing at members that are about to be destroyed.
        g_course = nullptr;
        g_camera = nullptr;
    }

    // A right drag of pixelsDown pixels down (up when negative), the power
    // keys pressed, the space bar.
    void strike(int pixelsDown, int presses)
    {
        // Without a turn no mouse event is sent at all, not even a press and release on one spot.
        if (pixelsDown != 0) {
            // The first row goes with the button press, the others with motion, and the last is
            // used again for the release.
            const std::vector<int> rows = DragText::rows(kDragY, pixelsDown);
            mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, kDragX, rows.front());
            for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
                motion(kDragX, *row);
            }
            mouse(GLUT_RIGHT_BUTTON, GLUT_UP, kDragX, rows.back());
        }
        // The sign picks the key and the size the count: -10 presses, from 0.2 down to -0.3 in
        // steps of 0.05, send '8' ten times.
        for (int i = 0; i < std::abs(presses); ++i) {
            keyboard(presses > 0 ? '2' : '8', 0, 0);
        }
        // Has to come last, since the stroke is played with the angle and power set up to then.
        keyboard(' ', 0, 0);
    }

    Ball& ball() { return m_ball; }
    Course& course() { return m_course; }

private:
    static std::vector<Polygon*> pointers(const std::vector<std::unique_ptr<Polygon>>& faces)
    {
        std::vector<Polygon*> list;
        for (const auto& face : faces) {
            list.push_back(face.get());
        }
        return list;
    }

    // The order matters: m_faceList points into m_faces, m_course takes the addresses of the ball
    // and the list, and m_camera those of the ball and the course. Each is built after what it
    // points to and destroyed before it.
    std::vector<std::unique_ptr<Polygon>> m_faces;
    std::vector<Polygon*> m_faceList;
    Ball m_ball;
    Course m_course;
    Camera m_camera;
};

// The float a JSON number of the trace stands for.
Triple pointOf(const json& point)
{
    return Triple(point[0].get<float>(), point[1].get<float>(), point[2].get<float>());
}

// Exact on purpose: a tolerance would hide small differences that add up over hundreds of frames.
bool same(const Triple& a, const Triple& b)
{
    return a.getX() == b.getX() && a.getY() == b.getY() && a.getZ() == b.getZ();
}

// Angle, power and frames are text because they go onto the command line as they stand; frames is
// the most that the trace may play, and ending the one it must report.
struct TraceCase {
    const char* name;
    std::string scene;
    const char* angle;
    const char* power;
    const char* frames;
    const char* ending;
};

std::ostream& operator<<(std::ostream& out, const TraceCase& c)
{
    return out << c.name;
}

// The directory lives until traceJson has returned, so the scene file is there for as long as the
// command runs.
json trace(const TraceCase& c)
{
    const TempDir dir;
    return traceJson(dir.write("scene.txt", c.scene), {"--angle", c.angle, "--power", c.power, "--frames", c.frames});
}

class TraceAgreesWithTheGame : public testing::TestWithParam<TraceCase> {
protected:
    void SetUp() override { resetGlState(); }
};

TEST_P(TraceAgreesWithTheGame, FrameByFrame)
{
    const TraceCase& c = GetParam();
    const json traced = trace(c);
    EXPECT_EQ(traced["ending"], std::string(c.ending));
    GameOnCourse game(c.scene);
    game.strike(DragText::pixelsDown(traced["howToMake"].get<std::string>()), traced["powerPresses"].get<int>());
    // Checked before the first display, so a stroke made wrongly shows up here and not as a
    // difference in some later frame.
    EXPECT_TRUE(same(game.ball().getVelocity(), pointOf(traced["strokeVelocity"])));

    for (const json& frame : traced["frames"]) {
        // Moves the game on by one frame, so it must be called exactly once for each entry, before
        // the comparison.
        display();
        ASSERT_TRUE(same(game.ball().getCenter(), pointOf(frame["position"])))
            << "frame " << frame["frame"] << ": the game's ball at " << game.ball().getCenter();
        ASSERT_TRUE(same(game.ball().getVelocity(), pointOf(frame["velocity"])))
            << "frame " << frame["frame"] << ": the game's ball at speed " << game.ball().getVelocity();
    }
    EXPECT_EQ(static_cast<int>(traced["frames"].size()), traced["frame"].get<int>());

    // The frame after the trace's last shows its ending.
    display();
    // In this extra frame a holed ball sits at the hole's centre, a fallen one is back at the
    // reset position, and a resting one hasn't left the traced position. For a trace cut short,
    // all that is asked is that the ball hasn't stopped.
    const std::string ending = c.ending;
    if (ending == "holed") {
        EXPECT_TRUE(game.course().isComplete());
        EXPECT_TRUE(same(game.ball().getCenter(), CourseRules::kDefaultHoleCenter));
    } else if (ending == "fell") {
        EXPECT_TRUE(same(game.ball().getCenter(), CourseRules::kDefaultResetPosition)) << "not put back after the fall";
    } else if (ending == "rest") {
        EXPECT_TRUE(game.course().isBallStopped());
        EXPECT_TRUE(same(game.ball().getCenter(), pointOf(traced["position"])));
    } else {
        EXPECT_FALSE(game.course().isBallStopped());
    }
}

// Walking from x = 0 to x = 3 at z = 3 the start is on the left.
const std::string kGreenWithAWall = TestCourse().green(0, 0, 3, 6).wall(0, 3, 3, 3, 0.3f).text();
// The ramp climbs from 0.02 at z = 2 to 0.32 at z = 4, where the higher green begins at the same
// height, so there is no step at the top.
const std::string kRampToAHigherGreen =
    TestCourse()
        .green(0, 0, 3, 2)
        .rectangle(Triple(0, 0.02f, 2), Triple(0, 0.32f, 4), Triple(3, 0.32f, 4), Triple(3, 0.02f, 2))
        .green(0, 4, 3, 8, 0.32f)
        .text();

// A limit of 5000 frames leaves room for the stroke to end by itself; the "moving" case allows 25
// on a green 30 long, so that the trace stops first.
INSTANTIATE_TEST_SUITE_P(
    SmallCourses, TraceAgreesWithTheGame,
    testing::Values(TraceCase{"rest", TestCourse().green(0, 0, 3, 3).text(), "270", "0.5", "5000", "rest"},
                    TraceCase{"hole", PuttingGreen::scene(), "255", "1.8", "5000", "holed"},
                    TraceCase{"fall", TestCourse().green(0, 0, 2, 2).text(), "0", "1", "5000", "fell"},
                    TraceCase{"wall", kGreenWithAWall, "280", "0.9", "5000", "rest"},
                    TraceCase{"ramp", kRampToAHigherGreen, "270", "2", "5000", "rest"},
                    TraceCase{"backwards", TestCourse().green(0, 0, 3, 3).text(), "270", "-0.3", "5000", "rest"},
                    TraceCase{"moving", TestCourse().green(0, 0, 3, 30).text(), "270", "3", "25", "moving"}),
    [](const testing::TestParamInfo<TraceCase>& info) { return std::string(info.param.name); });

} // namespace
