/*
 * Polls the course files from a GLUT timer that re-arms itself, and runs the reload callback on a
 * change.
 */
#include "app/shell/CourseWatcher.h"

#include <iostream>
#include <string>
#include <utility>

#include <GL/freeglut.h>

namespace {
// The watcher the timer polls; GLUT's timers carry no object.
CourseWatcher* s_polling = nullptr;
} // namespace

CourseWatcher::CourseWatcher(std::vector<std::filesystem::path> files, Reload reload)
    : m_files(std::move(files)), m_reload(std::move(reload))
{
}

CourseWatcher::~CourseWatcher()
{
    // Another watcher may have started since, and its polls must go on.
    if (s_polling == this) {
        s_polling = nullptr;
    }
}

void CourseWatcher::start()
{
    s_polling = this;
    glutTimerFunc(FileWatcher::kPollMilliseconds, onTimer, 0);
}

void CourseWatcher::onTimer(int)
{
    // A tick already registered can outlive the watcher; returning here ends the chain.
    if (s_polling == nullptr) {
        return;
    }
    s_polling->poll();
    glutTimerFunc(FileWatcher::kPollMilliseconds, onTimer, 0);
}

void CourseWatcher::poll()
{
    if (!m_files.poll()) {
        return;
    }
    std::string problem;
    if (!m_reload(problem)) {
        std::cerr << problem << std::endl;
    }
}
