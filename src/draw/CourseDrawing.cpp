// The window's frame of the play state: what Course::draw draws around one
// frame of play.
#include "play/Course.h"

#include <memory>

#include "ball/Ball.h"
#include "club/Club.h"
#include "draw/FaceBatch.h"
#include "play/CourseFolder.h"
#include "sound/WaveSound.h"

void Course::draw()
{
    m_hole.draw();
    if (!m_faceGraphics) {
        m_faceGraphics = std::make_unique<FaceBatch>(m_polygons);
    }
    m_faceGraphics->draw();
    m_club->draw();
    if (m_held) {
        if (!m_complete) {
            m_ball->draw();
        }
        return;
    }
    switch (advance([this] { m_ball->draw(); })) {
    case FrameEvent::Captured:
        playWaveFile(CourseFolder::kCompleteSound);
        m_ball->draw();
        break;
    case FrameEvent::Fell:
    case FrameEvent::AtRest:
        m_ball->draw();
        break;
    case FrameEvent::Stopped:
        // The club is drawn again where this frame's rest left it.
        m_club->draw();
        break;
    case FrameEvent::Held:
    case FrameEvent::Stepped:
    case FrameEvent::Complete:
        break;
    }
}
