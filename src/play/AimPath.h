#pragma once

#include <optional>
#include <vector>

#include "geometry/Triple.h"
#include "play/StrokeResult.h"
#include "play/StrokeSimulator.h"

class Polygon;

// The roll that the stroke as it stands would give the resting ball, played by
// the game's own rules on a ball of its own, for the aim line and the short aim
// preview: whole, to where the ball ends and for a bounded number of frames; or
// short, only the roll's start, up to the first face that turns the ball (a
// wall, a bump, another slope) or its first second. It is played again only
// when the ball's place or the stroke changes.
class AimPath {
public:
    enum class Reach { Whole, Short };

    // faces must outlive the path; radius is the ball's; rules hold the course's cup.
    AimPath(std::vector<Polygon*>* faces, double radius, const CourseRules& rules, Reach reach = Reach::Whole);

    // Plays the stroke that gives a ball resting at ballCenter this velocity,
    // unless it is the stroke played last time.
    void aim(const Triple& ballCenter, const Triple& velocity);

    // The ball's centre at the start and after every frame of the roll.
    const std::vector<Triple>& getPath() const { return m_path; }
    const StrokeResult& getResult() const { return m_result; }
    Reach getReach() const { return m_reach; }
    // The stroke last aimed: where the ball rests and the velocity it gets; nothing before the first.
    const std::optional<Triple>& getBallCenter() const { return m_ballCenter; }
    Triple getVelocity() const { return m_velocity; }
    // How many frames a roll is played at most on these faces.
    int getMaxFrames() const { return m_maxFrames; }
    // How many times a roll has been played.
    int getRollsPlayed() const { return m_rollsPlayed; }

    // Every roll is played to its end up to this many frames, fewer on courses
    // so large that a roll would take long to play: a step tests every face.
    static constexpr int kMaxFrames = StrokeSimulator::kDefaultMaxFrames;
    static constexpr long kFaceTestBudget = 4000000;
    // The short reach: one second of frames at the player's 60 a second, and
    // the turn of the ball's velocity in one frame (degrees) that shows it met a face.
    static constexpr int kShortFrames = 60;
    static constexpr double kContactTurnDegrees = 2.0;

private:
    void addShortStep(const Triple& position, const Triple& velocity);

    StrokeSimulator m_simulator;
    Reach m_reach;
    // While the short reach follows the roll: the velocity before the step, and whether a face turned it.
    Triple m_lastVelocity;
    bool m_turned = false;
    int m_maxFrames;
    std::optional<Triple> m_ballCenter;
    Triple m_velocity;
    std::vector<Triple> m_path;
    StrokeResult m_result;
    int m_rollsPlayed = 0;
};
