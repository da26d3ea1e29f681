#include "command/CheckVerb.h"

#include <algorithm>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "explore/CourseExplorer.h"
#include "input/CourseInput.h"
#include "explore/CourseSurvey.h"
#include "output/FaceLines.h"
#include "output/JsonText.h"
#include "output/ProgressBar.h"
#include "output/PointText.h"
#include "output/StrokeText.h"
#include "play/CourseRules.h"
#include "play/StrokeSimulator.h"
#include "platform/ExitStatus.h"

namespace {

using Pass = CourseFindings::Pass;
using json = nlohmann::json;

struct Check {
    const CourseInput& course;
    const CourseSurvey& survey;
    const FaceLines& lines;
    const CourseFindings& findings;

    // A ball put back after a fall or an "r" starts where the first one did.
    bool startsAtTee() const { return course.getStart().distance(course.getRules().getResetPosition()) == 0.0f; }

    int countProblems() const
    {
        return (survey.isStartSupported() ? 0 : 1) + static_cast<int>(survey.getCupCovers().size()) +
               static_cast<int>(survey.getUpsideDownFaces().size()) +
               static_cast<int>(findings.passedFromBehind.size()) + static_cast<int>(findings.stuckSpots.size());
    }
};

// "1 face", "2 faces"
std::string plural(std::size_t number, const char* one, const char* many)
{
    return std::to_string(number) + " " + (number == 1 ? one : many);
}

// "face 12 (line 40)"
std::string faceName(const Check& check, int face)
{
    std::string name = "face " + std::to_string(face);
    const int line = check.lines.lineOf(face);
    return line > 0 ? name + " (line " + std::to_string(line) + ")" : name;
}

// "270:2.10 from 1,0.07,1"
std::string strokeName(const PlacedStroke& played)
{
    return StrokeText::format(played.stroke) + " from " + PointText::format(played.from);
}

std::string range(const char* axis, float low, float high)
{
    std::ostringstream text;
    text << axis << " " << low << " to " << high;
    return text.str();
}

void printSurvey(const Check& check)
{
    const CourseSurvey& survey = check.survey;
    const std::string start = PointText::format(check.course.getStart());
    const std::string hole = PointText::format(check.course.getRules().getHoleCenter());
    std::cout << check.course.getSceneFile().string() << ": " << survey.getFaceCount() << " faces; "
              << range("x", survey.getLow().getX(), survey.getHigh().getX()) << ", "
              << range("y", survey.getLow().getY(), survey.getHigh().getY()) << ", "
              << range("z", survey.getLow().getZ(), survey.getHigh().getZ()) << "\n";
    std::cout << (survey.isStartSupported() ? "the ball rests at the start " + start
                                            : "PROBLEM: no face holds the ball at the start " + start)
              << "\n";
    if (!check.startsAtTee()) {
        std::cout << "note: the ball starts at " << start << ", not at the tee "
                  << PointText::format(check.course.getRules().getResetPosition())
                  << " where a reset puts it\n";
    }
    if (survey.isCupOpen()) {
        std::cout << "the cup at " << hole << " is open\n";
    }
    for (const int face : survey.getCupCovers()) {
        std::cout << "PROBLEM: " << faceName(check, face) << " covers the cup at " << hole << "\n";
    }
    if (survey.getDownwardFaces() == 0) {
        std::cout << "no face looks down\n";
    }
    for (const int face : survey.getUpsideDownFaces()) {
        std::cout << "PROBLEM: " << faceName(check, face)
                  << " looks down with no floor under it: a ball falls through it (list its corners the other"
                     " way round)\n";
    }
    for (const int face : survey.getRoofs()) {
        std::cout << "note: " << faceName(check, face) << " looks down over a floor: a roof, met only from below\n";
    }
}

void printPassesFromBehind(const Check& check)
{
    if (check.findings.passedFromBehind.empty()) {
        std::cout << "no face is passed from behind\n";
    }
    for (const Pass& pass : check.findings.passedFromBehind) {
        std::cout << "PROBLEM: " << faceName(check, pass.crossing.face) << " is passed from behind by "
                  << plural(pass.strokes, "stroke", "strokes")
                  << " (a wall or floor listed the wrong way round), e.g. " << strokeName(pass.stroke)
                  << " in frame " << pass.crossing.frame << " at " << PointText::format(pass.crossing.where)
                  << "\n";
    }
}

void printStuckSpots(const Check& check)
{
    if (check.findings.stuckSpots.empty()) {
        std::cout << "no spot holds the ball\n";
    }
    for (const CourseFindings::StuckSpot& spot : check.findings.stuckSpots) {
        std::cout << "PROBLEM: the ball gets stuck at " << PointText::format(spot.where)
                  << ": no stroke moves it more than " << CourseExplorer::kStuckDistance
                  << (spot.reachedBy ? " (reached by " + strokeName(*spot.reachedBy) + ")" : " (the start)")
                  << "\n";
    }
}

void printPassesFromFront(const Check& check, bool verbose)
{
    const std::vector<Pass>& passes = check.findings.passedFromFront;
    if (passes.empty()) {
        return;
    }
    const Pass& weakest = *std::min_element(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) {
        return a.stroke.stroke.powerPresses < b.stroke.stroke.powerPresses;
    });
    std::cout << "note: the game's contact search misses " << plural(passes.size(), "face", "faces")
              << " that a ball goes through from the front, the first from power "
              << StrokeText::formatPower(weakest.stroke.stroke) << " (" << faceName(check, weakest.crossing.face)
              << ": " << strokeName(weakest.stroke) << ")" << (verbose ? ":" : "; --verbose lists them") << "\n";
    if (verbose) {
        for (const Pass& pass : passes) {
            std::cout << "  " << faceName(check, pass.crossing.face) << " from power "
                      << StrokeText::formatPower(pass.stroke.stroke) << ": " << strokeName(pass.stroke)
                      << " in frame " << pass.crossing.frame << "\n";
        }
    }
}

json faceJson(const Check& check, int face)
{
    return {{"face", face}, {"line", check.lines.lineOf(face)}};
}

json faceListJson(const Check& check, const std::vector<int>& faces)
{
    json list = json::array();
    for (const int face : faces) {
        list.push_back(faceJson(check, face));
    }
    return list;
}

json strokeJson(const PlacedStroke& played)
{
    return {{"from", JsonText::point(played.from)},
            {"angle", played.stroke.angle},
            {"power", StrokeSimulator::power(played.stroke)},
            {"stroke", StrokeText::format(played.stroke)}};
}

json passesJson(const Check& check, const std::vector<Pass>& passes)
{
    json list = json::array();
    for (const Pass& pass : passes) {
        json entry = faceJson(check, pass.crossing.face);
        entry.update(strokeJson(pass.stroke));
        entry["strokes"] = pass.strokes;
        entry["frame"] = pass.crossing.frame;
        entry["where"] = JsonText::point(pass.crossing.where);
        list.push_back(entry);
    }
    return list;
}

json stuckJson(const std::vector<CourseFindings::StuckSpot>& spots)
{
    json list = json::array();
    for (const CourseFindings::StuckSpot& spot : spots) {
        list.push_back({{"where", JsonText::point(spot.where)},
                        {"reachedBy", spot.reachedBy ? strokeJson(*spot.reachedBy) : json(nullptr)}});
    }
    return list;
}

void printJson(const Check& check)
{
    const CourseSurvey& survey = check.survey;
    const json out = {
        {"scene", check.course.getSceneFile().string()},
        {"faces", survey.getFaceCount()},
        {"low", JsonText::point(survey.getLow())},
        {"high", JsonText::point(survey.getHigh())},
        {"start", JsonText::point(check.course.getStart())},
        {"startRests", survey.isStartSupported()},
        {"tee", JsonText::point(check.course.getRules().getResetPosition())},
        {"startsAtTee", check.startsAtTee()},
        {"cup", JsonText::point(check.course.getRules().getHoleCenter())},
        {"cupOpen", survey.isCupOpen()},
        {"cupCovers", faceListJson(check, survey.getCupCovers())},
        {"upsideDown", faceListJson(check, survey.getUpsideDownFaces())},
        {"roofs", faceListJson(check, survey.getRoofs())},
        {"passedFromBehind", passesJson(check, check.findings.passedFromBehind)},
        {"passedFromFront", passesJson(check, check.findings.passedFromFront)},
        {"stuckSpots", stuckJson(check.findings.stuckSpots)},
        {"strokes", check.findings.strokes},
        {"places", check.findings.places},
        {"problems", check.countProblems()},
    };
    JsonText::print(out);
}

}

CLI::App* CheckVerb::addTo(CLI::App& command)
{
    CLI::App* verb = command.add_subcommand(
        "check", "Reads a course and plays strokes over it to find what a course maker must mend.");
    verb->add_option("COURSE", m_course, "a course folder or its scene.txt")->required();
    verb->add_flag("--json", m_json, "one JSON object with every finding");
    verb->add_flag("--verbose", m_verbose, "list every face a fast ball goes through");
    return verb;
}

int CheckVerb::run()
{
    CourseInput course(m_course);
    const CourseSurvey survey(*course.getFaces(), course.getStart(), course.getRadius(), course.getRules());
    const FaceLines lines(course.getSceneFile());
    ProgressBar progress(std::cerr, ProgressBar::onTerminal());
    const CourseFindings findings = CourseExplorer(course, &progress).explore();
    const Check check{course, survey, lines, findings};
    if (m_json) {
        printJson(check);
    } else {
        printSurvey(check);
        std::cout << findings.strokes << " strokes from " << findings.places << " places\n";
        printPassesFromBehind(check);
        printStuckSpots(check);
        printPassesFromFront(check, m_verbose);
        const int problems = check.countProblems();
        std::cout << (problems == 0 ? "no problems" : plural(problems, "problem", "problems")) << std::endl;
    }
    return check.countProblems() == 0 ? ExitStatus::kSuccess : ExitStatus::kFailure;
}
