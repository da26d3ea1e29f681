/*
 * Looks up the group of a resting place through a hash map of cubic cells. Adding files a place
 * under the one cell that holds it, and finding goes through that cell and its 26 neighbours and
 * keeps the nearest member. Finding adds nothing, so a caller that gets no group has to add the
 * place itself, under an id it chooses.
 */
#include "solve/PlaceGroups.h"

#include <cmath>

namespace {

// Cell coordinates are packed into one key, 21 bits each: far more cells than
// any course spans at the group distances a search uses.
constexpr int kKeyBits = 21;
constexpr std::int64_t kKeyMask = (std::int64_t{1} << kKeyBits) - 1;

} // namespace

PlaceGroups::PlaceGroups(float groupDistance) : m_groupDistance(groupDistance) {}

long PlaceGroups::cellOf(float coordinate) const
{
    // Rounding down keeps the cells equally wide on both sides of zero: at a group distance of
    // 0.5, -0.2 falls in cell -1 and 0.2 in cell 0, while cutting off the fraction would put both
    // in cell 0.
    return std::lround(std::floor(coordinate / m_groupDistance));
}

std::int64_t PlaceGroups::cellKey(long x, long y, long z) const
{
    // The mask keeps a negative coordinate's upper bits out of the other fields: -1 becomes
    // 2097151. Cells 2^21 apart share a key, but find still compares real distances.
    return ((static_cast<std::int64_t>(x) & kKeyMask) << (2 * kKeyBits)) |
           ((static_cast<std::int64_t>(y) & kKeyMask) << kKeyBits) | (static_cast<std::int64_t>(z) & kKeyMask);
}

std::optional<int> PlaceGroups::find(const Triple& position) const
{
    const long x = cellOf(position.getX());
    const long y = cellOf(position.getY());
    const long z = cellOf(position.getZ());
    std::optional<int> nearest;
    // Starting at the group distance with a strict comparison leaves out a place exactly that far
    // away.
    float nearestDistance = m_groupDistance;
    for (long dx = -1; dx <= 1; ++dx) {
        for (long dy = -1; dy <= 1; ++dy) {
            for (long dz = -1; dz <= 1; ++dz) {
                const auto cell = m_cells.find(cellKey(x + dx, y + dy, z + dz));
                if (cell == m_cells.end()) {
                    continue;
                }
                for (const Member& member : cell->second) {
                    const float distance = member.position.distance(position);
                    // Equal distances go to the older group, whatever the cells' order.
                    if (distance < nearestDistance ||
                        (distance == nearestDistance && nearest && member.id < *nearest)) {
                        nearest = member.id;
                        nearestDistance = distance;
                    }
                }
            }
        }
    }
    return nearest;
}

void PlaceGroups::add(const Triple& position, int id)
{
    m_cells[cellKey(cellOf(position.getX()), cellOf(position.getY()), cellOf(position.getZ()))].push_back(
        Member{position, id});
}
