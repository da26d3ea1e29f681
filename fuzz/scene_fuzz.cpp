// Feeds arbitrary text to the course parser. Besides the sanitizers' checks,
// every face it accepts must have a unit normal and a finite bounding sphere:
// the motion step divides by and compares with them every frame.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "course/Polygon.h"
#include "course/SceneParser.h"

namespace {

constexpr float kUnitTolerance = 1e-3f;

bool isUsable(Polygon& face)
{
    const Triple normal = face.getNormal();
    return std::fabs(normal.length() - 1.0f) < kUnitTolerance && std::isfinite(face.getBoundingSphere()->getRadius());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    SceneParser parser(input, "scene.txt");
    std::vector<std::unique_ptr<Polygon>> faces;
    const bool ok = parser.parse(faces);
    if (!ok && (parser.getError().line < 1 || parser.getError().message.empty())) {
        __builtin_trap();
    }
    for (const std::unique_ptr<Polygon>& face : faces) {
        if (!isUsable(*face)) {
            __builtin_trap();
        }
    }
    return 0;
}
