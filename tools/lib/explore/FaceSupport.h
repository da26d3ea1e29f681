#pragma once

#include <optional>
#include <vector>

#include "geometry/Triple.h"

class Polygon;

// Which faces hold a resting ball. The game keeps a ball on the plane of the
// face it rolled on while it is within that face's bounding sphere, even past
// the face's edge, so a ball may rest where no face lies under its centre.
class FaceSupport {
public:
    // A ball whose lowest point is this close to a face's plane stands on it (world units).
    static constexpr float kRestingGap = 0.001f;

    explicit FaceSupport(const std::vector<Polygon*>& faces) : m_faces(faces) {}

    // A face that looks up lies under the centre, less than a radius below the ball's lowest point.
    bool isUnder(const Triple& center, double radius) const;
    // The face whose plane the ball stands on and whose bounding sphere
    // reaches the ball (the nearest such, by its bounding sphere's centre).
    std::optional<int> footing(const Triple& center, double radius) const;

    // Whether (x, z) lies within the face seen from above; the face must not stand upright.
    static bool coversFromAbove(const Polygon& face, float x, float z);
    // The height of the face's plane above (x, z).
    static float heightAt(const Polygon& face, float x, float z);

private:
    static bool touches(const Polygon& face, const Triple& center, double radius);

    const std::vector<Polygon*>& m_faces;
};
