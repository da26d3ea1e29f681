#pragma once

#include <vector>

#include "geometry/Sphere.h"
#include "geometry/Triple.h"

class Ball;
class Polygon;

// The fixed-step motion of the ball over the course faces: one step per frame.
class Physics {
public:
    Physics(Ball* ball, std::vector<Polygon*>* faces);

    // Advances the ball by one time slice; true when it came to rest in this frame.
    bool step();

    // The velocity after meeting face, reflected and damped in the face's local frame.
    Triple bounce(Polygon* face, Triple& contactPosition, Triple& velocity);

    // The face the ball meets first in the remaining time, or null. May set
    // support, may lift position onto a face it sank into; on a contact reduces
    // remaining, appends the face's index to excluded and fills contactPosition.
    Polygon* findFirstContact(std::vector<int>& excluded, Polygon*& support, Triple& position, Triple& velocity,
                              Triple& contactPosition, double& remaining);

    bool spheresOverlap(const Sphere* a, const Sphere* b) const;
    bool pointInTriangle(const Triple& p, const Polygon* face) const;

private:
    Ball* m_ball;
    std::vector<Polygon*>* m_faces;
    // The faces met in the current step; kept between steps only so that its
    // storage is reused and a step allocates nothing once it has grown.
    std::vector<int> m_excluded;
};
