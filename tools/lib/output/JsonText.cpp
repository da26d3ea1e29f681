/*
 * Turns points into JSON arrays and prints an object as one line, flushed at once.
 */
#include "output/JsonText.h"

#include <iostream>

namespace {
constexpr int kOneLine = -1;
constexpr char kIndent = ' ';
constexpr bool kEscapeAscii = false;
} // namespace

namespace JsonText {

nlohmann::json point(const Triple& point)
{
    return nlohmann::json::array({point.getX(), point.getY(), point.getZ()});
}

void print(const nlohmann::json& object)
{
    std::cout << object.dump(kOneLine, kIndent, kEscapeAscii, nlohmann::json::error_handler_t::replace) << std::endl;
}

} // namespace JsonText
