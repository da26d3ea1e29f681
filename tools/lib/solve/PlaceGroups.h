#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "geometry/Triple.h"

// Places where a ball rests, grouped: a place closer than the group distance
// to one already known belongs to that one's group, and the group is
// represented by its first place. Lookups go through a grid of cells one group
// distance wide, so only the 27 cells around a place are searched.
class PlaceGroups {
public:
    explicit PlaceGroups(float groupDistance);

    // The group that position belongs to, by the id it was added with.
    std::optional<int> find(const Triple& position) const;
    // Starts a new group represented by position.
    void add(const Triple& position, int id);

private:
    struct Member {
        Triple position;
        int id;
    };

    std::int64_t cellKey(long x, long y, long z) const;
    long cellOf(float coordinate) const;

    float m_groupDistance;
    std::unordered_map<std::int64_t, std::vector<Member>> m_cells;
};
