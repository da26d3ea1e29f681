// Feeds arbitrary content to the best scores' file ("best.json") and offers a
// best to it. Besides the sanitizers' checks: every best read is a count of
// strokes, and the file written holds the best offered and reads back whole.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "record/BestRounds.h"
#include "ScratchFolder.h"

namespace {

// A course the fuzzed file may name too: the input's first byte is the best offered for it.
constexpr const char* kCourse = "classic";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const std::filesystem::path file = folder.path() / BestRounds::kFileName;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(reinterpret_cast<const char*>(data), size);
    BestRounds best(file);
    const std::optional<int> kept = best.course(kCourse);
    if (kept && *kept < 0) {
        __builtin_trap();
    }
    const int offered = size > 0 ? data[0] : 0;
    best.offerCourse(kCourse, offered);
    const BestRounds written(file);
    if (written.course(kCourse) != (kept && *kept <= offered ? *kept : offered)) {
        __builtin_trap();
    }
    return 0;
}
