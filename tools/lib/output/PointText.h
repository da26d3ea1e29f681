#pragma once

#include <optional>
#include <string>

#include "geometry/Triple.h"

// Points as the course command writes and reads them: "X,Y,Z" with each
// coordinate in the fewest digits that read back to the same float, so that a
// position printed by one verb can be given to another (--from) to the bit.
namespace PointText {

// "1,0.07,1"
std::string format(const Triple& point);
// The point "X,Y,Z" (three finite numbers), or nothing.
std::optional<Triple> parse(const std::string& text);
// The fewest digits that read back to the same float: 0.07f is "0.07".
std::string number(float value);

} // namespace PointText
