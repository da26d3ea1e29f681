/*
 * Draws a course with the paths of strokes that were listed, found by the solver or replayed from
 * a recording. The strokes are first chosen, then played in the simulator, and the resulting paths
 * are both drawn and searched for faces passed from behind. With --findings the course check runs
 * as well and its problems are marked on the same picture. A fair par found while choosing strokes
 * is kept in m_fairPar and handed to that check, which saves a second search. The picture is
 * written before the report, and also when the solver finds no way into the hole.
 */
#include "command/PictureVerb.h"

#include <iostream>
#include <optional>
#include <set>
#include <utility>

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "command/CourseCheck.h"
#include "command/FindingJson.h"
#include "explore/FaceCrossings.h"
#include "input/CourseInput.h"
#include "picture/CoursePicture.h"
#include "solve/CourseSolver.h"
#include "command/NumberRange.h"
#include "output/JsonText.h"
#include "output/OutputFile.h"
#include "output/ProgressBar.h"
#include "solve/RecordedRound.h"
#include "solve/SequencePlayer.h"
#include "solve/StrokePool.h"
#include "output/StrokeText.h"
#include "platform/ExitStatus.h"
#include "record/StrokeEndingName.h"

namespace {

// What check finds that a picture can show: the faces to outline and the
// places to ring; and each finding on a face, named by its layout line and
// piece with its cause, as text and as JSON.
struct FindingMarks {
    // A set, because one face can have several findings and is outlined once; told and described
    // still get an entry for each finding.
    std::set<int> faces;
    std::vector<Triple> spots;
    std::vector<std::string> told;
    nlohmann::json described = nlohmann::json::array();

    // Adds the same finding to told and described, so the text and the JSON list the findings in
    // the same order.
    void describe(const CourseCheck& check, int face, const char* kind, const FindingCause::Diagnosis& diagnosis)
    {
        told.push_back("finding: " + check.faceName(face) + " " + kind + ". Cause: " + diagnosis.why +
                       ". Mend: " + diagnosis.mend);
        nlohmann::json entry = FindingJson::face(check, face);
        entry["kind"] = kind;
        entry["cause"] = FindingJson::cause(diagnosis);
        described.push_back(entry);
    }
};

// Copies everything it needs out of the check, so the marks stay usable after the check is gone.
// Cup covers, stuck spots, the start and a cup off the course are marked without a description, so
// there can be marks with no line in told.
FindingMarks marksOf(const CourseCheck& check)
{
    FindingMarks marks;
    const CourseFindings& findings = check.getFindings();
    const CourseSurvey& survey = check.getSurvey();
    const FindingCause& causes = check.getCauses();
    marks.faces.insert(survey.getCupCovers().begin(), survey.getCupCovers().end());
    for (const int face : survey.getUpsideDownFaces()) {
        marks.faces.insert(face);
        marks.describe(check, face, "looks down", causes.ofUpsideDown(face));
    }
    for (const CourseFindings::Pass& pass : check.frontPassProblems()) {
        marks.faces.insert(pass.crossing.face);
        marks.spots.push_back(pass.crossing.where);
        marks.describe(check, pass.crossing.face, "is passed from the front", causes.ofFrontPass(pass));
    }
    for (const CourseFindings::Pass& pass : findings.passedFromBehind) {
        marks.faces.insert(pass.crossing.face);
        marks.spots.push_back(pass.crossing.where);
        marks.describe(check, pass.crossing.face, "is passed from behind", causes.ofBehindPass(pass));
    }
    for (const CourseFindings::RestInAir& rest : findings.restsInAir) {
        // A negative face means that there is none to outline or name; the place is ringed either
        // way.
        if (rest.face >= 0) {
            marks.faces.insert(rest.face);
            marks.describe(check, rest.face, "holds the ball in the air", causes.ofRestInAir(rest));
        }
        marks.spots.push_back(rest.where);
    }
    for (const CourseFindings::StuckSpot& spot : findings.stuckSpots) {
        marks.spots.push_back(spot.where);
    }
    if (check.startIsAProblem()) {
        marks.spots.push_back(check.getCourse().getStart());
    }
    if (survey.getCupPlace() != CourseSurvey::CupPlace::OnCourse) {
        marks.spots.push_back(check.getCourse().getRules().getHoleCenter());
    }
    return marks;
}

// The faces the drawn balls went through from behind.
std::set<int> passedFromBehindOn(const std::vector<PlayedStroke>& played, const std::vector<Polygon*>& faces)
{
    const FaceCrossings crossings(faces);
    std::set<int> passed;
    for (const PlayedStroke& stroke : played) {
        // Each step joins a path point to the one before it, hence the start at 1; a path with
        // fewer than two points has no steps. At most one crossing is taken from a step, and it
        // counts only when it came from behind.
        for (std::size_t i = 1; i < stroke.path.size(); ++i) {
            const std::optional<FaceCrossing> crossing =
                crossings.first(stroke.path[i - 1], stroke.path[i], static_cast<int>(i));
            if (crossing && crossing->fromBehind) {
                passed.insert(crossing->face);
            }
        }
    }
    return passed;
}

// What was drawn into out: one line, or with json one JSON object.
void report(const std::string& out, bool json, const CoursePicture& picture, const std::vector<PlayedStroke>& played,
            const std::set<int>& passedFromBehind, const std::optional<FindingMarks>& findings)
{
    // Asked of the picture rather than put together here, so the number told is that of the faces
    // the picture itself holds as red, whatever marked them.
    const std::set<int> red = picture.getRedFaces();
    if (!json) {
        std::cout << out << ": " << picture.getView().getWidth() << " x " << picture.getView().getHeight()
                  << " pixels, " << played.size() << " strokes drawn, " << red.size() << " faces outlined in red"
                  << (findings ? ", " + std::to_string(findings->spots.size()) + " places ringed" : "") << std::endl;
        // The empty vector makes the loop do nothing without findings. The conditional yields a
        // temporary copy, which the range-based loop keeps alive until it ends.
        for (const std::string& line : findings ? findings->told : std::vector<std::string>()) {
            std::cout << line << "\n";
        }
        return;
    }
    nlohmann::json drawn = nlohmann::json::array();
    for (const PlayedStroke& stroke : played) {
        drawn.push_back({{"angle", stroke.stroke.angle},
                         {"power", StrokeSimulator::power(stroke.stroke)},
                         {"ending", StrokeEndingName::of(stroke.result.ending)}});
    }
    // Without --findings this stays an empty array, as does "findings" below, so the JSON object
    // has the same keys with and without the option.
    nlohmann::json spots = nlohmann::json::array();
    for (const Triple& spot : findings ? findings->spots : std::vector<Triple>()) {
        spots.push_back(JsonText::point(spot));
    }
    JsonText::print({{"file", out},
                     {"width", picture.getView().getWidth()},
                     {"height", picture.getView().getHeight()},
                     {"strokes", drawn},
                     {"redFaces", red},
                     {"passedFromBehind", passedFromBehind},
                     {"findingSpots", spots},
                     {"findings", findings ? findings->described : nlohmann::json::array()}});
}

// A stroke list option's check: every item reads as A:P.
const CLI::Validator kStrokeText(
    [](std::string& text) {
        // CLI11 takes a returned text as the error and an empty one as approval, so the parser's
        // exception is turned into its message here.
        try {
            StrokeText::parse(text);
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string();
    },
    "A:P", "stroke");

} // namespace

CLI::App* PictureVerb::addTo(CLI::App& command)
{
    CLI::App* verb =
        command.add_subcommand("picture", "Draws the course from above with the paths of strokes, as PNG or SVG");
    verb->footer("OUT ending in .svg gives SVG, anything else PNG. Red outlines: faces that look down, and faces "
                 "that a drawn ball passed through from behind.");
    verb->add_option("COURSE", m_course, "course folder or scene.txt")->required();
    verb->add_option("OUT", m_out, "the picture to write")->required();
    // The delimiter splits the list first, so the check sees one A:P item at a time and its
    // message concerns the item that is wrong.
    CLI::Option* strokes = verb->add_option("--strokes", m_strokes, "strokes to draw, A:P,A:P,... (angle:power)")
                               ->delimiter(',')
                               ->check(kStrokeText);
    // The exclusions among --strokes, --solve, --fewest and --replay leave at most one source of
    // strokes, which strokesToDraw() and play() rely on.
    CLI::Option* solve =
        verb->add_flag("--solve", m_solve, "draw the fair par's strokes (the fewest when no fair par is found)")
            ->excludes(strokes);
    CLI::Option* fewest = verb->add_flag("--fewest", m_fewest,
                                         "draw the fewest strokes the solver finds, which may be "
                                         "a lucky ace")
                              ->excludes(strokes)
                              ->excludes(solve);
    verb->add_option("--replay", m_replay,
                     "draw the strokes recorded on the course in FILE, each from where it was played")
        ->type_name("FILE")
        ->excludes(strokes)
        ->excludes(solve)
        ->excludes(fewest);
    verb->add_flag("--findings", m_findings, "mark the problems `check` finds: faces outlined, places ringed in red");
    // The option itself is kept because its count tells whether a limit was given, which the value
    // of m_timeLimit alone does not.
    m_timeLimitOption =
        verb->add_option("--time-limit", m_timeLimit, "with --solve or --fewest: stop searching after SECONDS")
            ->check(NumberRange::positiveUpTo(SolverLimits::kLongestTimeLimitSeconds));
    // Must be set before the option is added for the help text to show it as the default.
    m_size = CoursePicture::kDefaultSize;
    verb->add_option("--size", m_size, "pixels along the picture's longer side")
        ->check(CLI::Range(CoursePicture::kSmallestSize, CoursePicture::kLargestSize))
        ->capture_default_str();
    verb->add_flag("--json", m_json, "print one JSON object");
    return verb;
}

// An empty list and no list mean different things: the list is empty when no strokes were asked
// for, as with --replay, while nullopt means that the solver searched and found no way into the
// hole. run() turns the second into a failure status.
std::optional<std::vector<Stroke>> PictureVerb::strokesToDraw(CourseInput& course)
{
    std::vector<Stroke> strokes;
    for (const std::string& text : m_strokes) {
        strokes.push_back(StrokeText::parse(text));
    }
    if (!m_solve && !m_fewest) {
        return strokes;
    }
    // Progress goes to standard error, which keeps standard output free for the report and its
    // JSON.
    ProgressBar progress(std::cerr, ProgressBar::onTerminal());
    // The fair par is searched within the course's par, as check searches it, so that --findings reuses it.
    const std::optional<SolverLimits> parLimits = CourseCheck::fairParLimits(course);
    SolverLimits limits = parLimits.value_or(SolverLimits());
    // A limit given by the user replaces the one in the par limits; otherwise theirs stays.
    if (m_timeLimitOption->count() > 0) {
        limits.timeLimitSeconds = m_timeLimit;
    }
    Solution solution;
    if (!m_fewest) {
        solution = CourseCheck::fairPar(course, limits, &progress);
        // Kept only when the search ran with the check's own limits and without a time limit,
        // since a search cut short could make the check report less than it would find itself. A
        // search that found nothing is kept too, as that is also an answer.
        if (parLimits && !limits.timeLimitSeconds) {
            m_fairPar = solution;
        }
        if (!solution.found) {
            std::cerr << "no fair par found: the picture shows the fewest strokes" << std::endl;
        }
    }
    // Reached with --fewest, where no fair par was searched, and with --solve when none was found.
    if (!solution.found) {
        StrokePool pool(course.getFaces(), course.getRadius(), course.getRules());
        solution = CourseSolver(pool, limits, &progress).solve(course.getStart(), course.getStartVelocity());
    }
    if (!solution.found) {
        return std::nullopt;
    }
    for (const SolvedStroke& solved : solution.strokes) {
        strokes.push_back(solved.stroke);
    }
    return strokes;
}

// Plays the chosen strokes one after another, then adds those of a recording, so both end up in
// one list for drawing.
std::vector<PlayedStroke> PictureVerb::play(CourseInput& course, const std::vector<Stroke>& strokes) const
{
    StrokeSimulator simulator(course.getFaces(), course.getRadius(), course.getRules());
    SequencePlayer player(simulator);
    // The ball is first let settle from the start, and the first stroke is played from where that
    // leaves it. When this gives no place to play from, none of the chosen strokes is played;
    // recorded ones are still added below.
    const std::optional<Triple> start =
        SequencePlayer::nextPlace(player.settle(course.getStart(), course.getStartVelocity()), course.getRules());
    std::vector<PlayedStroke> played = start ? player.play(*start, strokes, true) : std::vector<PlayedStroke>();
    if (!m_replay.empty()) {
        // Made absolute first because a bare scene.txt has an empty parent path, which would not
        // name the course's folder.
        const Recording::Course recorded =
            RecordedRound::courseOf(m_replay, std::filesystem::absolute(course.getSceneFile()).parent_path());
        // The loop owns the replayed list, so each stroke can be moved out of it instead of
        // copying its whole path.
        for (RecordedRound::Played& stroke : RecordedRound::play(simulator, recorded)) {
            played.push_back(std::move(stroke.now));
        }
    }
    return played;
}

int PictureVerb::run()
{
    // Comes first so that an output that cannot be written is reported before a search that may
    // take long.
    OutputFile::checkWritable(m_out);
    CourseInput course(m_course);
    const std::optional<std::vector<Stroke>> strokes = strokesToDraw(course);
    // With no solution the list is empty, and the course is still drawn without paths.
    const std::vector<PlayedStroke> played = play(course, strokes.value_or(std::vector<Stroke>()));

    const std::vector<Polygon*>& faces = std::as_const(course).getFaces();
    CoursePicture picture(faces, course.getStart(), course.getRules().getHoleCenter(), m_size);
    const std::set<int> passedFromBehind = passedFromBehindOn(played, faces);
    for (const PlayedStroke& stroke : played) {
        picture.addPath(stroke.path);
    }
    picture.markFaces(passedFromBehind);
    std::optional<FindingMarks> findings;
    if (m_findings) {
        ProgressBar progress(std::cerr, ProgressBar::onTerminal());
        // The check is a temporary that ends with this statement, which works because the marks
        // hold copies. The kept fair par is passed by pointer, or null when there is none to
        // reuse.
        findings = marksOf(CourseCheck(course, &progress, m_fairPar ? &*m_fairPar : nullptr));
        picture.markFaces(findings->faces);
        picture.markSpots(findings->spots);
    }
    picture.write(m_out);
    report(m_out, m_json, picture, played, passedFromBehind, findings);
    // Tests for a missing list, not an empty one: a picture drawn with no strokes asked for is a
    // success.
    if (!strokes) {
        std::cerr << "no way into the hole found: the picture shows no strokes" << std::endl;
        return ExitStatus::kFailure;
    }
    return ExitStatus::kSuccess;
}
