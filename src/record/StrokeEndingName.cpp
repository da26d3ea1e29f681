/*
 * Translates stroke endings to their recorded names and back by searching one table, so both
 * directions use the same spelling.
 */
#include "record/StrokeEndingName.h"

#include <array>
#include <utility>

namespace {
const std::array<std::pair<StrokeEnding, const char*>, 4> kNames = {{
    {StrokeEnding::Holed, "holed"},
    {StrokeEnding::Rest, "rest"},
    {StrokeEnding::Fell, "fell"},
    {StrokeEnding::Moving, "moving"},
}};
}

std::string StrokeEndingName::of(StrokeEnding ending)
{
    for (const auto& [value, name] : kNames) {
        if (value == ending) {
            return name;
        }
    }
    // A value outside the table gets the last entry's name, "moving", so the table's order
    // matters.
    return kNames.back().second;
}

std::optional<StrokeEnding> StrokeEndingName::parse(const std::string& name)
{
    for (const auto& [value, known] : kNames) {
        if (name == known) {
            return value;
        }
    }
    return std::nullopt;
}
