/*
 * Converts points to comma-separated text and back with to_chars and from_chars, which ignore the
 * locale, so a decimal comma cannot clash with the separator.
 */
#include "output/PointText.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

constexpr char kSeparator = ',';
constexpr int kCoordinates = 3;
// Enough for any float in its shortest form.
constexpr std::size_t kNumberSize = 32;

std::optional<float> parseCoordinate(const std::string& text)
{
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    // "1.5x" fails the end test and an empty part the error code; "inf" and "nan" are read as
    // floats and need the last test.
    if (read.ec != std::errc() || read.ptr != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

namespace PointText {

std::string number(float value)
{
    char text[kNumberSize];
    const std::to_chars_result written = std::to_chars(text, text + kNumberSize, value);
    return std::string(text, written.ptr);
}

std::string format(const Triple& point)
{
    return number(point.getX()) + kSeparator + number(point.getY()) + kSeparator + number(point.getZ());
}

std::optional<Triple> parse(const std::string& text)
{
    std::istringstream in(text);
    std::string part;
    float coordinates[kCoordinates];
    int count = 0;
    while (std::getline(in, part, kSeparator)) {
        const std::optional<float> value = parseCoordinate(part);
        // The count is tested before the store, so a fourth number cannot overrun the array.
        if (!value || count == kCoordinates) {
            return std::nullopt;
        }
        coordinates[count++] = *value;
    }
    // getline yields no empty part after a final comma, so "1,2,3," would otherwise pass.
    if (count != kCoordinates || text.back() == kSeparator) {
        return std::nullopt;
    }
    return Triple(coordinates[0], coordinates[1], coordinates[2]);
}

} // namespace PointText
