#include "solve/SolutionRecording.h"

#include "app/Report.h"
#include "play/StrokeSimulator.h"
#include "record/CourseHash.h"

Recording SolutionRecording::of(const Solution& solution, const std::filesystem::path& folder)
{
    Recording::Course course;
    course.name = folder.filename().string();
    course.hash = CourseHash::ofFolder(folder);
    if (solution.found) {
        course.par = static_cast<int>(solution.strokes.size());
    }
    for (const SolvedStroke& solved : solution.strokes) {
        Recording::Stroke stroke;
        stroke.aim = solved.stroke.angle;
        stroke.power = StrokeSimulator::power(solved.stroke);
        stroke.from = solved.from;
        stroke.ending = solved.result.ending;
        stroke.frames = solved.result.frames;
        stroke.to = solved.result.position;
        course.strokes.push_back(stroke);
    }
    const int strokes = static_cast<int>(solution.strokes.size());
    // A machine's attempt takes no time: the report's figures are those of no minutes.
    course.attempts.push_back({strokes, 0.0, attemptScore(strokes, 0.0, 1), solution.found});
    Recording recording;
    recording.courses.push_back(course);
    return recording;
}
