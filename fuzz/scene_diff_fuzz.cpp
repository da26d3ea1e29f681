// Feeds arbitrary text to both course readers: the fast SceneReader must accept
// exactly what the stream-based SceneParser accepts, with the same faces bit for
// bit, and refuse the rest with the same message on the same line.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "course/Polygon.h"
#include "course/PolygonArena.h"
#include "course/SceneParser.h"
#include "course/SceneReader.h"

namespace {

// For an array argument Value is the whole array, so sizeof covers every element. Comparing bits
// tells 0.0f from -0.0f, which == would call equal, and accepts two identical NaNs, which == would
// reject.
template <typename Value>
bool sameBits(const Value& a, const Value& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameBits(const Triple& a, const Triple& b)
{
    // Copying the coordinates out keeps anything else a Triple may hold, such as padding, from
    // deciding the result.
    const float first[] = {a.getX(), a.getY(), a.getZ()};
    const float second[] = {b.getX(), b.getY(), b.getZ()};
    return sameBits(first, second);
}

bool sameFace(const Polygon& a, const Polygon& b)
{
    for (std::size_t i = 0; i < a.getVertices().size(); ++i) {
        if (!sameBits(a.getVertices()[i], b.getVertices()[i])) {
            return false;
        }
    }
    const Color colorA = a.getColor();
    const Color colorB = b.getColor();
    const double componentsA[] = {colorA.getRed(), colorA.getGreen(), colorA.getBlue()};
    const double componentsB[] = {colorB.getRed(), colorB.getGreen(), colorB.getBlue()};
    return a.getVertices().size() == b.getVertices().size() && sameBits(componentsA, componentsB) &&
           sameBits(a.getNormal(), b.getNormal()) && sameBits(a.getCentroid(), b.getCentroid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream parserInput(text);
    SceneParser parser(parserInput, "scene.txt");
    std::vector<std::unique_ptr<Polygon>> expected;
    const bool parsed = parser.parse(expected);

    // A second stream over the same text, because the parser has already moved the first one
    // forward.
    std::istringstream readerInput(text);
    SceneReader reader(readerInput, "scene.txt");
    PolygonArena faces;
    const bool read = reader.read(faces);

    // The errors are compared only when both readers refused: differing verdicts have trapped by
    // then. The face counts must agree after a refusal too, so the faces left in both outputs
    // count as part of the result.
    if (parsed != read || (!parsed && reader.getError().describe() != parser.getError().describe()) ||
        faces.size() != expected.size()) {
        __builtin_trap();
    }
    // Also runs after a shared refusal; the count check above keeps expected[i] in range.
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!sameFace(faces[i], *expected[i])) {
            __builtin_trap();
        }
    }
    return 0;
}
