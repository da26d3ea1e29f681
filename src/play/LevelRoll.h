#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "course/Polygon.h"
#include "play/StrokeSimulator.h"

// How far a stroke rolls on a level green of no end, by the game's own rules:
// the player's cue for a power, the same on every course, so that it tells
// the strength of a stroke without solving the hole in front of the ball.
class LevelRoll {
public:
    // The power meter's range: from no stroke to the strongest stroke the
    // bundled courses ask for (the top of the solver's ladder).
    static constexpr double kLowestPower = 0.0;
    static constexpr double kHighestPower = 6.0;

    explicit LevelRoll(double ballRadius);
    LevelRoll(const LevelRoll&) = delete;
    LevelRoll& operator=(const LevelRoll&) = delete;

    // World units from the ball's start to where a stroke of this power leaves
    // it at rest (or where it still rolls after the simulator's frames).
    double distance(double power);
    // The power's place in the meter's range, from 0 to 1.
    static double meterFill(double power);

private:
    std::vector<std::unique_ptr<Polygon>> m_owned;
    std::vector<Polygon*> m_faces;
    std::unique_ptr<StrokeSimulator> m_simulator;
    double m_ballRadius;
    // The last answer: a power changes far less often than frames are drawn.
    std::optional<double> m_power;
    double m_distance = 0.0;
};
