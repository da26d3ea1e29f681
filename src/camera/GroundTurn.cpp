/*
 * Works out the angle between two ground directions once, on construction, and keeps only its
 * cosine and sine, which one method uses to rotate and the other to rotate back; heights pass
 * through.
 */
#include "camera/GroundTurn.h"

#include <cmath>

namespace {
// The heading of a direction across the ground, from +z towards +x, in radians.
double heading(const Triple& v)
{
    return std::atan2(static_cast<double>(v.getX()), static_cast<double>(v.getZ()));
}

bool isLevelOnly(const Triple& v)
{
    return v.getX() == 0.0f && v.getZ() == 0.0f;
}
} // namespace

GroundTurn::GroundTurn(const Triple& from, const Triple& to)
{
    if (isLevelOnly(from) || isLevelOnly(to)) {
        return;
    }
    // From +z (heading 0) to +x (heading pi/2) gives cosine 0 and sine 1, so apply takes (0, 0, 1)
    // to (1, 0, 0).
    const double angle = heading(to) - heading(from);
    m_turned = angle != 0.0;
    m_cos = static_cast<float>(std::cos(angle));
    m_sin = static_cast<float>(std::sin(angle));
}

Triple GroundTurn::apply(const Triple& v) const
{
    if (!m_turned) {
        return v;
    }
    return Triple(v.getX() * m_cos + v.getZ() * m_sin, v.getY(), v.getZ() * m_cos - v.getX() * m_sin);
}

Triple GroundTurn::undo(const Triple& v) const
{
    if (!m_turned) {
        return v;
    }
    return Triple(v.getX() * m_cos - v.getZ() * m_sin, v.getY(), v.getZ() * m_cos + v.getX() * m_sin);
}
