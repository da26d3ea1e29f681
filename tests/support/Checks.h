#pragma once

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "geometry/Triple.h"

// What many tests check with: Triples compared component by component, and the
// names of table cases. The matchers print both Triples when they fail:
//   EXPECT_THAT(actual, TripleEq(expected));          every component exactly equal
//   EXPECT_THAT(actual, TripleFloatEq(expected));     within 4 units in the last place, as EXPECT_FLOAT_EQ
//   EXPECT_THAT(actual, TripleNear(expected, 1e-5f)); within an absolute tolerance

MATCHER_P(TripleEq, expected, "is exactly " + testing::PrintToString(expected))
{
    return arg.getX() == expected.getX() && arg.getY() == expected.getY() && arg.getZ() == expected.getZ();
}

MATCHER_P(TripleFloatEq, expected, "is about " + testing::PrintToString(expected))
{
    using testing::FloatEq;
    return testing::Value(arg.getX(), FloatEq(expected.getX())) &&
           testing::Value(arg.getY(), FloatEq(expected.getY())) && testing::Value(arg.getZ(), FloatEq(expected.getZ()));
}

MATCHER_P2(TripleNear, expected, tolerance,
           "is within " + testing::PrintToString(tolerance) + " of " + testing::PrintToString(expected))
{
    using testing::FloatNear;
    return testing::Value(arg.getX(), FloatNear(expected.getX(), tolerance)) &&
           testing::Value(arg.getY(), FloatNear(expected.getY(), tolerance)) &&
           testing::Value(arg.getZ(), FloatNear(expected.getZ(), tolerance));
}

// Names each instance of a parameterised test after its case's name:
//   INSTANTIATE_TEST_SUITE_P(Group, Suite, testing::Values(...), CaseName());
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};
