/*
 * Pins the text form of scene numbers to six decimals, and what follows from it: corners that read
 * the same become one vertex, and a face whose corners round onto a line or a single point has no
 * area left.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/MeshFace.h"
#include "layout/SceneFormat.h"
#include "layout/SceneWriter.h"

namespace {

struct Written {
    double value;
    const char* text;
};

void PrintTo(const Written& c, std::ostream* out)
{
    *out << c.value << " as \"" << c.text << "\"";
}

class SceneFormatNumbers : public testing::TestWithParam<Written> {};

TEST_P(SceneFormatNumbers, KeepSixDecimalsWithoutTrailingZeros)
{
    EXPECT_EQ(SceneFormat::number(GetParam().value), GetParam().text);
}

// Whatever rounds to zero loses its sign, so -0.0000004 reads "0" and not "-0"; 0.1234564 and
// 0.1234566 fall on either side of a rounding step.
INSTANTIATE_TEST_SUITE_P(Table, SceneFormatNumbers,
                         testing::Values(Written{0.0, "0"}, Written{-0.0, "0"}, Written{-0.0000004, "0"},
                                         Written{2.5, "2.5"}, Written{-3.0, "-3"}, Written{0.1234564, "0.123456"},
                                         Written{0.1234566, "0.123457"}, Written{1e-6, "0.000001"},
                                         Written{123456.75, "123456.75"}));

TEST(SceneWriter, CornersThatReadTheSameShareAVertexNumberedInTheOrderMet)
{
    const std::string green = SceneFormat::numbers(0.0, 0.6, 0.0);
    // 1e-7 away: the same once written.
    const std::vector<MeshFace> faces = {
        {{{1, 0, 0}, {0, 0, 0}, {0, 0, 1}}, green, FaceSource()},
        {{{0.0000001, 0, 0}, {0, 0, 1}, {1, 0, 1}}, SceneFormat::numbers(0.25, 1.0, 0.125), FaceSource()}};
    std::ostringstream out;
    SceneWriter::write(out, faces);
    // The second face starts at 0.0000001, which is written as 0, so it reuses vertex 1, then
    // vertex 2, and adds only vertex 3: four vertices for six corners.
    EXPECT_EQ(out.str(), "4\n1 0 0\n0 0 0\n0 0 1\n1 0 1\n2\n0 1 2 0 0.6 0\n1 2 3 0.25 1 0.125\n");
}

TEST(SceneFormat, AFaceKeepsItsAreaOnlyWhenSixDecimalsLeaveItOne)
{
    EXPECT_TRUE(SceneFormat::keepsArea({0, 0, 0}, {0, 0, 1}, {1, 0, 0}));
    // Legs of one millionth are the shortest that six decimals can hold.
    EXPECT_TRUE(SceneFormat::keepsArea({0, 0, 0}, {0.000001, 0, 0}, {0, 0, 0.000001}));
    // Its corners round onto one another.
    EXPECT_FALSE(SceneFormat::keepsArea({0, 0, 0}, {0.0000004, 0, 0}, {0, 0, 0.0000004}));
    // A thin sliver whose middle corner rounds onto the line through the others.
    EXPECT_FALSE(SceneFormat::keepsArea({0, 0, 0}, {1, 0, 0.0000004}, {2, 0, 0}));
    // No area to begin with.
    EXPECT_FALSE(SceneFormat::keepsArea({0, 0, 0}, {1, 1, 1}, {2, 2, 2}));
}

} // namespace
