#pragma once

#include <string>

#include "command/CourseVerb.h"

// `check COURSE [--json] [--verbose]`: reads a course with the game's loader
// and tells what a course maker must mend before playing it (exit status 1):
// no rest at the start, a covered cup, floors that look down, faces a ball
// goes through from behind, spots where a ball gets stuck; and, as notes,
// roofs and the faces a fast ball goes through from the front.
class CheckVerb : public CourseVerb {
public:
    CLI::App* addTo(CLI::App& command) override;
    int run() override;

private:
    std::string m_course;
    bool m_json = false;
    bool m_verbose = false;
};
