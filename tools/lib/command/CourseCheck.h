#pragma once

#include <optional>
#include <vector>

#include "explore/CourseExplorer.h"
#include "command/FindingCause.h"
#include "explore/CourseSurvey.h"
#include "layout/SourceMap.h"
#include "output/FaceLines.h"
#include "solve/CourseSolver.h"
#include "text/FileError.h"

class CourseInput;
class ProgressBar;

// Everything `check` finds on a course, and which of it are problems: the
// survey of its faces, the strokes played over it, and the power up to which
// a pass from the front counts. `picture --findings` marks the same findings.
class CourseCheck {
public:
    // Passes from the front at powers up to this are problems when the course
    // has no fair par to say how hard its strokes are.
    static constexpr double kPlayingPower = 3.0;

    // The power up to which a pass from the front is a problem, and where it comes from.
    struct FrontPassLimit {
        double power = kPlayingPower;
        // The fair par whose strongest stroke set it, if any.
        std::optional<int> fairPar;
    };

    // progress, when given, shows the strokes being played. fair, when given,
    // is the fair par already found within the par of the course's course.txt
    // (see fairParLimits), so that a run searches for it once.
    CourseCheck(CourseInput& course, ProgressBar* progress, const Solution* fair = nullptr);
    CourseCheck(const CourseCheck&) = delete;
    CourseCheck& operator=(const CourseCheck&) = delete;

    const CourseInput& getCourse() const { return m_course; }
    const CourseSurvey& getSurvey() const { return m_survey; }
    const FaceLines& getLines() const { return m_lines; }
    const CourseFindings& getFindings() const { return m_findings; }
    const FrontPassLimit& getLimit() const { return m_limit; }
    // The source map beside the scene, when there is one that fits it.
    const SourceMap* getMap() const { return m_map ? &*m_map : nullptr; }
    // Why the map beside the scene cannot be used, when it cannot.
    const std::optional<FileError>& getMapProblem() const { return m_mapProblem; }
    const FindingCause& getCauses() const { return m_causes; }
    // "face 12 (line 40)", and with a source map ", of the wall on course.layout line 7".
    std::string faceName(int face) const;

    // Let go, the ball settles on a face within a few frames.
    bool startSettles() const;
    bool startIsAProblem() const;
    bool isAProblem(const CourseFindings::Pass& pass) const;
    // The passes from the front that are problems, in face order.
    std::vector<CourseFindings::Pass> frontPassProblems() const;
    // A ball put back after a fall or an "r" starts where the first one did.
    bool startsAtTee() const;
    int countProblems() const;

    // The limits of the fair par search whose strongest stroke sets the power
    // that is played: within the course's par. Nothing without a par.
    static std::optional<SolverLimits> fairParLimits(const CourseInput& course);
    // The fair par within those limits, on every core.
    static Solution fairPar(CourseInput& course, const SolverLimits& limits, ProgressBar* progress);

private:
    static FrontPassLimit frontPassLimit(CourseInput& course, const Solution* fair);
    static std::optional<SourceMap> mapOf(const CourseInput& course, std::optional<FileError>& problem);

    CourseInput& m_course;
    CourseSurvey m_survey;
    FaceLines m_lines;
    CourseFindings m_findings;
    FrontPassLimit m_limit;
    std::optional<FileError> m_mapProblem;
    std::optional<SourceMap> m_map;
    FindingCause m_causes;
};
