/*
 * Turns the chosen options into a frame pacer, made once, and an aim line, made anew for each
 * course. An option left off leaves its pointer null, which the methods test before use. The
 * camera calls back into the overlay, which reads the shared globals, so g_course must be set
 * before a frame is drawn.
 */
#include "app/Assists.h"

#include "app/AimLine.h"
#include "app/FramePacer.h"
#include "app/Globals.h"
#include "app/ReadOut.h"
#include "camera/Camera.h"
#include "club/Club.h"
#include "play/Course.h"
#include "play/StrokeSimulator.h"

Assists::Assists(const GameOptions& options) : m_options(options)
{
    if (options.framesPerSecond > 0) {
        m_pacer = std::make_unique<FramePacer>(options.framesPerSecond);
    }
}

// Defined here, where AimLine and FramePacer are complete types, as the unique_ptr members need to
// delete them.
Assists::~Assists() = default;

void Assists::startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseRules& rules,
                          Camera& camera)
{
    if (m_options.aimLine) {
        m_aimLine = std::make_unique<AimLine>(faces, ballRadius, rules);
    }
    if (m_options.aimLine || m_options.readOut) {
        // The callback keeps this, so the object must outlive the camera's use of it.
        camera.setOverlay([this] { drawOverlay(); });
    }
}

void Assists::drawOverlay()
{
    drawAimLine();
    if (m_options.readOut) {
        ReadOut::draw(g_strokes, g_club.getAngle(), g_club.getPower(), g_course->isComplete());
    }
}

void Assists::drawAimLine()
{
    if (m_aimLine && !m_swinging && g_course->isBallStopped() && !g_course->isComplete()) {
        const Triple ball = g_course->getBallCenter();
        m_aimLine->aim(ball, StrokeSimulator::clubStroke(g_club, ball));
        m_aimLine->draw();
    }
}

void Assists::runKey(unsigned char key)
{
    if (!m_options.cameraKeys) {
        return;
    }
    if (key == kBehindBallKey) {
        g_camera->viewBehindBall();
    } else if (key == kFromAboveKey) {
        g_camera->viewFromAbove();
    }
}

void Assists::startPacing()
{
    if (m_pacer) {
        m_pacer->start();
    }
}

bool Assists::takeFrame()
{
    return !m_pacer || m_pacer->takeFrame();
}
