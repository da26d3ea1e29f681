#include "play/Course.h"

#include "ball/Ball.h"
#include "club/Club.h"
#include "platform/WaveSound.h"

namespace {
constexpr const char* kCompleteSound = "Complete.wav";
}

Course::Course(Ball* ball, std::vector<Polygon*>* polygons, Club* club, const CourseRules& rules)
    : m_ball(ball), m_polygons(polygons), m_physics(ball, polygons), m_club(club), m_wasMoving(false),
      m_rules(rules), m_hole(rules.getHoleCenter()), m_complete(false), m_faceBatch(polygons)
{
    m_ball->buildGraphics();
    m_club->reset(m_ball->getCenter());
}

// One frame: draws the scene and advances the play by one motion step.
void Course::draw()
{
    m_hole.draw();
    m_faceBatch.draw();
    m_club->draw();
    if (m_complete) {
        return;
    }
    if (m_held) {
        m_ball->draw();
        return;
    }
    if (isBallInHole()) {
        m_ball->setCenter(m_rules.getHoleCenter());
        m_complete = true;
        playWaveFile(kCompleteSound);
        // No step in the capture frame: one could carry a fast ball back out of
        // the cup, and the report would then not see it holed.
        m_ball->draw();
        return;
    }
    m_ball->draw();
    if (isBallStopped()) {
        return;
    }
    if (m_physics.step()) {
        // The club comes back only after a real roll; a ball that stops on the
        // very first step after a stroke leaves the club where the swing left it.
        if (m_wasMoving) {
            m_wasMoving = false;
            m_club->reset(m_ball->getCenter());
        }
        m_club->draw();
    } else {
        m_wasMoving = true;
    }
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

bool Course::isBallStopped() const
{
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
    m_club->reset(m_ball->getCenter());
}
