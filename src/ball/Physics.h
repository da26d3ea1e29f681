#pragma once

#include <memory>
#include <vector>

#include "geometry/Sphere.h"
#include "geometry/Triple.h"

class Ball;
class FaceGrid;
class Polygon;

// The fixed-step motion of the ball over the course faces: one step per frame.
class Physics {
public:
    // How the contact search finds the faces within the ball's reach: through
    // a grid of the faces, or by testing every face (the reference the grid's
    // results are checked against).
    enum class Search { Indexed, BruteForce };

    // The grid is built over the face list at the first step, and again
    // whenever the list has changed its length, so faces may be added after
    // this constructor; a face replaced in place, the length kept, is not
    // noticed.
    Physics(Ball* ball, std::vector<Polygon*>* faces, Search search = Search::Indexed);
    // Shares a grid built over this face list, so that many motion steps over
    // one course (one per thread, say) build it once. Should the list's length
    // change, this motion step builds a grid of its own.
    Physics(Ball* ball, std::vector<Polygon*>* faces, std::shared_ptr<const FaceGrid> index);

    // Advances the ball by one time slice; true when it came to rest in this frame.
    bool step();

    // The velocity after meeting face, reflected and damped in the face's local
    // frame. The reflection depends on the face alone: contactPosition is part of
    // the motion step's interface but plays no part in it.
    Triple bounce(Polygon* face, Triple& contactPosition, Triple& velocity);

    // The face the ball meets first in the remaining time, or null. May set
    // support, may lift position onto a face it sank into; on a contact reduces
    // remaining, appends the face's index to excluded and fills contactPosition.
    Polygon* findFirstContact(std::vector<int>& excluded, Polygon*& support, Triple& position, Triple& velocity,
                              Triple& contactPosition, double& remaining);

    bool spheresOverlap(const Sphere* a, const Sphere* b) const;
    bool pointInTriangle(const Triple& p, const Polygon* face) const;

    // The grid the search uses (built now if it is due), or null for the brute force.
    std::shared_ptr<const FaceGrid> getFaceIndex();

private:
    struct ContactSearch;

    const FaceGrid* currentIndex();
    void searchFrom(ContactSearch& search, int first);
    void searchIndexed(ContactSearch& search, const FaceGrid& index);
    bool testFace(ContactSearch& search, int i);

    Ball* m_ball;
    std::vector<Polygon*>* m_faces;
    Search m_search;
    std::shared_ptr<const FaceGrid> m_index;
    // The faces near the probe; kept between searches so that its storage is reused.
    std::vector<int> m_candidates;
    // The faces met in the current step; kept between steps only so that its
    // storage is reused and a step allocates nothing once it has grown.
    std::vector<int> m_excluded;
};
