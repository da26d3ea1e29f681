/*
 * Turns a solution into a recording that holds one course with one attempt, and writes it out as
 * JSON. Each stroke carries its own start and end, so it can be replayed without the ones before
 * it.
 */
#include "solve/SolutionRecording.h"

#include "input/CourseInput.h"
#include "output/OutputFile.h"
#include "play/AttemptScore.h"
#include "play/StrokeSimulator.h"
#include "record/CourseHash.h"
#include "record/RecordingWriter.h"

Recording SolutionRecording::of(const Solution& solution, const std::filesystem::path& folder, std::optional<int> par)
{
    Recording::Course course;
    course.name = folder.filename().string();
    course.hash = CourseHash::ofFolder(folder);
    course.par = par;
    for (const SolvedStroke& solved : solution.strokes) {
        Recording::Stroke stroke;
        stroke.aim = solved.stroke.angle;
        // A recording holds the club's power and not the number of presses, so the presses are
        // converted here.
        stroke.power = StrokeSimulator::power(solved.stroke);
        stroke.from = solved.from;
        stroke.ending = solved.result.ending;
        stroke.frames = solved.result.frames;
        stroke.to = solved.result.position;
        course.strokes.push_back(stroke);
    }
    const int strokes = static_cast<int>(solution.strokes.size());
    // A machine's attempt takes no time: the report's figures are those of no minutes.
    course.attempts.push_back({strokes, 0.0, AttemptScore::of(strokes, 0.0, 1), solution.found});
    Recording recording;
    recording.courses.push_back(course);
    return recording;
}

void SolutionRecording::save(const Solution& solution, const CourseInput& course, const std::string& file)
{
    // Made absolute first because a bare file name has an empty parent path, which would leave the
    // course without a name. A file that resolves to /courses/first/scene gives the folder name
    // "first".
    const std::filesystem::path folder = std::filesystem::absolute(course.getSceneFile()).parent_path();
    OutputFile::write(file, RecordingWriter::toJson(of(solution, folder, course.getPar())));
}
