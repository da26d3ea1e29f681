#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/VertexMerger.h"

namespace {

// Corners that the file prints alike are one vertex, numbered as first met.
TEST(VertexMerger, MergesCornersThatPrintAlike)
{
    VertexMerger merger;
    EXPECT_EQ(merger.indexOf({1.0, 0.02, 3.0}), 0);
    EXPECT_EQ(merger.indexOf({0.0, 0.0, 0.0}), 1);
    EXPECT_EQ(merger.indexOf({1.0000001, 0.0200004, 2.9999999}), 0);
    EXPECT_EQ(merger.indexOf({-0.0000001, -0.0, 0.0000004}), 1);
    EXPECT_EQ(merger.indexOf({0.000001, 0.0, 0.0}), 2);
    EXPECT_EQ(merger.getVertices(), (std::vector<std::string>{"1 0.02 3", "0 0 0", "0.000001 0 0"}));
}

} // namespace
