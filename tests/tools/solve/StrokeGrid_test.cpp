/*
 * Pins the numbering of strokes, each an angle and a count of power presses, and the sets of
 * strokes drawn from it. The grid hands out indices, which strokesOf turns back into strokes so
 * that holds can look for them whatever their order. Angles wrap round the full turn, while
 * presses stop at both ends of the ladder except in neighbours.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "solve/StrokeGrid.h"
#include "play/StrokeSimulator.h"

namespace {

std::vector<Stroke> strokesOf(const StrokeGrid& grid, const std::vector<int>& indices)
{
    std::vector<Stroke> strokes;
    for (const int index : indices) {
        strokes.push_back(grid.strokeAt(index));
    }
    return strokes;
}

// Compares angle and presses only, and says nothing about duplicates, so the tests check the size
// of the set as well.
bool holds(const std::vector<Stroke>& strokes, const Stroke& stroke)
{
    return std::any_of(strokes.begin(), strokes.end(), [&stroke](const Stroke& held) {
        return held.angle == stroke.angle && held.powerPresses == stroke.powerPresses;
    });
}

TEST(StrokeGrid, TheLadderEndsAtTheRungNearestTheMaximumPower)
{
    // Rungs start at 0.2 and rise by 0.05: 0.22 is nearer to 0.2 and 0.23 to 0.25, and 2.0 is 36
    // rungs up.
    const struct {
        double maxPower;
        int topPresses;
    } cases[] = {{0.2, 0}, {0.22, 0}, {0.23, 1}, {2.0, 36}, {6.0, 116}};
    for (const auto& c : cases) {
        const StrokeGrid grid = StrokeGrid::upTo(c.maxPower);
        EXPECT_EQ(grid.getTopPresses(), c.topPresses) << c.maxPower;
        EXPECT_EQ(grid.size(), StrokeGrid::kAngles * (c.topPresses + 1)) << c.maxPower;
    }
    // The top rung of the default search is the club's power after 116 presses.
    EXPECT_NEAR(StrokeSimulator::power(Stroke{0, StrokeGrid::upTo(6.0).getTopPresses()}), 6.0, 1e-9);
}

TEST(StrokeGrid, EveryStrokeHasItsOwnIndex)
{
    const StrokeGrid grid(10);
    for (int index = 0; index < grid.size(); ++index) {
        const Stroke stroke = grid.strokeAt(index);
        // An assertion ends the test at the first bad index instead of reporting thousands.
        ASSERT_TRUE(grid.contains(stroke)) << index;
        ASSERT_EQ(grid.indexOf(stroke), index);
    }
    EXPECT_FALSE(grid.contains(Stroke{360, 0}));
    EXPECT_FALSE(grid.contains(Stroke{-1, 0}));
    EXPECT_FALSE(grid.contains(Stroke{0, 11}));
    EXPECT_FALSE(grid.contains(Stroke{0, -1}));
}

TEST(StrokeGrid, TheLatticeTakesEveryStepFromTheStart)
{
    const StrokeGrid grid(116);
    const std::vector<Stroke> lattice = strokesOf(grid, grid.lattice(6, 6));
    // Every sixth angle gives 360 / 6 = 60, and presses 0, 6, ... 114 give 20.
    EXPECT_EQ(lattice.size(), 60u * 20u);
    EXPECT_TRUE(holds(lattice, Stroke{0, 0}));
    EXPECT_TRUE(holds(lattice, Stroke{354, 114}));
    EXPECT_FALSE(holds(lattice, Stroke{3, 0}));
    EXPECT_EQ(grid.lattice(1, 1).size(), static_cast<std::size_t>(grid.size()));
}

TEST(StrokeGrid, AroundTurnsThroughZeroAndStaysOnTheLadder)
{
    const StrokeGrid grid(4);
    const std::vector<Stroke> around = strokesOf(grid, grid.around(grid.indexOf(Stroke{0, 0}), 1, 1));
    // Three angles by two rungs, less the stroke itself, since -1 presses is off the ladder.
    const std::vector<Stroke> expected{{359, 0}, {359, 1}, {0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(around.size(), expected.size());
    for (const Stroke& stroke : expected) {
        EXPECT_TRUE(holds(around, stroke)) << stroke.angle << ":" << stroke.powerPresses;
    }
    // Five angles by five rungs, less the middle.
    EXPECT_EQ(grid.around(grid.indexOf(Stroke{180, 2}), 2, 2).size(), 24u);
    // Reaching half a turn each way meets every other angle once.
    EXPECT_EQ(grid.around(grid.indexOf(Stroke{10, 0}), 180, 0).size(), 359u);
    // A reach beyond half a turn adds no angle twice. A reach of 179 leaves out only the opposite
    // angle, 190.
    EXPECT_EQ(grid.around(grid.indexOf(Stroke{10, 0}), 400, 0).size(), 359u);
    EXPECT_EQ(grid.around(grid.indexOf(Stroke{10, 0}), 179, 0).size(), 358u);
}

TEST(StrokeGrid, TheEightNeighboursMayLeaveTheLadder)
{
    const std::vector<Stroke> near = StrokeGrid::neighbours(Stroke{0, 0});
    EXPECT_EQ(near.size(), 8u);
    for (const Stroke& stroke : {Stroke{359, -1}, Stroke{359, 0}, Stroke{359, 1}, Stroke{0, -1}, Stroke{0, 1},
                                 Stroke{1, -1}, Stroke{1, 0}, Stroke{1, 1}}) {
        EXPECT_TRUE(holds(near, stroke)) << stroke.angle << ":" << stroke.powerPresses;
    }
}

} // namespace
