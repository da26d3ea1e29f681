/*
 * Picks one course out of a recording and rolls its strokes again, comparing each end with the
 * recorded one. Each stroke starts from its own recorded place and not from where the one before
 * it ended now, so a stroke that ends differently does not shift those after it.
 */
#include "solve/RecordedRound.h"

#include <optional>

#include "club/Club.h"
#include "input/CourseProblem.h"
#include "play/StrokeSimulator.h"
#include "record/CourseHash.h"
#include "record/RecordingReader.h"

namespace fs = std::filesystem;

namespace {
Triple recordedVelocity(const Recording::Stroke& stroke)
{
    Club club;
    club.reset(stroke.from);
    club.hold(stroke.aim, stroke.power);
    return StrokeSimulator::clubStroke(club, stroke.from);
}
} // namespace

Recording::Course RecordedRound::courseOf(const fs::path& file, const fs::path& folder)
{
    std::string error;
    const std::optional<Recording> recording = RecordingReader::read(file, error);
    if (!recording) {
        throw CourseProblem(error);
    }
    const std::string hash = CourseHash::ofFolder(folder);
    for (const Recording::Course& course : recording->courses) {
        if (course.hash == hash) {
            return course;
        }
    }
    // Names are tried only once no course has the hash, so a matching hash late in the list wins
    // over the same name earlier on.
    for (const Recording::Course& course : recording->courses) {
        if (course.name == folder.filename().string()) {
            return course;
        }
    }
    throw CourseProblem(file.string() + ": no recorded course is " + folder.string());
}

std::vector<RecordedRound::Played> RecordedRound::play(StrokeSimulator& simulator, const Recording::Course& course)
{
    std::vector<Played> played;
    for (const Recording::Stroke& stroke : course.strokes) {
        // The observer below writes through this reference, which holds because nothing is added
        // to the vector until the next turn of the loop.
        Played& one = played.emplace_back();
        one.recorded = stroke;
        // The presses stay 0 because the recorded power reaches the roll through recordedVelocity.
        // Read the power from the recorded stroke, not from this one.
        one.now.stroke = {stroke.aim, 0};
        one.now.from = stroke.from;
        one.now.path.push_back(stroke.from);
        one.now.result =
            simulator.roll(stroke.from, recordedVelocity(stroke), StrokeSimulator::kDefaultMaxFrames,
                           [&one](int, const Triple& position, const Triple&) { one.now.path.push_back(position); });
        if (one.now.result.ending == StrokeEnding::Holed) {
            one.now.path.push_back(one.now.result.position);
        }
        one.asRecorded = stroke.endsAs(one.now.result);
    }
    return played;
}
