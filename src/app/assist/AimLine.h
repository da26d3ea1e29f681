#pragma once

#include <optional>
#include <vector>

#include "geometry/Triple.h"
#include "play/StrokeResult.h"
#include "play/StrokeSimulator.h"

class Polygon;

// The stroke as it stands, shown on the course while the ball rests: a line
// from the ball along the stroke's direction, the roll the game would play,
// frame by frame, and a mark where it ends — at rest, in the cup or off the
// course. The roll is played by the game's own rules on a ball of its own, so
// the mark is where the real ball will end; it is played again only when the
// ball's place or the stroke changes, and for a bounded number of frames.
// The short reach shows only the roll's start, up to the first face that turns
// the ball (a wall, a bump, another slope) or its first second, and no mark:
// it helps a player aim without solving the hole.
class AimLine {
public:
    enum class Reach { Whole, Short };

    // faces must outlive the aim line; radius is the ball's; rules hold the course's cup.
    AimLine(std::vector<Polygon*>* faces, double radius, const CourseRules& rules, Reach reach = Reach::Whole);

    // Plays the stroke that gives a ball resting at ballCenter this velocity,
    // unless it is the stroke played last time.
    void aim(const Triple& ballCenter, const Triple& velocity);

    // The ball's centre at the start and after every frame of the roll.
    const std::vector<Triple>& getPath() const { return m_path; }
    const StrokeResult& getResult() const { return m_result; }
    // How many frames a roll is played at most on these faces.
    int getMaxFrames() const { return m_maxFrames; }
    // How many times a roll has been played.
    int getRollsPlayed() const { return m_rollsPlayed; }

    // Draws in world coordinates over the finished frame, with the depth test
    // off so that nothing hides it; leaves the OpenGL state as it found it.
    void draw() const;

    // Every roll is played to its end up to this many frames, fewer on courses
    // so large that a roll would take long to play: a step tests every face.
    static constexpr int kMaxFrames = StrokeSimulator::kDefaultMaxFrames;
    static constexpr long kFaceTestBudget = 4000000;
    // The short reach: one second of frames at the player's 60 a second, and
    // the turn of the ball's velocity in one frame (degrees) that shows it met a face.
    static constexpr int kShortFrames = 60;
    static constexpr double kContactTurnDegrees = 2.0;

private:
    void drawPath() const;
    void drawMark() const;
    Triple ground(const Triple& center) const;
    void addShortStep(const Triple& position, const Triple& velocity);

    StrokeSimulator m_simulator;
    double m_radius;
    Reach m_reach;
    // While the short reach follows the roll: the velocity before the step, and whether a face turned it.
    Triple m_lastVelocity;
    bool m_turned = false;
    int m_maxFrames;
    // The lowest corner of the course: a ball below it is falling off.
    float m_floor;
    std::optional<Triple> m_ballCenter;
    Triple m_velocity;
    std::vector<Triple> m_path;
    StrokeResult m_result;
    int m_rollsPlayed = 0;
};
