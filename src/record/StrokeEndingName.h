#pragma once

#include <optional>
#include <string>

#include "play/StrokeResult.h"

// The names a recording gives the ways a stroke ends: "holed", "rest", "fell", "moving".
class StrokeEndingName {
public:
    static std::string of(StrokeEnding ending);
    static std::optional<StrokeEnding> parse(const std::string& name);
};
