#include "platform/NewFileName.h"

#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileMode.h"

namespace {
constexpr int kFirstCounter = 2;
// Counters tried before giving up: far more games than start in one second.
constexpr int kMaxCounter = 1000;

std::string numbered(const std::string& wanted, int counter)
{
    const std::filesystem::path path(wanted);
    const std::string name = path.stem().string() + "-" + std::to_string(counter) + path.extension().string();
    return (path.parent_path() / name).string();
}

// Whether the name was free and is now this program's; false on EEXIST and on any other refusal.
bool create(const std::string& name, bool& taken)
{
    const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FileMode::kNewFile);
    taken = descriptor < 0 && errno == EEXIST;
    if (descriptor < 0) {
        return false;
    }
    close(descriptor);
    return true;
}
} // namespace

std::string NewFileName::claim(const std::string& wanted)
{
    bool taken = false;
    if (create(wanted, taken)) {
        return wanted;
    }
    for (int counter = kFirstCounter; taken && counter <= kMaxCounter; ++counter) {
        const std::string name = numbered(wanted, counter);
        if (create(name, taken)) {
            return name;
        }
    }
    return wanted;
}
