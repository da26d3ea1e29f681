// Feeds arbitrary text to the course layout reader ("course.layout"). Besides
// the sanitizers' checks: a refusal names a line and the problem; every piece
// read names the line it came from.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "layout/LayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    LayoutReader reader(input, "course.layout");
    std::vector<LayoutPiece> pieces;
    const bool ok = reader.read(pieces);
    if (!ok && (reader.getError().line < 1 || reader.getError().message.empty())) {
        __builtin_trap();
    }
    for (const LayoutPiece& piece : pieces) {
        if (piece.line < 1) {
            __builtin_trap();
        }
    }
    return 0;
}
