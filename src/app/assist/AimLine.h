#pragma once

#include <vector>

#include "geometry/Triple.h"
#include "play/AimPath.h"
#include "play/StrokeResult.h"

class Polygon;

// The stroke as it stands, shown on the course while the ball rests: a line
// from the ball along the stroke's direction, the roll the game would play
// (AimPath), frame by frame, and a mark where it ends — at rest, in the cup or
// off the course. The short reach shows only the roll's start and no mark: it
// helps a player aim without solving the hole.
class AimLine {
public:
    using Reach = AimPath::Reach;

    // faces must outlive the aim line; radius is the ball's; rules hold the course's cup.
    AimLine(std::vector<Polygon*>* faces, double radius, const CourseRules& rules, Reach reach = Reach::Whole);

    // Plays the stroke that gives a ball resting at ballCenter this velocity,
    // unless it is the stroke played last time.
    void aim(const Triple& ballCenter, const Triple& velocity) { m_roll.aim(ballCenter, velocity); }

    const std::vector<Triple>& getPath() const { return m_roll.getPath(); }
    const StrokeResult& getResult() const { return m_roll.getResult(); }
    int getMaxFrames() const { return m_roll.getMaxFrames(); }
    int getRollsPlayed() const { return m_roll.getRollsPlayed(); }

    // Draws in world coordinates over the finished frame, with the depth test
    // off so that nothing hides it; leaves the OpenGL state as it found it.
    void draw() const;

    static constexpr int kMaxFrames = AimPath::kMaxFrames;
    static constexpr long kFaceTestBudget = AimPath::kFaceTestBudget;
    static constexpr int kShortFrames = AimPath::kShortFrames;

private:
    void drawPath() const;
    void drawMark() const;
    Triple ground(const Triple& center) const;

    AimPath m_roll;
    double m_radius;
    // The lowest corner of the course: a ball below it is falling off.
    float m_floor;
};
