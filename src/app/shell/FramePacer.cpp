#include "app/shell/FramePacer.h"

#include <GL/freeglut.h>

namespace {
// GLUT's timer carries no object, so the running pacer is found here.
FramePacer* g_runningPacer = nullptr;
constexpr int kTimerValue = 0;
} // namespace

FramePacer::FramePacer(int framesPerSecond)
    : m_period(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / framesPerSecond)
{
}

FramePacer::~FramePacer()
{
    if (g_runningPacer == this) {
        g_runningPacer = nullptr;
    }
}

void FramePacer::start()
{
    // One chain of timers: a second one would tick twice as fast.
    if (g_runningPacer == this) {
        return;
    }
    g_runningPacer = this;
    glutTimerFunc(0, onTimer, kTimerValue);
}

bool FramePacer::takeFrame()
{
    const bool due = m_due;
    m_due = false;
    return due;
}

int FramePacer::tick(Clock::time_point now)
{
    m_due = true;
    m_next = m_started ? m_next + m_period : now + m_period;
    m_started = true;
    if (m_next < now) {
        m_next = now + m_period;
    }
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(m_next - now).count());
}

void FramePacer::onTimer(int)
{
    // Once the window is closed there is no current window, and a redisplay
    // request would make GLUT end the program; the loop is ending anyway.
    if (g_runningPacer == nullptr || glutGetWindow() == 0) {
        return;
    }
    const int wait = g_runningPacer->tick(Clock::now());
    glutPostRedisplay();
    glutTimerFunc(static_cast<unsigned int>(wait), onTimer, kTimerValue);
}
