// Feeds arbitrary course folders to a round's check of its folders (app
// Round): the input, cut at its first two NUL bytes, is the folder's
// "scene.txt", "input.txt" and "course.txt" (the last left out when the
// input has fewer parts). Besides the sanitizers' checks: a refusal is one
// line that names a file of the folder; an accepted course's par lies in the
// card's range. The folder is in memory where the system has one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/round/Round.h"
#include "play/CourseCard.h"
#include "play/CourseFolder.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFiles[] = {CourseFolder::kSceneFile, CourseFolder::kSettingsFile, CourseFolder::kCardFile};
constexpr char kPartEnd = '\0';

void writeParts(const fs::path& folder, const std::string& input)
{
    std::size_t start = 0;
    for (const char* file : kFiles) {
        const fs::path path = folder / file;
        if (start > input.size()) {
            fs::remove(path);
            continue;
        }
        const std::size_t end = std::min(input.find(kPartEnd, start), input.size());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << input.substr(start, end - start);
        start = end + 1;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    writeParts(folder.path(), std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const std::optional<Round> round = Round::prepare({folder.path()}, fs::path(), error);
    if (!round) {
        if (error.rfind(folder.path().string() + "/", 0) != 0 || error.find('\n') != std::string::npos) {
            __builtin_trap();
        }
        return 0;
    }
    const Scorecard card = round->scorecard();
    for (const Scorecard::Entry& entry : card.getEntries()) {
        if (entry.par && (*entry.par < CourseCard::kLowestPar || *entry.par > CourseCard::kHighestPar)) {
            __builtin_trap();
        }
    }
    return 0;
}
