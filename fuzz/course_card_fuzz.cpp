// Feeds arbitrary text to the course card reader. Besides the sanitizers'
// checks: a refusal is one line naming the file; an accepted card's par lies
// in its range and its cup and tee are finite points above the fall height.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "play/CourseCard.h"

namespace {

constexpr const char* kName = "course.txt";

bool isAboveTheFall(const Triple& point)
{
    return std::isfinite(point.getX()) && std::isfinite(point.getZ()) &&
           static_cast<double>(point.getY()) > CourseRules::kFallHeight && std::isfinite(point.getY());
}

bool isSound(const CourseCard& card)
{
    const std::optional<int> par = card.getPar();
    return (!par || (*par >= CourseCard::kLowestPar && *par <= CourseCard::kHighestPar)) &&
           isAboveTheFall(card.getRules().getHoleCenter()) && isAboveTheFall(card.getRules().getResetPosition());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const std::optional<CourseCard> card = CourseCard::parse(input, kName, error);
    if (!card) {
        if (error.rfind(std::string(kName) + ":", 0) != 0 || error.find('\n') != std::string::npos) {
            __builtin_trap();
        }
        return 0;
    }
    if (!isSound(*card)) {
        __builtin_trap();
    }
    return 0;
}
