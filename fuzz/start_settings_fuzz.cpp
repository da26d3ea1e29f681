// Feeds arbitrary text to the start settings reader ("input.txt"). Besides
// the sanitizers' checks: a refusal names the file, a line and the problem;
// every number accepted is finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "play/StartSettings.h"

namespace {

constexpr const char* kName = "input.txt";

bool isFinite(const Triple& t)
{
    return std::isfinite(t.getX()) && std::isfinite(t.getY()) && std::isfinite(t.getZ());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    FileError error;
    const std::optional<StartSettings> settings = StartSettings::parse(input, kName, error);
    if (!settings) {
        if (error.fileName != kName || error.line < 1 || error.message.empty()) {
            __builtin_trap();
        }
        return 0;
    }
    if (!isFinite(settings->getCenter()) || !std::isfinite(settings->getRadius()) ||
        !isFinite(settings->getVelocity())) {
        __builtin_trap();
    }
    return 0;
}
