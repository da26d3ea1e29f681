/*
 * Connects the chosen assists to the course being played. Starting a course stores it with its
 * camera, builds a new aim line if wanted and registers the overlay callback, through which the
 * drawing then reads the club, the strokes and the course afresh.
 */
#include "app/assist/Assists.h"

#include "app/assist/AimLine.h"
#include "app/assist/ReadOut.h"
#include "camera/Camera.h"
#include "club/Club.h"
#include "play/Course.h"
#include "play/StrokeSimulator.h"

Assists::Assists(const Choice& choice, const Club& club, const int& strokes)
    : m_choice(choice), m_club(club), m_strokes(strokes)
{
}

// Defined here because destroying the unique_ptr needs the complete AimLine, which the header only
// declares.
Assists::~Assists() = default;

void Assists::startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseRules& rules,
                          const Course& course, Camera& camera)
{
    m_course = &course;
    m_camera = &camera;
    if (m_choice.aimLine) {
        m_aimLine = std::make_unique<AimLine>(faces, ballRadius, rules);
    }
    if (m_choice.aimLine || m_choice.readOut) {
        // The callback holds this, so the object must still exist whenever the camera runs it.
        camera.setOverlay([this] { drawOverlay(); });
    }
}

void Assists::drawOverlay()
{
    drawAimLine();
    if (m_choice.readOut) {
        ReadOut::draw(m_strokes, m_club.getAngle(), m_club.getPower(), m_course->isComplete());
    }
}

void Assists::drawAimLine()
{
    // The m_aimLine test comes first: it is null until startCourse has run, as m_course is.
    if (m_aimLine && !m_swinging && m_course->isBallStopped() && !m_course->isComplete()) {
        const Triple ball = m_course->getBallCenter();
        m_aimLine->aim(ball, StrokeSimulator::clubStroke(m_club, ball));
        m_aimLine->draw();
    }
}

void Assists::runKey(unsigned char key)
{
    if (!m_choice.cameraKeys) {
        return;
    }
    // m_camera is null before the first startCourse, so these keys need a started course.
    if (key == kBehindBallKey) {
        m_camera->viewBehindBall();
    } else if (key == kFromAboveKey) {
        m_camera->viewFromAbove();
    }
}
