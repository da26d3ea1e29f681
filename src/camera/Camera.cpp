#include "camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "ball/Ball.h"
#include "geometry/Angles.h"
#include "play/Course.h"
#include "play/CourseRules.h"
#include "play/PlayFrame.h"

namespace {
const Triple kWorldUp(0.0f, 1.0f, 0.0f);
const Triple kInitialCenter(0.0f, 1.0f, 0.5f);
const Triple kInitialUp(0.0f, 0.0f, 1.0f);
constexpr float kResetBack = 3.0f;
constexpr float kResetUp = 3.0f;

// The presets. Behind the ball: the eye this far back from the ball, on the far
// side from the cup, and this high above it.
constexpr float kBehindDistance = 3.0f;
constexpr float kBehindHeight = 2.0f;
// Closer to the cup than this across the ground there is no way towards it:
// the view keeps its heading, or failing that looks along +z.
constexpr float kNoHeading = 0.01f;
const Triple kDefaultHeading(0.0f, 0.0f, 1.0f);
// Top-down: ball and cup, with this margin around them, fill this share of the
// half field of view; the eye stays this far inside the far plane.
constexpr float kTopDownMargin = 1.0f;
constexpr double kTopDownFill = 0.8;
constexpr float kFarPlaneRoom = 5.0f;
constexpr float kHalf = 0.5f;

Triple horizontal(const Triple& v)
{
    return Triple(v.getX(), 0.0f, v.getZ());
}

// Where a world point appears: the frame draws the scene shifted down.
Triple shown(const Triple& world)
{
    return world + Triple(0.0f, Camera::kSceneShift, 0.0f);
}

float sine(float angle)
{
    return static_cast<float>(std::sin(static_cast<double>(angle)));
}

float cosine(float angle)
{
    return static_cast<float>(std::cos(static_cast<double>(angle)));
}
} // namespace

void Camera::setOnFall(std::function<void()> onFall)
{
    m_onFall = std::move(onFall);
}

Camera::Camera(Ball* ball, Course* course)
    : m_ball(ball), m_course(course), m_rules(course != nullptr ? course->getRules() : CourseRules()),
      m_center(kInitialCenter), m_prevBallPosition(ball->getCenter()), m_ballPosition(ball->getCenter()),
      m_up(kInitialUp)
{
}

void Camera::setView(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX,
                     float upY, float upZ)
{
    setView(Triple(eyeX, eyeY, eyeZ), Triple(centerX, centerY, centerZ), Triple(upX, upY, upZ));
}

void Camera::setView(const Triple& eye, const Triple& center, const Triple& up)
{
    m_eye = eye;
    m_center = center;
    m_up = up;
}

void Camera::update()
{
    m_prevBallPosition = m_ballPosition;
    m_ballPosition = m_ball->getCenter();
    if (judgeFrame(m_ballPosition, m_ball->getVelocity(), m_rules) == FrameEvent::Fell) {
        ballFell();
    }
    m_right = (m_center - m_eye).cross(m_up).normalize();
}

void Camera::follow()
{
    const Triple displacement = m_ballPosition - m_prevBallPosition;
    setView(m_eye + displacement, m_ballPosition, m_up);
}

// Rotates the viewing direction about an axis through the eye. An axis with the
// x of kSideAxis stands for the camera's present side axis.
void Camera::turn(float angle, float axisX, float axisY, float axisZ)
{
    const Triple v = m_center - m_eye;
    Triple axis(axisX, axisY, axisZ);
    if (axisX == kSideAxis.getX()) {
        axis = v.cross(m_up).normalize();
    }
    const float c = cosine(angle);
    const float s = sine(angle);
    const float k = 1.0f - c;
    const float x = axis.getX();
    const float y = axis.getY();
    const float z = axis.getZ();
    const Triple turned(v.getX() * (k * x * x + c) + v.getY() * (k * x * y - z * s) + v.getZ() * (k * x * z + y * s),
                        v.getX() * (k * x * y + z * s) + v.getY() * (k * y * y + c) + v.getZ() * (k * y * z - x * s),
                        v.getX() * (k * x * z - y * s) + v.getY() * (k * y * z + x * s) + v.getZ() * (k * z * z + c));
    m_center = m_eye + turned;
}

void Camera::strafe(float step)
{
    const Triple shift(step * m_right.getX(), 0.0f, step * m_right.getZ());
    m_eye = Triple(m_eye.getX() + shift.getX(), m_eye.getY(), m_eye.getZ() + shift.getZ());
    m_center = Triple(m_center.getX() + shift.getX(), m_center.getY(), m_center.getZ() + shift.getZ());
}

void Camera::moveForward(float step)
{
    const Triple forward = (m_center - m_eye).normalize();
    const Triple shift(step * forward.getX(), 0.0f, step * forward.getZ());
    m_eye = Triple(m_eye.getX() + shift.getX(), m_eye.getY(), m_eye.getZ() + shift.getZ());
    m_center = Triple(m_center.getX() + shift.getX(), m_center.getY(), m_center.getZ() + shift.getZ());
}

// Swings the eye about the vertical through the ball; the eye keeps its height.
void Camera::orbitY(float angle)
{
    const Triple offset = m_eye + (m_ballPosition - m_prevBallPosition) - m_ballPosition;
    const float c = cosine(angle);
    const float s = sine(angle);
    const Triple eye(m_ballPosition.getX() + c * offset.getX() - s * offset.getZ(), m_eye.getY(),
                     m_ballPosition.getZ() + s * offset.getX() + c * offset.getZ());
    setView(eye, m_ballPosition, m_up);
}

// Swings the eye in the x-y plane about the line through the ball parallel to z.
void Camera::orbitZ(float angle)
{
    orbitAcross(angle, GroundTurn());
}

void Camera::orbitAcross(float angle, const GroundTurn& turn)
{
    const Triple eyeNow = turn.undo(m_eye);
    const Triple ball = turn.undo(m_ballPosition);
    const Triple offset = eyeNow + (ball - turn.undo(m_prevBallPosition)) - ball;
    const float c = cosine(angle);
    const float s = sine(angle);
    const Triple eye(ball.getX() + c * offset.getX() - s * offset.getY(),
                     ball.getY() + c * offset.getY() + s * offset.getX(), eyeNow.getZ());
    setView(turn.apply(eye), m_ballPosition, m_up);
}

void Camera::zoom(float divisor)
{
    const Triple offset = m_eye - m_ballPosition;
    setView(m_eye - offset / divisor, m_ballPosition, m_up);
}

void Camera::dolly(float divisor)
{
    const Triple offset = m_eye - m_center;
    setView(m_eye - offset / divisor, m_center - offset / divisor, m_up);
}

void Camera::lookAtBall()
{
    setView(m_eye, m_ball->getCenter(), m_up);
}

void Camera::resetView()
{
    const Triple ball = m_ball->getCenter();
    setView(Triple(ball.getX() - kResetBack, ball.getY() + kResetUp, ball.getZ()), ball, kWorldUp);
}

void Camera::ballFell()
{
    if (m_onFall) {
        m_onFall();
    }
    m_course->reset();
    resetView();
}

void Camera::setOverlay(std::function<void()> overlay)
{
    m_overlay = std::move(overlay);
}

// The unit direction across the ground from the ball to the cup.
Triple Camera::headingToCup(const Triple& ball) const
{
    const Triple toCup = horizontal(m_rules.getHoleCenter() - ball);
    if (toCup.length() >= kNoHeading) {
        return toCup.normalize();
    }
    const Triple viewing = horizontal(m_center - m_eye);
    return viewing.length() > 0.0f ? viewing.normalize() : kDefaultHeading;
}

void Camera::viewBehindBall()
{
    const Triple ball = shown(m_ball->getCenter());
    const Triple cup = shown(m_rules.getHoleCenter());
    const Triple eye = ball - headingToCup(m_ball->getCenter()) * kBehindDistance + kWorldUp * kBehindHeight;
    // Halfway between the directions to the ball and to the cup, so that both show.
    const Triple look = (ball - eye).normalize() + (cup - eye).normalize();
    setView(eye, eye + look, kWorldUp);
}

void Camera::viewFromAbove()
{
    const Triple ball = shown(m_ball->getCenter());
    const Triple cup = shown(m_rules.getHoleCenter());
    const Triple middle = (ball + cup) * kHalf;
    const double halfSpan = horizontal(cup - ball).length() * kHalf + kTopDownMargin;
    const double halfView = std::tan(kFieldOfView * kHalf * Angles::kPi / Angles::kHalfTurnDegrees) * kTopDownFill;
    const float height =
        std::min(static_cast<float>(halfSpan / halfView), static_cast<float>(kFarPlane) - kFarPlaneRoom);
    const Triple eye(middle.getX(), std::max(ball.getY(), cup.getY()) + height, middle.getZ());
    setView(eye, eye - kWorldUp * height, headingToCup(m_ball->getCenter()));
}
