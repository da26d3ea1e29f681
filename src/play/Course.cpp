/*
 * Keeps the play on one course going, frame by frame, around a ball, faces and a club that it
 * points to but does not delete, so they must outlive it. Each advance hands the ball to playFrame
 * and turns the event into state: a capture closes the course until reset, and a finished roll
 * brings the club to the ball.
 */
#include "play/Course.h"

#include "ball/Ball.h"
#include "club/Club.h"
#include "play/PlayFrame.h"

Course::Course(Ball* ball, std::vector<Polygon*>* polygons, Club* club, const CourseRules& rules)
    : m_ball(ball), m_polygons(polygons), m_physics(ball, polygons), m_club(club), m_wasMoving(false), m_rules(rules),
      m_hole(rules.getHoleCenter()), m_complete(false)
{
    m_ball->buildGraphics();
    m_club->reset(m_ball->getCenter());
}

Course::~Course() = default;

FrameEvent Course::advance(const std::function<void()>& beforeStep)
{
    if (m_complete) {
        return FrameEvent::Complete;
    }
    const FrameEvent event = playFrame(*m_ball, m_physics, m_rules, [&beforeStep] {
        if (beforeStep) {
            beforeStep();
        }
        // This never withholds the step, so Held does not come out of advance.
        return true;
    });
    if (event == FrameEvent::Captured) {
        // This frame still returns Captured and later ones return Complete, so a caller sees the
        // capture once per attempt.
        m_complete = true;
    } else if (event == FrameEvent::Stopped) {
        // The club comes back only after a real roll; a ball that stops on the
        // very first step after a stroke leaves the club where the swing left it.
        if (m_wasMoving) {
            m_wasMoving = false;
            m_club->reset(m_ball->getCenter());
        }
    } else if (event == FrameEvent::Stepped) {
        m_wasMoving = true;
    }
    return event;
}

Triple Course::getBallCenter() const
{
    return m_ball->getCenter();
}

void Course::setBallCenter(Triple center)
{
    m_ball->setCenter(center);
}

void Course::setBallVelocity(Triple velocity)
{
    m_ball->setVelocity(velocity);
}

Triple Course::getBallVelocity() const
{
    return m_ball->getVelocity();
}

bool Course::isBallStopped() const
{
    // Exact zero, the same test by which judgeFrame calls a ball at rest.
    return m_ball->getVelocity().length() == 0.0f;
}

bool Course::isBallInHole() const
{
    return m_rules.isCaptured(m_ball->getCenter());
}

void Course::buildHole()
{
    m_hole.buildGraphics();
}

void Course::reset()
{
    m_complete = false;
    setBallCenter(m_rules.getResetPosition());
    setBallVelocity(Triple(0.0f, 0.0f, 0.0f));
    // Comes after the ball is moved, as the club is placed by the ball's new centre.
    m_club->reset(m_ball->getCenter());
}
