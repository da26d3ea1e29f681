#pragma once

#include "geometry/Triple.h"

// A turn about the vertical axis that takes one direction across the ground
// to another: the opening flight, written for the default placement of tee
// and cup, is flown on any other placement turned by the angle between the two.
// Without a turn, points pass through untouched, so a flight on the default
// placement is the same to the bit.
class GroundTurn {
public:
    // No turn.
    GroundTurn() = default;
    // The turn taking the ground direction of from to that of to; no turn
    // when either has no length across the ground.
    GroundTurn(const Triple& from, const Triple& to);

    bool isTurned() const { return m_turned; }
    // A point or direction of the unturned frame, turned.
    Triple apply(const Triple& v) const;
    // A turned point or direction, back in the unturned frame.
    Triple undo(const Triple& v) const;

private:
    bool m_turned = false;
    float m_cos = 1.0f;
    float m_sin = 0.0f;
};
