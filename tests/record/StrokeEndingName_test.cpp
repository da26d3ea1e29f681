#include <string>

#include <gtest/gtest.h>

#include "record/StrokeEndingName.h"

namespace {

// One name for each ending, in recordings and in the course command's text and JSON alike.
TEST(StrokeEndingName, HasOneWordForEachAndReadsItBack)
{
    const std::pair<StrokeEnding, const char*> names[] = {
        {StrokeEnding::Holed, "holed"},
        {StrokeEnding::Rest, "rest"},
        {StrokeEnding::Fell, "fell"},
        {StrokeEnding::Moving, "moving"},
    };
    for (const auto& [ending, name] : names) {
        EXPECT_EQ(StrokeEndingName::of(ending), name);
        EXPECT_EQ(StrokeEndingName::parse(name), ending) << name;
    }
    EXPECT_EQ(StrokeEndingName::parse("hole"), std::nullopt);
}

} // namespace
