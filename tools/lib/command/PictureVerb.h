#pragma once

#include <optional>
#include <string>
#include <vector>

#include "play/Stroke.h"
#include "solve/CourseSolver.h"
#include "solve/PlayedStroke.h"

#include "command/CourseVerb.h"

namespace CLI {
class Option;
}
class CourseInput;

// `picture COURSE OUT`: the course from above with the paths of the given
// strokes, or of the fair par's (the fewest strokes with --fewest), each from
// where the last one left the ball.
// Faces the ball passed through from behind on those paths are outlined in
// red with those that look down. With --findings, what `check` finds is
// marked too: its problem faces outlined in red, and a red ring where each
// problem shows. Exits 1 when --solve finds no way in (the picture is still
// written, without paths).
class PictureVerb : public CourseVerb {
public:
    CLI::App* addTo(CLI::App& command) override;
    int run() override;

private:
    // The strokes of --strokes, or the fair par's (the fewest with --fewest or
    // when there is no fair par); nothing when the solver finds no way in.
    std::optional<std::vector<Stroke>> strokesToDraw(CourseInput& course);
    // The strokes played from the start one after another, then those of the recording.
    std::vector<PlayedStroke> play(CourseInput& course, const std::vector<Stroke>& strokes) const;

    std::string m_course;
    std::string m_out;
    std::vector<std::string> m_strokes;
    bool m_solve = false;
    bool m_fewest = false;
    // The fair par found for --solve within the course's par, which --findings reuses.
    std::optional<Solution> m_fairPar;
    bool m_findings = false;
    int m_size = 0;
    double m_timeLimit = 0.0;
    CLI::Option* m_timeLimitOption = nullptr;
    bool m_json = false;
    // A recording whose strokes on the course are drawn; empty for none.
    std::string m_replay;
};
