/*
 * Builds CLI11 validators that turn an option's text into a number and refuse it, naming the
 * allowed range, unless it is finite and within bounds.
 */
#include "command/NumberRange.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

std::string bounds(double lowest, bool lowestIncluded, double highest)
{
    std::ostringstream text;
    text << (lowestIncluded ? "[" : "(") << lowest << " - " << highest << "]";
    return text.str();
}

} // namespace

CLI::Validator NumberRange::between(double lowest, double highest)
{
    return check(lowest, true, highest);
}

CLI::Validator NumberRange::positiveUpTo(double highest)
{
    return check(0.0, false, highest);
}

CLI::Validator NumberRange::check(double lowest, bool lowestIncluded, double highest)
{
    const std::string range = bounds(lowest, lowestIncluded, highest);
    return CLI::Validator(
        [=](const std::string& text) {
            char* end = nullptr;
            const double value = std::strtod(text.c_str(), &end);
            const bool aboveLowest = lowestIncluded ? value >= lowest : value > lowest;
            // strtod leaves end at the first character it did not use, so "3x" fails the end test.
            // Empty text would pass that test and is refused separately; isfinite refuses "inf"
            // and "nan", which strtod does accept.
            const bool ok = !text.empty() && *end == '\0' && std::isfinite(value) && aboveLowest && value <= highest;
            return ok ? std::string() : "\"" + text + "\" is not a number in " + range;
        },
        "NUMBER in " + range);
}
