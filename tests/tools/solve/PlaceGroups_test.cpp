/*
 * Checks that a lookup returns the number of the nearest stored place within a set distance in
 * three dimensions, or nothing. Each test fills its own PlaceGroups with add before it asks find.
 */
#include <optional>

#include <gtest/gtest.h>

#include "solve/PlaceGroups.h"

namespace {

constexpr float kDistance = 0.1f;

TEST(PlaceGroups, APlaceCloserThanTheDistanceJoinsTheNearestGroup)
{
    PlaceGroups groups(kDistance);
    // The places stand 0.15 apart, so their reaches overlap. x = 1.05 is 0.05 from group 0 and
    // about 0.1 from group 1, while x = 1.11 is 0.11 from group 0 and 0.04 from group 1.
    groups.add(Triple(1.0f, 0.07f, 1.0f), 0);
    groups.add(Triple(1.15f, 0.07f, 1.0f), 1);
    const struct {
        Triple position;
        std::optional<int> group;
    } cases[] = {
        {Triple(1.0f, 0.07f, 1.0f), 0},
        {Triple(1.05f, 0.07f, 1.0f), 0},
        {Triple(1.11f, 0.07f, 1.0f), 1},
        {Triple(1.0f, 0.07f, 1.099f), 0},
        {Triple(1.0f, 0.07f, 1.101f), std::nullopt},
        // Height counts like distance across: a ball on a ledge above is elsewhere.
        {Triple(1.0f, 0.27f, 1.0f), std::nullopt},
        // Across a cell boundary of the grid.
        {Triple(1.26f, 0.07f, 1.0f), std::nullopt},
        {Triple(1.2f, 0.07f, 1.0f), 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(groups.find(c.position), c.group) << c.position;
    }
}

TEST(PlaceGroups, GroupsFarOnTheCourseDoNotMeet)
{
    PlaceGroups groups(kDistance);
    groups.add(Triple(-3.0f, 0.07f, -1.0f), 0);
    groups.add(Triple(7.0f, 0.07f, 23.5f), 1);
    EXPECT_EQ(groups.find(Triple(-3.01f, 0.07f, -1.02f)), 0);
    EXPECT_EQ(groups.find(Triple(7.02f, 0.07f, 23.45f)), 1);
    EXPECT_EQ(groups.find(Triple(2.0f, 0.07f, 10.0f)), std::nullopt);
}

} // namespace
