/*
 * Runs the check of a course and reports its findings, as text lines or as one JSON object. run
 * builds the CourseCheck once, and the print functions and JSON builders then read from it, so
 * both forms tell of the same findings. Lines that begin with PROBLEM ask for a change, and those
 * that begin with note do not. The exit status comes from the check's own problem count and not
 * from the lines printed, so a new kind of problem has to be counted there as well as printed
 * here.
 */
#include "command/CheckVerb.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "command/CourseCheck.h"
#include "command/FindingJson.h"
#include "course/Polygon.h"
#include "input/CourseInput.h"
#include "output/JsonText.h"
#include "output/ProgressBar.h"
#include "output/PointText.h"
#include "output/StrokeText.h"
#include "play/CourseRules.h"
#include "play/StrokeSimulator.h"
#include "platform/ExitStatus.h"
#include "record/StrokeEndingName.h"

namespace {

using Pass = CourseFindings::Pass;
using json = nlohmann::json;

// "1 face", "2 faces"
std::string plural(std::size_t number, const char* one, const char* many)
{
    return std::to_string(number) + " " + (number == 1 ? one : many);
}

// "face 12 (line 40), of the wall on course.layout line 7"
std::string faceName(const CourseCheck& check, int face)
{
    return check.faceName(face);
}

// ". Cause: a missing bevel: ... Mend: ..."
std::string causeText(const FindingCause::Diagnosis& diagnosis)
{
    // The leading full stop ends the caller's sentence, and no stop is added for this one, so
    // callers put just a line break after it.
    return ". Cause: " + diagnosis.why + ". Mend: " + diagnosis.mend;
}

// "270:2.10 from 1,0.07,1"
std::string strokeName(const PlacedStroke& played)
{
    return StrokeText::format(played.stroke) + " from " + PointText::format(played.from);
}

std::string range(const char* axis, float low, float high)
{
    // A stream prints -0.5 and 12 as "x -0.5 to 12", where std::to_string would pad both to six
    // decimals.
    std::ostringstream text;
    text << axis << " " << low << " to " << high;
    return text.str();
}

// "up", "-x", ...: where the face's front looks, by the largest part of its normal.
std::string facing(const Polygon& face)
{
    // Ties go to y first and then to x, so a ramp with normal (0, 0.71, 0.71) reads "up" and a
    // wall with (0.71, 0, 0.71) reads "+x".
    const Triple n = face.getNormal();
    const float x = std::fabs(n.getX());
    const float y = std::fabs(n.getY());
    const float z = std::fabs(n.getZ());
    if (y >= x && y >= z) {
        return n.getY() > 0.0f ? "up" : "down";
    }
    if (x >= z) {
        return n.getX() > 0.0f ? "+x" : "-x";
    }
    return n.getZ() > 0.0f ? "+z" : "-z";
}

// Gives one of three outcomes: the start is supported, the ball let go there comes to rest on a
// face, or it does not. The second is a note and the third a PROBLEM. The text has no line break
// of its own; printSurvey adds it.
std::string startText(const CourseCheck& check, const std::string& start)
{
    if (check.getSurvey().isStartSupported()) {
        return "the ball rests at the start " + start;
    }
    const CourseFindings::StartSettling& settling = check.getFindings().start;
    if (check.startSettles()) {
        std::ostringstream text;
        // The drop is the start's height less that of the resting place: from 1.5 down to 0.25 it
        // prints 1.25.
        text << "note: no face lies right under the ball at the start " << start << ": let go, it drops "
             << check.getCourse().getStart().getY() - settling.where.getY() << " and comes to rest in frame "
             << settling.frames << " on " << faceName(check, settling.face) << " at "
             << PointText::format(settling.where);
        return text.str();
    }
    const std::string why =
        settling.ending == StrokeEnding::Fell
            ? "falls off the course"
            : "does not come to rest on a face within " + std::to_string(CourseExplorer::kSettleFrames) + " frames";
    return "PROBLEM: no face holds the ball at the start " + start + ": let go, it " + why;
}

// These names are values in the JSON output, so a program that reads it depends on their spelling.
const char* cupPlaceName(CourseSurvey::CupPlace place)
{
    switch (place) {
    case CourseSurvey::CupPlace::OutsideExtent:
        return "outside";
    case CourseSurvey::CupPlace::OverNoFace:
        return "over-no-face";
    case CourseSurvey::CupPlace::OnCourse:
        break;
    }
    return "on-course";
}

void printSurvey(const CourseCheck& check)
{
    // Without a usable source map faces can still be named by the scene alone, so this is a note
    // and the report goes on.
    if (check.getMapProblem()) {
        std::cout << "note: " << check.getMapProblem()->describe()
                  << "; faces are named by their lines of the scene alone\n";
    }
    const CourseSurvey& survey = check.getSurvey();
    const std::string start = PointText::format(check.getCourse().getStart());
    const std::string hole = PointText::format(check.getCourse().getRules().getHoleCenter());
    std::cout << check.getCourse().getSceneFile().string() << ": " << survey.getFaceCount() << " faces; "
              << range("x", survey.getLow().getX(), survey.getHigh().getX()) << ", "
              << range("y", survey.getLow().getY(), survey.getHigh().getY()) << ", "
              << range("z", survey.getLow().getZ(), survey.getHigh().getZ()) << "\n";
    std::cout << startText(check, start) << "\n";
    if (!check.startsAtTee()) {
        std::cout << "note: the ball starts at " << start << ", not at the tee "
                  << PointText::format(check.getCourse().getRules().getResetPosition()) << " where a reset puts it\n";
    }
    // The place of the cup is tested before its openness, so a misplaced cup gets its own line and
    // is not also called open. A cup on the course that is not open prints nothing in this chain;
    // the loop below names the faces that cover it.
    if (survey.getCupPlace() == CourseSurvey::CupPlace::OutsideExtent) {
        std::cout << "PROBLEM: the cup at " << hole << " lies outside the course: put a `cup` line in course.txt\n";
    } else if (survey.getCupPlace() == CourseSurvey::CupPlace::OverNoFace) {
        std::cout << "PROBLEM: the cup at " << hole
                  << " lies over no face: put a `cup` line in course.txt at the centre of a cup's pit\n";
    } else if (survey.isCupOpen()) {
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
                  << " looks down with no floor under it: a ball falls through it"
                  << causeText(check.getCauses().ofUpsideDown(face)) << "\n";
    }
    // A downward face over a floor is a roof and gets a note, unlike the downward faces without a
    // floor listed above.
    for (const int face : survey.getRoofs()) {
        std::cout << "note: " << faceName(check, face) << " looks down over a floor: a roof, met only from below\n";
    }
}

void printPassesFromBehind(const CourseCheck& check)
{
    if (check.getFindings().passedFromBehind.empty()) {
        std::cout << "no face is passed from behind\n";
    }
    // A pass names one face and the number of strokes that went through it; its stroke and
    // crossing are the example that is printed.
    for (const Pass& pass : check.getFindings().passedFromBehind) {
        std::cout << "PROBLEM: " << faceName(check, pass.crossing.face) << " is passed from behind by "
                  << plural(pass.strokes, "stroke", "strokes") << ", e.g. " << strokeName(pass.stroke) << " in frame "
                  << pass.crossing.frame << " at " << PointText::format(pass.crossing.where)
                  << causeText(check.getCauses().ofBehindPass(pass)) << "\n";
    }
}

void printStuckSpots(const CourseCheck& check)
{
    if (check.getFindings().stuckSpots.empty()) {
        std::cout << "no spot holds the ball\n";
    }
    for (const CourseFindings::StuckSpot& spot : check.getFindings().stuckSpots) {
        // reachedBy is empty for the start itself, which no stroke had to reach.
        std::cout << "PROBLEM: the ball gets stuck at " << PointText::format(spot.where)
                  << ": no stroke moves it more than " << CourseExplorer::kStuckDistance
                  << (spot.reachedBy ? " (reached by " + strokeName(*spot.reachedBy) + ")" : " (the start)") << "\n";
    }
}

void printRestsInAir(const CourseCheck& check)
{
    const double radius = check.getCourse().getRadius();
    for (const CourseFindings::RestInAir& rest : check.getFindings().restsInAir) {
        std::cout << "PROBLEM: the ball comes to rest in the air at " << PointText::format(rest.where)
                  << " with no face under its centre (" << strokeName(rest.stroke) << ")";
        // A negative face means that there is none to name, and it must not be passed to faceName.
        if (rest.face >= 0) {
            std::cout << ", held by the plane of " << faceName(check, rest.face);
        }
        std::cout << "; a ball of radius " << radius << " needs a face under its centre"
                  << causeText(check.getCauses().ofRestInAir(rest)) << "\n";
    }
}

std::string limitText(const CourseCheck& check)
{
    std::ostringstream text;
    // The stroke is made up just to have the power written in the form used for played strokes;
    // its angle of 0 is not a real direction.
    text << "power " << StrokeText::formatPower(StrokeText::fromAnglePower(0, check.getLimit().power));
    if (check.getLimit().fairPar) {
        text << ", the strongest stroke of the fair par " << *check.getLimit().fairPar;
    }
    return text.str();
}

// The problems: passes at the powers the course is played with, each with what to change.
void printFrontPassProblems(const CourseCheck& check)
{
    for (const Pass& pass : check.frontPassProblems()) {
        const std::string face = faceName(check, pass.crossing.face);
        const std::string front = facing(*check.getCourse().getFaces()[static_cast<std::size_t>(pass.crossing.face)]);
        std::cout << "PROBLEM: " << face << " is passed from the front (which looks " << front << ") at power "
                  << StrokeText::formatPower(pass.stroke.stroke) << ", within " << limitText(check) << ": "
                  << strokeName(pass.stroke) << " in frame " << pass.crossing.frame << " at "
                  << PointText::format(pass.crossing.where) << causeText(check.getCauses().ofFrontPass(pass)) << "\n";
    }
}

// The note: passes only stronger strokes make.
void printFrontPassNotes(const CourseCheck& check, bool verbose)
{
    // isAProblem splits the front passes: those it accepts are left to printFrontPassProblems, and
    // the rest are gathered here.
    std::vector<Pass> passes;
    for (const Pass& pass : check.getFindings().passedFromFront) {
        if (!check.isAProblem(pass)) {
            passes.push_back(pass);
        }
    }
    if (passes.empty()) {
        return;
    }
    // The list is not empty here, so the iterator can be dereferenced. Of equally weak passes the
    // first is taken.
    const Pass& weakest = *std::min_element(passes.begin(), passes.end(), [](const Pass& a, const Pass& b) {
        return a.stroke.stroke.powerPresses < b.stroke.stroke.powerPresses;
    });
    std::cout << "note: the game's contact search misses " << plural(passes.size(), "face", "faces")
              << " that a ball goes through from the front beyond " << limitText(check) << ", the first from power "
              << StrokeText::formatPower(weakest.stroke.stroke) << " (" << faceName(check, weakest.crossing.face)
              << ": " << strokeName(weakest.stroke) << ")" << (verbose ? ":" : "; --verbose lists them") << "\n";
    if (verbose) {
        for (const Pass& pass : passes) {
            std::cout << "  " << faceName(check, pass.crossing.face) << " from power "
                      << StrokeText::formatPower(pass.stroke.stroke) << ": " << strokeName(pass.stroke) << " in frame "
                      << pass.crossing.frame << "\n";
        }
    }
}

json faceListJson(const CourseCheck& check, const std::vector<int>& faces)
{
    // json::array() makes an empty list print as [], where a default json value would print as
    // null.
    json list = json::array();
    for (const int face : faces) {
        list.push_back(FindingJson::face(check, face));
    }
    return list;
}

json upsideDownJson(const CourseCheck& check)
{
    json list = json::array();
    for (const int face : check.getSurvey().getUpsideDownFaces()) {
        json entry = FindingJson::face(check, face);
        entry["cause"] = FindingJson::cause(check.getCauses().ofUpsideDown(face));
        list.push_back(entry);
    }
    return list;
}

// The power appears twice: as a number from the simulator and, within "stroke", in the notation
// that the text report uses.
json strokeJson(const PlacedStroke& played)
{
    return {{"from", JsonText::point(played.from)},
            {"angle", played.stroke.angle},
            {"power", StrokeSimulator::power(played.stroke)},
            {"stroke", StrokeText::format(played.stroke)}};
}

// Serves both the passes from behind and those from the front, so the direction is read from the
// pass itself and the caller need not give it.
json passesJson(const CourseCheck& check, const std::vector<Pass>& passes)
{
    json list = json::array();
    for (const Pass& pass : passes) {
        json entry = FindingJson::face(check, pass.crossing.face);
        // update merges the stroke's keys into the face's entry and would overwrite one of the
        // same name, so the two sets of keys must stay distinct.
        entry.update(strokeJson(pass.stroke));
        entry["strokes"] = pass.strokes;
        entry["frame"] = pass.crossing.frame;
        entry["where"] = JsonText::point(pass.crossing.where);
        entry["frontLooks"] = facing(*check.getCourse().getFaces()[static_cast<std::size_t>(pass.crossing.face)]);
        // A pass from behind is a problem at whatever power, while for one from the front
        // isAProblem decides.
        entry["problem"] = !pass.crossing.fromBehind ? check.isAProblem(pass) : true;
        entry["cause"] = FindingJson::cause(pass.crossing.fromBehind ? check.getCauses().ofBehindPass(pass)
                                                                     : check.getCauses().ofFrontPass(pass));
        list.push_back(entry);
    }
    return list;
}

json stuckJson(const std::vector<CourseFindings::StuckSpot>& spots)
{
    json list = json::array();
    for (const CourseFindings::StuckSpot& spot : spots) {
        // json(nullptr) gives both branches of the choice the type json; null stands for the
        // start, as in printStuckSpots.
        list.push_back({{"where", JsonText::point(spot.where)},
                        {"reachedBy", spot.reachedBy ? strokeJson(*spot.reachedBy) : json(nullptr)}});
    }
    return list;
}

json restsInAirJson(const CourseCheck& check)
{
    json list = json::array();
    for (const CourseFindings::RestInAir& rest : check.getFindings().restsInAir) {
        // With no face the three keys are still there, set to null, so a reader need not test
        // whether they exist.
        json entry = rest.face >= 0 ? FindingJson::face(check, rest.face)
                                    : json{{"face", nullptr}, {"line", nullptr}, {"layout", nullptr}};
        entry["where"] = JsonText::point(rest.where);
        entry["stroke"] = strokeJson(rest.stroke);
        entry["cause"] = FindingJson::cause(check.getCauses().ofRestInAir(rest));
        list.push_back(entry);
    }
    return list;
}

json startJson(const CourseCheck& check)
{
    // The settling is written whether or not the start is supported, while startText tells of it
    // just for an unsupported start.
    const CourseFindings::StartSettling& settling = check.getFindings().start;
    json entry = settling.face >= 0 ? FindingJson::face(check, settling.face)
                                    : json{{"face", nullptr}, {"line", nullptr}, {"layout", nullptr}};
    entry["ending"] = StrokeEndingName::of(settling.ending);
    entry["frames"] = settling.frames;
    entry["at"] = JsonText::point(settling.where);
    entry["problem"] = check.startIsAProblem();
    return entry;
}

// Puts the whole report in one object under fixed keys, so empty lists and nulls are written too.
// --verbose changes nothing here: passedFromFront lists problems and notes together, told apart by
// their "problem" value.
void printJson(const CourseCheck& check)
{
    const CourseSurvey& survey = check.getSurvey();
    // A braced list whose items are pairs starting with a string becomes a JSON object; the inner
    // braces of frontPassLimit nest another one in the same way.
    const json out = {
        {"scene", check.getCourse().getSceneFile().string()},
        {"faces", survey.getFaceCount()},
        {"low", JsonText::point(survey.getLow())},
        {"high", JsonText::point(survey.getHigh())},
        {"start", JsonText::point(check.getCourse().getStart())},
        {"startRests", survey.isStartSupported()},
        {"tee", JsonText::point(check.getCourse().getRules().getResetPosition())},
        {"startsAtTee", check.startsAtTee()},
        {"cup", JsonText::point(check.getCourse().getRules().getHoleCenter())},
        {"startLetGo", startJson(check)},
        {"cupOpen", survey.isCupOpen()},
        {"cupPlace", cupPlaceName(survey.getCupPlace())},
        {"cupCovers", faceListJson(check, survey.getCupCovers())},
        {"upsideDown", upsideDownJson(check)},
        {"sourceMap", check.getMap() ? json(check.getMap()->getLayout()) : json(nullptr)},
        {"sourceMapProblem", check.getMapProblem() ? json(check.getMapProblem()->describe()) : json(nullptr)},
        {"roofs", faceListJson(check, survey.getRoofs())},
        {"passedFromBehind", passesJson(check, check.getFindings().passedFromBehind)},
        {"passedFromFront", passesJson(check, check.getFindings().passedFromFront)},
        {"stuckSpots", stuckJson(check.getFindings().stuckSpots)},
        {"restsInAir", restsInAirJson(check)},
        {"frontPassLimit",
         {{"power", check.getLimit().power},
          {"fairPar", check.getLimit().fairPar ? json(*check.getLimit().fairPar) : json(nullptr)}}},
        {"strokes", check.getFindings().strokes},
        {"places", check.getFindings().places},
        {"problems", check.countProblems()},
    };
    JsonText::print(out);
}

} // namespace

CLI::App* CheckVerb::addTo(CLI::App& command)
{
    // The options are bound to the members, which parsing fills in, so run must come after parsing
    // and this object must outlive it.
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
    // Progress goes to the error stream so that it does not mix with the report on standard
    // output, which matters when --json is piped to a program.
    ProgressBar progress(std::cerr, ProgressBar::onTerminal());
    const CourseCheck check(course, &progress);
    const CourseFindings& findings = check.getFindings();
    if (m_json) {
        printJson(check);
    } else {
        printSurvey(check);
        std::cout << findings.strokes << " strokes from " << findings.places << " places\n";
        printPassesFromBehind(check);
        printStuckSpots(check);
        printRestsInAir(check);
        printFrontPassProblems(check);
        printFrontPassNotes(check, m_verbose);
        const int problems = check.countProblems();
        std::cout << (problems == 0 ? "no problems" : plural(problems, "problem", "problems")) << std::endl;
    }
    // A course with problems ends in failure, so a script can test the status without reading the
    // report.
    return check.countProblems() == 0 ? ExitStatus::kSuccess : ExitStatus::kFailure;
}
