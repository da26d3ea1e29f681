#pragma once

#include <array>

// A pixel's 8-bit red, green and blue, in that order: read back from the
// window, from a bitmap or from a picture file.
using Rgb = std::array<unsigned char, 3>;
