/*
 * Surveys and plays a course once, in the constructor, and answers from those stored results which
 * findings count as problems. Passes from the front are the one kind weighed by power: the limit
 * is the strongest stroke of a fair par within the course's par, or else the playing power. A
 * source map beside the scene, when it fits, lets faces be named by their layout piece and is
 * shared with the cause finder.
 */
#include "command/CourseCheck.h"

#include <algorithm>

#include "input/CourseInput.h"
#include "play/StrokeSimulator.h"
#include "solve/FairParSolver.h"
#include "solve/StrokePool.h"
#include "text/TextFile.h"

// Members are initialised in their declaration order, which matters here: mapOf writes
// m_mapProblem, so that must already exist, and m_causes keeps a pointer to the map held in m_map,
// so it comes last.
CourseCheck::CourseCheck(CourseInput& course, ProgressBar* progress, const Solution* fair)
    : m_course(course), m_survey(*course.getFaces(), course.getStart(), course.getRadius(), course.getRules()),
      m_lines(course.getSceneFile()), m_findings(CourseExplorer(course, progress).explore()),
      m_limit(frontPassLimit(course, fair)), m_map(mapOf(course, m_mapProblem)), m_causes(course, getMap())
{
}

std::optional<SourceMap> CourseCheck::mapOf(const CourseInput& course, std::optional<FileError>& problem)
{
    std::string scene;
    FileError error;
    if (!TextFile(course.getSceneFile().string().c_str()).read(scene, error)) {
        // An unreadable scene gives no map and leaves problem as it was.
        return std::nullopt;
    }
    return SourceMap::readBeside(course.getSceneFile(), scene, problem);
}

std::string CourseCheck::faceName(int face) const
{
    std::string name = "face " + std::to_string(face);
    const int line = m_lines.lineOf(face);
    if (line > 0) {
        name += " (line " + std::to_string(line) + ")";
    }
    return getMap() && getMap()->of(face) ? name + ", of " + m_causes.pieceName(face) : name;
}

bool CourseCheck::startSettles() const
{
    return m_findings.start.ending == StrokeEnding::Rest && m_findings.start.face >= 0;
}

bool CourseCheck::startIsAProblem() const
{
    // A start without support is forgiven when the ball settles on a face all the same.
    return !m_survey.isStartSupported() && !startSettles();
}

bool CourseCheck::isAProblem(const CourseFindings::Pass& pass) const
{
    return StrokeSimulator::power(pass.stroke.stroke) <= m_limit.power;
}

std::vector<CourseFindings::Pass> CourseCheck::frontPassProblems() const
{
    std::vector<CourseFindings::Pass> problems;
    std::copy_if(m_findings.passedFromFront.begin(), m_findings.passedFromFront.end(), std::back_inserter(problems),
                 [this](const CourseFindings::Pass& pass) { return isAProblem(pass); });
    return problems;
}

bool CourseCheck::startsAtTee() const
{
    return m_course.getStart().distance(m_course.getRules().getResetPosition()) == 0.0f;
}

int CourseCheck::countProblems() const
{
    const int cupMisplaced = m_survey.getCupPlace() == CourseSurvey::CupPlace::OnCourse ? 0 : 1;
    return (startIsAProblem() ? 1 : 0) + cupMisplaced + static_cast<int>(m_survey.getCupCovers().size()) +
           static_cast<int>(m_survey.getUpsideDownFaces().size()) +
           static_cast<int>(m_findings.passedFromBehind.size()) + static_cast<int>(m_findings.stuckSpots.size()) +
           static_cast<int>(m_findings.restsInAir.size()) + static_cast<int>(frontPassProblems().size());
}

std::optional<SolverLimits> CourseCheck::fairParLimits(const CourseInput& course)
{
    const std::optional<int> par = course.getPar();
    if (!par) {
        return std::nullopt;
    }
    SolverLimits limits;
    limits.maxStrokes = *par;
    return limits;
}

Solution CourseCheck::fairPar(CourseInput& course, const SolverLimits& limits, ProgressBar* progress)
{
    StrokePool pool(course.getFaces(), course.getRadius(), course.getRules());
    return FairParSolver(pool, limits, FairParSolver::kDefaultForgiveness, progress)
        .solve(course.getStart(), course.getStartVelocity());
}

// The strongest stroke of the fair par within the par of the course's
// course.txt (searched here unless given); the playing power when it has no
// par or no fair par is found.
CourseCheck::FrontPassLimit CourseCheck::frontPassLimit(CourseInput& course, const Solution* given)
{
    const std::optional<SolverLimits> limits = fairParLimits(course);
    FrontPassLimit limit;
    if (!limits) {
        return limit;
    }
    // A solution handed in is taken as it is, without a check that it was searched within these
    // limits.
    const Solution fair = given ? *given : fairPar(course, *limits, nullptr);
    if (!fair.found || fair.strokes.empty()) {
        return limit;
    }
    limit.fairPar = static_cast<int>(fair.strokes.size());
    // Starting from 0 lets an easy course bring the limit below kPlayingPower: strokes of power
    // 1.2 and 2.5 give 2.5, and a pass at 2.6 is then no problem.
    limit.power = 0.0;
    for (const SolvedStroke& solved : fair.strokes) {
        limit.power = std::max(limit.power, StrokeSimulator::power(solved.stroke));
    }
    return limit;
}
