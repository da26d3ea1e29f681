/*
 * Chains the files named in kHashedFiles through one running hash and writes the result as text of
 * fixed length.
 */
#include "record/CourseHash.h"

#include <iomanip>
#include <sstream>

#include "platform/RegularFile.h"
#include "play/CourseFolder.h"

namespace {
constexpr const char* kPrefix = "fnv1a64:";
constexpr int kHexDigits = 16;
constexpr const char* kHashedFiles[] = {CourseFolder::kSceneFile, CourseFolder::kCardFile};

// A file that cannot be read adds nothing: the hash then differs from a readable one's.
std::string contents(const std::filesystem::path& file)
{
    std::string problem;
    return RegularFile::readWhole(file.c_str(), problem).value_or("");
}
} // namespace

std::uint64_t CourseHash::fnv1a(const std::string& bytes, std::uint64_t hash)
{
    for (const char byte : bytes) {
        // Without the cast, a byte of 0x80 or more in a signed char would be sign-extended and
        // change the upper bits too.
        hash ^= static_cast<unsigned char>(byte);
        hash *= kPrime;
    }
    return hash;
}

std::string CourseHash::describe(std::uint64_t hash)
{
    std::ostringstream text;
    text << kPrefix << std::hex << std::setw(kHexDigits) << std::setfill('0') << hash;
    return text.str();
}

std::string CourseHash::ofFolder(const std::filesystem::path& folder)
{
    std::uint64_t hash = kOffsetBasis;
    for (const char* name : kHashedFiles) {
        // Passing the hash on gives the value of both files' bytes run together, so their order
        // matters.
        hash = fnv1a(contents(folder / name), hash);
    }
    return describe(hash);
}
