/*
 * Looks for the cup as a small round gap in the floor. Edges used by just one upward face are
 * borders; borders that share corners are gathered into rings, and a ring is taken for a cup when
 * it is closed, of a fitting width and has floor all around it. Among several, the one with the
 * highest rim wins, and the answer is a point over the ring's centre, set kBelowRim under its
 * highest corner.
 */
#include "import/CupFinder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "course/Polygon.h"
#include "explore/FaceSupport.h"
#include "geometry/Angles.h"

namespace {

// A face whose normal rises more than this looks up.
constexpr float kUpward = 0.5f;
// Corners that print alike with this many per unit are one.
constexpr float kCornerGrid = 1e5f;
// Points around a ring, just beyond it, that must all lie over a face.
constexpr int kSurroundPoints = 8;
constexpr float kBeyondRing = 0.05f;

using Corner = std::tuple<long long, long long, long long>;

// Whole numbers can be compared exactly, so corners that differ only by rounding meet in one map
// key: 0.123456 and 0.123462 both become 12346.
Corner cornerOf(const Triple& p)
{
    return {std::llround(p.getX() * kCornerGrid), std::llround(p.getY() * kCornerGrid),
            std::llround(p.getZ() * kCornerGrid)};
}

struct Ring {
    std::vector<Triple> corners;
    bool closed = true;
};

// The rings the lone edges of the faces that look up make: each a connected
// set of such edges, closed when every corner joins two of them.
std::vector<Ring> ringsOf(const std::vector<const Polygon*>& upward)
{
    std::map<std::pair<Corner, Corner>, int> uses;
    std::map<Corner, Triple> where;
    for (const Polygon* face : upward) {
        const Polygon::Corners& v = face->getVertices();
        for (int i = 0; i < Polygon::kCorners; ++i) {
            const Corner a = cornerOf(v[static_cast<std::size_t>(i)]);
            const Corner b = cornerOf(v[static_cast<std::size_t>((i + 1) % Polygon::kCorners)]);
            where[a] = v[static_cast<std::size_t>(i)];
            // Neighbouring faces may run along a shared edge in opposite directions; putting the
            // smaller corner first gives both the same key.
            ++uses[std::minmax(a, b)];
        }
    }
    std::map<Corner, std::vector<Corner>> links;
    for (const auto& [edge, count] : uses) {
        // An edge inside the floor is counted twice, once for each face beside it, so a count of
        // one marks a border.
        if (count == 1) {
            links[edge.first].push_back(edge.second);
            links[edge.second].push_back(edge.first);
        }
    }
    std::vector<Ring> rings;
    std::set<Corner> seen;
    // Each corner not yet seen starts a new ring, and the walk below collects all it is linked to.
    // Both ends of every border have an entry in links, so looking corners up there adds nothing
    // to the map during this loop.
    for (const auto& [start, unused] : links) {
        if (!seen.insert(start).second) {
            continue;
        }
        Ring ring;
        std::vector<Corner> todo = {start};
        while (!todo.empty()) {
            const Corner corner = todo.back();
            todo.pop_back();
            ring.corners.push_back(where[corner]);
            // A loose end has one link and a corner where two borders touch has four; either one
            // marks the whole ring as not closed.
            ring.closed = ring.closed && links[corner].size() == 2;
            for (const Corner& next : links[corner]) {
                if (seen.insert(next).second) {
                    todo.push_back(next);
                }
            }
        }
        rings.push_back(std::move(ring));
    }
    return rings;
}

bool overAFace(const std::vector<const Polygon*>& upward, float x, float z)
{
    return std::any_of(upward.begin(), upward.end(),
                       [x, z](const Polygon* face) { return FaceSupport::coversFromAbove(*face, x, z); });
}

}  // namespace

std::optional<Triple> CupFinder::find(const std::vector<Polygon*>& faces)
{
    std::vector<const Polygon*> upward;
    for (const Polygon* face : faces) {
        if (face->getNormal().getY() > kUpward) {
            upward.push_back(face);
        }
    }
    std::optional<Triple> best;
    for (const Ring& ring : ringsOf(upward)) {
        if (!ring.closed) {
            continue;
        }
        Triple centre;
        float top = ring.corners.front().getY();
        for (const Triple& corner : ring.corners) {
            centre = centre + corner / static_cast<float>(ring.corners.size());
            top = std::max(top, corner.getY());
        }
        // The reach is the distance seen from above to the furthest corner, so twice the reach
        // stands for the ring's width.
        float reach = 0.0f;
        for (const Triple& corner : ring.corners) {
            reach = std::max(reach, std::hypot(corner.getX() - centre.getX(), corner.getZ() - centre.getZ()));
        }
        if (2.0f * reach > kWidestCup || 2.0f * reach < kNarrowestCup) {
            continue;
        }
        // A small loose tile has a closed border too, and perhaps a fitting width, but the points
        // just beyond it lie over no face. The course's outer border fails in the same way if its
        // width has not ruled it out.
        bool surrounded = true;
        for (int i = 0; i < kSurroundPoints && surrounded; ++i) {
            const double angle = Angles::kFullTurn * i / kSurroundPoints;
            surrounded = overAFace(upward, centre.getX() + (reach + kBeyondRing) * static_cast<float>(std::cos(angle)),
                                   centre.getZ() + (reach + kBeyondRing) * static_cast<float>(std::sin(angle)));
        }
        // Both heights have kBelowRim taken off, so this compares the rims; on a tie the ring
        // found earlier stays.
        if (surrounded && (!best || top - kBelowRim > best->getY())) {
            best = Triple(centre.getX(), top - kBelowRim, centre.getZ());
        }
    }
    return best;
}
