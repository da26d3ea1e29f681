#pragma once

#include <nlohmann/json.hpp>

#include "command/FindingCause.h"

class CourseCheck;

// The parts of a finding that `check --json` and `picture --findings --json` write alike.
namespace FindingJson {

// The face, its scene line and, from the source map, the layout line and piece that made it.
nlohmann::json face(const CourseCheck& check, int face);
// The cause's name, what happens and the change that mends it.
nlohmann::json cause(const FindingCause::Diagnosis& diagnosis);

} // namespace FindingJson
