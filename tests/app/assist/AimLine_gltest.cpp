#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include "app/assist/AimLine.h"
#include "app/assist/ReadOut.h"
#include "ball/Ball.h"
#include "club/Club.h"
#include "course/Polygon.h"
#include "play/Course.h"
#include "play/CourseRules.h"
#include "play/StartSettings.h"
#include "support/FlatGreen.h"
#include "support/GlTest.h"
#include "support/OwnedFaces.h"
#include "support/StrokeEndingPrint.h"

namespace {

// How the player set the club before a stroke, as the keys and the mouse do
// it: presses of "4" (+10 degrees, negative for "6"), a right drag down by so
// many pixels, presses of "2" (+0.05, negative for "8") and a left drag to
// the left by so many pixels (+0.05 a pixel).
struct ClubSetting {
    int turnPresses;
    int dragDown;
    int powerPresses;
    int dragLeft;
};

struct CoursePlay {
    const char* name;
    const char* course;
    std::vector<ClubSetting> strokes;
};

void PrintTo(const CoursePlay& play, std::ostream* out)
{
    *out << play.name;
}

constexpr float kDragStart = 200.0f;
constexpr double kBallRadius = StartSettings::kDefaultRadius;

void setClub(Club& club, const ClubSetting& setting)
{
    club.rotate(10 * setting.turnPresses);
    club.dragAngle(kDragStart);
    club.dragAngle(kDragStart + static_cast<float>(setting.dragDown));
    for (int i = 0; i < std::abs(setting.powerPresses); ++i) {
        setting.powerPresses > 0 ? club.increasePower() : club.decreasePower();
    }
    club.dragPower(kDragStart);
    club.dragPower(kDragStart - static_cast<float>(setting.dragLeft));
}

// A bundled course in the game's own play state, its ball resting at the start.
class CourseGame {
public:
    explicit CourseGame(const std::string& course)
        : m_faces(OwnedFaces::ofSceneFile(std::string(MINIGOLF_SOURCE_DIR) + "/courses/" + course + "/scene.txt")),
          m_ball(Sphere(CourseRules::kDefaultResetPosition, kBallRadius, Color(1, 0, 0)),
                 new Movement(Triple(), Triple())),
          m_course(&m_ball, &m_faces.list(), &m_club)
    {
        m_course.buildHole();
    }
    // The stroke as the space key makes it, then frames as the game draws
    // them: the camera's fall test, then the course's frame, until the ball
    // drops in, comes to rest or falls.
    StrokeResult strike()
    {
        const Triple stroke = StrokeSimulator::clubStroke(m_club, m_course.getBallCenter());
        while (m_club.swingStep()) {
            m_course.draw();
        }
        m_course.setBallVelocity(stroke);
        StrokeResult result;
        for (result.frames = 0; result.frames <= AimLine::kMaxFrames; ++result.frames) {
            if (CourseRules::hasFallen(m_ball.getCenter())) {
                result.ending = StrokeEnding::Fell;
                break;
            }
            const bool resting = m_course.isBallStopped();
            m_course.draw();
            if (m_course.isComplete()) {
                result.ending = StrokeEnding::Holed;
                break;
            }
            if (resting) {
                result.ending = StrokeEnding::Rest;
                break;
            }
        }
        result.position = m_ball.getCenter();
        result.velocity = m_ball.getVelocity();
        return result;
    }

    std::vector<Polygon*>* faces() { return &m_faces.list(); }
    Club& club() { return m_club; }
    Triple ballCenter() const { return m_ball.getCenter(); }
    // A fall puts the ball back at the start, as the camera has the course do.
    void reset() { m_course.reset(); }

private:
    OwnedFaces m_faces;
    Club m_club;
    Ball m_ball;
    Course m_course;
};

void expectSame(const Triple& actual, const Triple& expected, const std::string& what)
{
    EXPECT_EQ(actual.getX(), expected.getX()) << what << actual << " vs " << expected;
    EXPECT_EQ(actual.getY(), expected.getY()) << what << actual << " vs " << expected;
    EXPECT_EQ(actual.getZ(), expected.getZ()) << what << actual << " vs " << expected;
}

class Prediction : public testing::TestWithParam<CoursePlay> {
protected:
    void SetUp() override { resetGlState(); }
};

// Each stroke is set with the keys and the mouse on the club as the game has
// it, predicted from the club's aim and power as they stand, then played by the
// game's own frames: the mark is where the ball ends, to the bit.
TEST_P(Prediction, EndsWhereTheGamesFramesEnd)
{
    CourseGame game(GetParam().course);
    AimLine line(game.faces(), kBallRadius, CourseRules());
    int number = 0;
    for (const ClubSetting& setting : GetParam().strokes) {
        const std::string stroke = "stroke " + std::to_string(++number) + ": ";
        setClub(game.club(), setting);
        const Triple ball = game.ballCenter();
        line.aim(ball, StrokeSimulator::clubStroke(game.club(), ball));
        const StrokeResult predicted = line.getResult();
        const StrokeResult played = game.strike();

        EXPECT_EQ(played.ending, predicted.ending) << stroke;
        EXPECT_EQ(played.frames, predicted.frames) << stroke;
        expectSame(played.position, predicted.position, stroke + "end ");
        ASSERT_EQ(line.getPath().size(), static_cast<std::size_t>(predicted.frames) + 1) << stroke;
        expectSame(line.getPath().front(), ball, stroke + "start ");
        if (played.ending == StrokeEnding::Fell) {
            game.reset();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Strokes, Prediction,
                         testing::Values(
                             // Up the fairway, then turned by a right drag to 181 degrees and into the cup.
                             CoursePlay{"ClassicHoleOut", "classic", {{0, 0, 26, 0}, {0, 89, 14, 0}}},
                             // Turned by the keys to 160 degrees: off the green's open edge.
                             CoursePlay{"ClassicFall", "classic", {{0, 0, 26, 0}, {-11, 0, 20, 0}}},
                             // Over the kicker onto the mesa, over the cliff, a putt.
                             CoursePlay{"MesaHoleOut", "mesa", {{0, 0, 36, 0}, {0, 26, 48, 0}, {0, 3, 6, 0}}},
                             // A left drag for the power, keys and a drag up for the aim, a power
                             // below zero that drives the ball the club's way, odd angles.
                             CoursePlay{"MouseAndOddClubs",
                                        "classic",
                                        {{0, 0, 0, 20}, {3, -7, -9, 0}, {-2, 13, 3, 11}, {40, 0, 5, 0}, {0, 0, -4, 0}}},
                             CoursePlay{"MesaOddClubs", "mesa", {{1, 0, 30, 3}, {-4, 5, 2, 17}, {0, -33, 10, 0}}}),
                         [](const testing::TestParamInfo<CoursePlay>& info) { return info.param.name; });

TEST(AimLineCost, PlaysAgainOnlyWhenTheStrokeOrTheBallChanges)
{
    FlatGreen green;
    AimLine line(&green.faces, kBallRadius, CourseRules());
    const Triple ball = green.ball.getCenter();
    line.aim(ball, Triple(0, 0, 0.4f));
    line.aim(ball, Triple(0, 0, 0.4f));
    EXPECT_EQ(line.getRollsPlayed(), 1);
    line.aim(ball, Triple(0, 0, 0.5f));
    EXPECT_EQ(line.getRollsPlayed(), 2);
    line.aim(ball + Triple(0.1f, 0, 0), Triple(0, 0, 0.5f));
    EXPECT_EQ(line.getRollsPlayed(), 3);
    EXPECT_EQ(line.getMaxFrames(), AimLine::kMaxFrames);
}

// Every step tests every face, so a course of many faces gets fewer frames.
TEST(AimLineCost, FewerFramesOnLargeCourses)
{
    constexpr int kFaces = 10000;
    std::vector<Polygon*> faces;
    for (int i = 0; i < kFaces; ++i) {
        faces.push_back(new Polygon(3, {Triple(0, 0, 0), Triple(0, 0, 1), Triple(1, 0, 0)}, Color(0, 1, 0)));
    }
    const AimLine line(&faces, kBallRadius, CourseRules());
    EXPECT_EQ(line.getMaxFrames(), AimLine::kFaceTestBudget / kFaces);
    for (Polygon* face : faces) {
        delete face;
    }
}

// A stroke that outlasts the frames ends as still moving, and the path has them all.
TEST(AimLineCost, StopsAfterItsFrames)
{
    FlatGreen green(-20000, -20000, 20000, 20000);
    AimLine line(&green.faces, kBallRadius, CourseRules());
    line.aim(green.ball.getCenter(), Triple(0, 0, 60));
    EXPECT_EQ(line.getResult().ending, StrokeEnding::Moving);
    EXPECT_EQ(line.getPath().size(), static_cast<std::size_t>(AimLine::kMaxFrames) + 1);
}

// The short reach: a roll towards a wall is shown up to the wall and not
// back from it; the whole prediction bounces back.
TEST(AimLineReach, ShortEndsAtTheFirstWall)
{
    constexpr float kWallZ = 1.6f;
    constexpr float kWallHeight = 0.5f;
    FlatGreen green;
    green.owned.addQuad(Triple(4, 0, kWallZ), Triple(-1, 0, kWallZ), Triple(-1, kWallHeight, kWallZ),
                        Triple(4, kWallHeight, kWallZ));
    const Triple ball = green.ball.getCenter();
    const Triple stroke(0, 0, 0.8f);
    AimLine whole(&green.faces, kBallRadius, CourseRules());
    whole.aim(ball, stroke);
    AimLine preview(&green.faces, kBallRadius, CourseRules(), AimLine::Reach::Short);
    preview.aim(ball, stroke);

    const std::vector<Triple>& path = preview.getPath();
    ASSERT_GE(path.size(), 2u);
    EXPECT_LT(path.size(), static_cast<std::size_t>(AimLine::kShortFrames) + 1) << "ended before its second";
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_GT(path[i].getZ(), path[i - 1].getZ()) << "back from the wall at point " << i;
    }
    EXPECT_GT(path.back().getZ(), kWallZ - 2 * kBallRadius);
    const auto comesBack = [](const std::vector<Triple>& points) {
        return std::any_of(points.begin() + 1, points.end(),
                           [&points](const Triple& p) { return p.getZ() < points.back().getZ(); });
    };
    EXPECT_TRUE(comesBack(whole.getPath())) << "the whole prediction bounces back";
}

// On an open green the short reach stops after a second's frames.
TEST(AimLineReach, ShortLastsASecondOnAnOpenGreen)
{
    FlatGreen green;
    AimLine preview(&green.faces, kBallRadius, CourseRules(), AimLine::Reach::Short);
    preview.aim(green.ball.getCenter(), Triple(0, 0, 3.0f));
    EXPECT_EQ(preview.getMaxFrames(), AimLine::kShortFrames);
    EXPECT_EQ(preview.getPath().size(), static_cast<std::size_t>(AimLine::kShortFrames) + 1);
}

struct GlSnapshot {
    std::array<float, 4> colour;
    Matrix modelView;
    Matrix projection;
    GLint matrixMode;
    GLboolean depthTest;
    GLboolean texture;
    GLfloat lineWidth;
};

GlSnapshot snapshot()
{
    GlSnapshot shot{};
    shot.colour = currentColor();
    shot.modelView = currentModelView();
    glGetFloatv(GL_PROJECTION_MATRIX, shot.projection.data());
    glGetIntegerv(GL_MATRIX_MODE, &shot.matrixMode);
    shot.depthTest = glIsEnabled(GL_DEPTH_TEST);
    shot.texture = glIsEnabled(GL_TEXTURE_2D);
    glGetFloatv(GL_LINE_WIDTH, &shot.lineWidth);
    return shot;
}

void expectSameState(const GlSnapshot& after, const GlSnapshot& before)
{
    EXPECT_EQ(after.colour, before.colour);
    EXPECT_EQ(after.modelView, before.modelView);
    EXPECT_EQ(after.projection, before.projection);
    EXPECT_EQ(after.matrixMode, before.matrixMode);
    EXPECT_EQ(after.depthTest, before.depthTest);
    EXPECT_EQ(after.texture, before.texture);
    EXPECT_EQ(after.lineWidth, before.lineWidth);
}

class OverDrawing : public testing::Test {
protected:
    void SetUp() override
    {
        resetGlState();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_TEXTURE_2D);
        glColor3f(0.25f, 0.5f, 0.75f);
        // Straight down on the ball from 3 above it.
        lookAt(1, 3, 1.001f, 1, 0, 1);
    }
};

// A wall between the eye and the line cannot hide it: the depth test is off for it.
TEST_F(OverDrawing, AimLineShowsThroughWhatIsNearerAndLeavesTheStateAsItWas)
{
    FlatGreen green;
    AimLine line(&green.faces, kBallRadius, CourseRules());
    line.aim(green.ball.getCenter(), Triple(0, 0, 1.0f));
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.5f, 0.5f, 0.5f);
    glBegin(GL_QUADS);
    glVertex3f(0, 1, 0);
    glVertex3f(0, 1, 3);
    glVertex3f(2, 1, 3);
    glVertex3f(2, 1, 0);
    glEnd();
    glEnable(GL_TEXTURE_2D);
    glColor3f(0.25f, 0.5f, 0.75f);
    const GlSnapshot before = snapshot();
    line.draw();
    expectSameState(snapshot(), before);
    int lineColoured = 0;
    for (int y = 0; y < kGlWindowSize; ++y) {
        for (int x = 0; x < kGlWindowSize; ++x) {
            const Rgb pixel = readPixel(x, y);
            lineColoured += pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(lineColoured, 50);
}

TEST_F(OverDrawing, ReadOutWritesInTheTopLeftCornerAndLeavesTheStateAsItWas)
{
    const GlSnapshot before = snapshot();
    ReadOut::draw(12, 270, -1.25, true);
    expectSameState(snapshot(), before);
    int topLeft = 0;
    int elsewhere = 0;
    for (int y = 0; y < kGlWindowSize; ++y) {
        for (int x = 0; x < kGlWindowSize; ++x) {
            const Rgb pixel = readPixel(x, y);
            const bool lit = pixel != Rgb{0, 0, 0};
            (x < 150 && y > kGlWindowSize - 100 ? topLeft : elsewhere) += lit ? 1 : 0;
        }
    }
    EXPECT_GT(topLeft, 200);
    EXPECT_EQ(elsewhere, 0);
}

} // namespace
