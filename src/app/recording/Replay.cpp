/*
 * Plays a recorded round back through the callbacks in Controls. After startCourse has announced a
 * loaded course, each call of act does at most one thing: wait, move the club, strike, report or
 * end the replay. A strike leaves the recorded stroke in m_struck until strokeEnded compares the
 * real outcome with it, and the counts made there feed summarize and allMatched.
 */
#include "app/recording/Replay.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "club/Club.h"
#include "record/CourseHash.h"
#include "record/RecordingReader.h"
#include "record/StrokeEndingName.h"

namespace fs = std::filesystem;

namespace {
std::string describe(StrokeEnding ending, int frames, const Triple& place)
{
    std::ostringstream text;
    // Nine significant digits tell any two different floats apart, so even the smallest mismatch
    // shows in the text.
    text.precision(9);
    text << StrokeEndingName::of(ending) << " in frame " << frames << " at (" << place.getX() << ", "
         << place.getY() << ", " << place.getZ() << ")";
    return text.str();
}
} // namespace

Replay::Replay(Recording recording, fs::path file, Controls controls)
    : m_recording(std::move(recording)), m_file(std::move(file)), m_controls(std::move(controls))
{
}

std::optional<Replay> Replay::open(const fs::path& file, Controls controls, std::string& error)
{
    std::optional<Recording> recording = RecordingReader::read(file, error);
    if (!recording) {
        return std::nullopt;
    }
    return Replay(std::move(*recording), file, std::move(controls));
}

bool Replay::checkCourses(const std::vector<fs::path>& folders, bool force, std::string& error) const
{
    const std::size_t count = m_recording.courses.size();
    // This holds even with force, as every recorded course needs a folder; spare folders are
    // accepted.
    if (count > folders.size()) {
        error = m_file.string() + ": records " + std::to_string(count) + " courses, the game plays " +
                std::to_string(folders.size()) + " (name the round's folders with --round)";
        return false;
    }
    for (std::size_t i = 0; i < count && !force; ++i) {
        const Recording::Course& course = m_recording.courses[i];
        const std::string hash = CourseHash::ofFolder(folders[i]);
        if (hash != course.hash) {
            error = m_file.string() + ": course " + std::to_string(i + 1) + " (" + course.name +
                    ") has changed since it was recorded: " + hash + ", recorded " + course.hash +
                    " (--force plays it anyway)";
            return false;
        }
    }
    return true;
}

void Replay::startCourse()
{
    // The index starts at -1, so the first call makes it 0.
    ++m_course;
    m_stroke = 0;
    m_reports = 0;
    m_wait = kPauseFrames;
}

const Recording::Course* Replay::currentCourse() const
{
    const std::size_t index = static_cast<std::size_t>(m_course);
    return m_course >= 0 && index < m_recording.courses.size() ? &m_recording.courses[index] : nullptr;
}

void Replay::act()
{
    if (m_over) {
        return;
    }
    if (m_wait > 0) {
        --m_wait;
        return;
    }
    const Recording::Course* course = currentCourse();
    // Reached when more courses were loaded than recorded, or when act runs on without a
    // startCourse.
    if (course == nullptr) {
        m_over = true;
        return;
    }
    if (m_stroke < course->strokes.size()) {
        const Recording::Stroke& stroke = course->strokes[m_stroke];
        // Attempts count from 1. A stroke of attempt 2 with no report made yet gives 2 > 1, so the
        // report comes first and the stroke waits for a later frame.
        if (static_cast<std::size_t>(stroke.attempt) > m_reports + 1) {
            report();
        } else if (moveClub(stroke)) {
            // The stroke is noted and counted before strike() hands control to the game, so
            // strokeEnded has something to compare with.
            m_struck = stroke;
            ++m_stroke;
            m_wait = kPauseFrames;
            m_controls.strike();
        }
        return;
    }
    if (m_reports < course->attempts.size()) {
        report();
        return;
    }
    // On an earlier course this stays false, and act has nothing more to do until startCourse
    // moves on.
    m_over = static_cast<std::size_t>(m_course) + 1 >= m_recording.courses.size();
}

// A step towards the recorded aim and power; true once the club holds them exactly.
bool Replay::moveClub(const Recording::Stroke& stroke) const
{
    const int angle = m_controls.club.getAngle();
    const double power = m_controls.club.getPower();
    // From 0 to an aim of 10 the club goes 3, 6, 9, 10, never past the mark.
    const int nextAngle = angle + std::clamp(stroke.aim - angle, -kAimPerFrame, kAimPerFrame);
    // The last step takes the recorded value itself; adding up steps would leave a rounding error
    // and the exact comparison below might fail.
    const double nextPower =
        std::abs(stroke.power - power) <= kPowerPerFrame ? stroke.power
                                                          : power + std::copysign(kPowerPerFrame, stroke.power - power);
    m_controls.club.hold(nextAngle, nextPower);
    // The old values must match too, so the club is held on its mark for one call before the
    // strike: in the example above the fifth call returns true.
    return nextAngle == stroke.aim && nextPower == stroke.power && angle == nextAngle && power == nextPower;
}

// Counted before the report: a holed ball's report loads the next course.
void Replay::report()
{
    const Recording::Course* course = currentCourse();
    // Past the end of the recorded attempts there is no entry to look up, and a plain report is
    // made.
    const bool givenUp = m_reports < course->attempts.size() && course->attempts[m_reports].givenUp;
    ++m_reports;
    m_wait = kPauseFrames;
    givenUp ? m_controls.giveUp() : m_controls.report();
}

void Replay::strokeEnded(const Triple& from, const StrokeResult& result, std::ostream& err)
{
    // A stroke that the replay did not strike has nothing to be checked against.
    if (!m_struck) {
        return;
    }
    const Recording::Stroke& recorded = *m_struck;
    ++m_checked;
    // The start is compared as well, so a stroke from the wrong place counts as a mismatch even if
    // it ends right.
    if (from != recorded.from || !recorded.endsAs(result)) {
        ++m_mismatches;
        err << m_file.string() << ": stroke " << m_checked << " ended " << describe(result.ending, result.frames, result.position)
            << ", recorded " << describe(recorded.ending, recorded.frames, recorded.to) << std::endl;
    }
    m_struck.reset();
}

void Replay::faster()
{
    m_speed = std::min(kMaxSpeed, m_speed * 2);
}

void Replay::slower()
{
    // Halving 1 gives 0 in whole numbers, which the lower limit turns back into 1.
    m_speed = std::max(1, m_speed / 2);
}

void Replay::summarize(std::ostream& out) const
{
    out << "Replay of " << m_file.string() << ": " << m_checked << " of " << m_recording.strokeCount()
        << " strokes played, " << m_checked - m_mismatches << " ended as recorded" << std::endl;
}

bool Replay::allMatched() const
{
    // Without the second test a replay stopped early would pass, having met no mismatch so far.
    return m_mismatches == 0 && m_checked == m_recording.strokeCount();
}
