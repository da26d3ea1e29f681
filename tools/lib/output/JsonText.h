#pragma once

#include <nlohmann/json.hpp>

#include "geometry/Triple.h"

// The course command's JSON output: one object on standard output.
namespace JsonText {

// [x, y, z], numbers that read back to the same floats.
nlohmann::json point(const Triple& point);
// Prints the object on one line; text that is not UTF-8 (a file name) is
// printed with replacement characters rather than failing.
void print(const nlohmann::json& object);

} // namespace JsonText
