/*
 * Changes the recording in memory first and then lets save() decide whether it goes to disk;
 * strokes and attempts join the course started last, so startCourse() must come before them and
 * before currentAttempt().
 */
#include "app/recording/RoundRecorder.h"

#include <iostream>

#include "platform/NewFileName.h"
#include "record/RecordingWriter.h"

void RoundRecorder::startCourse(const std::string& name, const std::string& hash, std::optional<int> par)
{
    Recording::Course course;
    course.name = name;
    course.hash = hash;
    course.par = par;
    m_recording.courses.push_back(std::move(course));
    save();
}

void RoundRecorder::addStroke(const Recording::Stroke& stroke)
{
    m_recording.courses.back().strokes.push_back(stroke);
    m_struck = true;
    save();
}

void RoundRecorder::addAttempt(const Recording::Attempt& attempt)
{
    m_recording.courses.back().attempts.push_back(attempt);
    save();
}

int RoundRecorder::currentAttempt() const
{
    return static_cast<int>(m_recording.courses.back().attempts.size()) + 1;
}

void RoundRecorder::save()
{
    // Nothing held back here is lost: the recording keeps growing in memory, and the first write
    // after a stroke carries it all.
    if (m_onceStruck && !m_struck) {
        return;
    }
    if (!m_claimed) {
        m_file = NewFileName::claim(m_file.string());
        m_claimed = true;
    }
    std::string error;
    if (!RecordingWriter::write(m_recording, m_file, error) && !m_failed) {
        m_failed = true;
        std::cerr << error << std::endl;
    }
}
