#pragma once

#include <string>

#include "command/CourseVerb.h"

// `check COURSE [--json] [--verbose]`: reads a course with the game's loader
// and tells what a course maker must mend before playing it (exit status 1):
// a start the ball does not settle at, a covered cup, floors that look down,
// faces a ball goes through from behind, spots where a ball gets stuck, balls
// at rest in the air, and faces passed from the front at the powers the
// course is played with; and, as notes, roofs and the faces only stronger
// strokes go through from the front.
class CheckVerb : public CourseVerb {
public:
    CLI::App* addTo(CLI::App& command) override;
    int run() override;

private:
    std::string m_course;
    bool m_json = false;
    bool m_verbose = false;
};
