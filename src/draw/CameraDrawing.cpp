// The camera's drawn frames: its view applied, one whole frame drawn from it,
// and the opening flight, one drawn frame per move.
#include "camera/Camera.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include "camera/GroundTurn.h"
#include "play/Course.h"
#include "play/CourseRules.h"

namespace {
// The opening flight starts above and beyond the hole, seen from the tee.
const Triple kFlyInEyeFromCup(0.0f, 5.0f, 2.5f);
constexpr float kRiseHeight = 12.0f;
constexpr float kRiseDolly = -100.0f;
constexpr float kLookBeyondBall = 3.0f;
constexpr float kForwardStep = 0.2f;
constexpr float kSideStep = -0.1f;
constexpr float kSwingAround = 0.02f;
constexpr float kCloseInHeight = 3.0f;
constexpr float kCloseInZoom = 150.0f;
constexpr float kSwingDownHeight = 2.0f;
constexpr float kSwingDown = 0.005f;
} // namespace

void Camera::apply() const
{
    gluLookAt(m_eye.getX(), m_eye.getY(), m_eye.getZ(), m_center.getX(), m_center.getY(), m_center.getZ(), m_up.getX(),
              m_up.getY(), m_up.getZ());
}

template <typename Condition, typename Move>
bool Camera::flyInPhase(Condition condition, Move move, const std::function<bool()>& cutShort)
{
    for (int steps = 0; steps < kMaxFlyInSteps && condition(); ++steps) {
        move();
        flyInStep();
        if (cutShort && cutShort()) {
            return false;
        }
    }
    return true;
}

// The opening flight from the hole to the ball, one redraw per move. Its
// phases are written for the default placement, the cup beyond the tee in +z;
// on another placement the same flight is flown turned about the cup by the
// angle between the two ways from tee to cup, its tests made in the turned frame.
void Camera::flyIn(const std::function<bool()>& cutShort)
{
    const Triple cup = m_rules.getHoleCenter();
    const GroundTurn turn(CourseRules::kDefaultHoleCenter - CourseRules::kDefaultResetPosition,
                          cup - m_rules.getResetPosition());
    const auto flown = [&turn](const Triple& world) { return turn.undo(world); };
    setView(cup + turn.apply(kFlyInEyeFromCup), cup, Camera::kVerticalAxis);
    update();
    flyInPhase([this] { return m_eye.getY() < kRiseHeight; }, [this] { dolly(kRiseDolly); }, cutShort) &&
        flyInPhase([&] { return flown(m_center).getZ() - kLookBeyondBall > flown(m_ballPosition).getZ(); },
                   [this] { moveForward(kForwardStep); }, cutShort) &&
        flyInPhase([&] { return flown(m_center).getX() > flown(m_ballPosition).getX(); }, [this] { strafe(kSideStep); },
                   cutShort) &&
        flyInPhase([&] { return flown(m_eye).getZ() > flown(m_ballPosition).getZ(); }, [this] { orbitY(kSwingAround); },
                   cutShort) &&
        flyInPhase([this] { return m_eye.getY() > kCloseInHeight; }, [this] { zoom(kCloseInZoom); }, cutShort) &&
        flyInPhase([this] { return m_eye.getY() > kSwingDownHeight; }, [&] { orbitAcross(kSwingDown, turn); },
                   cutShort);
}

void Camera::flyInStep()
{
    glutPostRedisplay();
    update();
    drawFrame();
}

void Camera::drawFrame()
{
    glLoadIdentity();
    apply();
    glTranslatef(0.0f, kSceneShift, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    m_course->draw();
    if (m_overlay) {
        m_overlay();
    }
    glutSwapBuffers();
}
