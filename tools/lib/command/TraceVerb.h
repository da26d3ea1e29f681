#pragma once

#include <string>

#include "command/CourseVerb.h"

// `trace COURSE --angle A --power P [--from X,Y,Z] [--frames N] [--json]`:
// plays one stroke as the game would and tells how it ended, where and in
// which frame, and how a player makes that stroke; --json adds the ball's
// centre and velocity after every frame.
class TraceVerb : public CourseVerb {
public:
    CLI::App* addTo(CLI::App& command) override;
    int run() override;

private:
    std::string m_course;
    int m_angle = 0;
    double m_power = 0.0;
    std::string m_from;
    int m_frames = 0;
    bool m_json = false;
    // A recording whose strokes on the course are traced instead of one stroke; empty for none.
    std::string m_replay;

    int traceRecording();
};
