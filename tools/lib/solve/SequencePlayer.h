#pragma once

#include <optional>
#include <vector>

#include "geometry/Triple.h"
#include "play/Stroke.h"
#include "play/StrokeResult.h"
#include "solve/PlayedStroke.h"

class CourseRules;
class StrokeSimulator;

// Plays strokes one after another as a player does in the game: each from where
// the last one left the ball, which is where it came to rest, or the reset
// position after a fall (the stroke still counts).
class SequencePlayer {
public:
    explicit SequencePlayer(StrokeSimulator& simulator) : m_simulator(simulator) {}

    // Stops after a holed stroke and after one still moving when its frames ran out.
    std::vector<PlayedStroke> play(const Triple& start, const std::vector<Stroke>& strokes, bool recordPaths = false);

    // How the ball given at the start ends before the first stroke: at rest
    // where it is when it does not move, else wherever the game rolls it.
    StrokeResult settle(const Triple& start, const Triple& velocity);

    // Where the next stroke starts after result, on a course with these rules;
    // nothing when play cannot go on.
    static std::optional<Triple> nextPlace(const StrokeResult& result, const CourseRules& rules);
    static bool holesOut(const std::vector<PlayedStroke>& played);

private:
    StrokeSimulator& m_simulator;
};
