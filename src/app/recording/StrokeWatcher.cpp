/*
 * Turns the tests made on each frame into one ending per stroke: start() arms the watcher, check()
 * looks for an end before each countStep(), and finish() disarms it, so check() does not report
 * the same stroke twice.
 */
#include "app/recording/StrokeWatcher.h"

#include "play/Course.h"
#include "play/CourseRules.h"
#include "play/PlayFrame.h"

void StrokeWatcher::start()
{
    m_live = true;
    m_frames = 0;
}

std::optional<StrokeResult> StrokeWatcher::check(const Course& course)
{
    if (!m_live) {
        return std::nullopt;
    }
    const FrameEvent judged = judgeFrame(course.getBallCenter(), course.getBallVelocity(), course.getRules());
    if (judged == FrameEvent::Fell) {
        return finish(StrokeEnding::Fell, course);
    }
    // Tested before rest, so a ball lying still on a completed course ends as holed.
    if (course.isComplete() || judged == FrameEvent::Captured) {
        return holed(course);
    }
    if (judged == FrameEvent::AtRest) {
        return finish(StrokeEnding::Rest, course);
    }
    return std::nullopt;
}

void StrokeWatcher::countStep()
{
    if (m_live) {
        ++m_frames;
    }
}

StrokeResult StrokeWatcher::interrupt(const Course& course)
{
    // Does not look at m_live: without a live stroke it would report the previous stroke's frames.
    return finish(StrokeEnding::Moving, course);
}

StrokeResult StrokeWatcher::finish(StrokeEnding ending, const Course& course)
{
    m_live = false;
    StrokeResult result;
    result.ending = ending;
    result.frames = m_frames;
    result.position = course.getBallCenter();
    return result;
}

StrokeResult StrokeWatcher::holed(const Course& course)
{
    StrokeResult result = finish(StrokeEnding::Holed, course);
    result.position = course.getRules().getHoleCenter();
    return result;
}
