/*
 * Prints each number in fixed point and defines rounding as printing and reading back, so that the
 * area test sees the corners just as the scene file will hold them.
 */
#include "layout/SceneFormat.h"

#include <cstdio>

namespace {

constexpr int kDecimals = 6;
constexpr std::size_t kLongestNumber = 64;

} // namespace

std::string SceneFormat::number(double value)
{
    char text[kLongestNumber];
    std::snprintf(text, sizeof text, "%.*f", kDecimals, value);
    std::string result(text);
    // 10 prints as "10.000000" and is cut to "10." here; the point goes next.
    result.erase(result.find_last_not_of('0') + 1);
    if (result.back() == '.') {
        result.pop_back();
    }
    return result == "-0" ? "0" : result;
}

std::string SceneFormat::numbers(double a, double b, double c)
{
    return number(a) + " " + number(b) + " " + number(c);
}

LayoutPoint SceneFormat::rounded(LayoutPoint point)
{
    return {std::stod(number(point.x)), std::stod(number(point.y)), std::stod(number(point.z))};
}

bool SceneFormat::keepsArea(LayoutPoint a, LayoutPoint b, LayoutPoint c)
{
    return length(normalOf(rounded(a), rounded(b), rounded(c))) != 0.0;
}
