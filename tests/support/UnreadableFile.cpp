/*
 * Puts a directory, a pipe or a symbolic link where a test's reader expects an ordinary file, and
 * gives each kind a name for test cases.
 */
#include "support/UnreadableFile.h"

#include <stdexcept>
#include <string>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

constexpr mode_t kPipeMode = 0600;
// The link is resolved by the process that opens it; reading from offset 0 asks for address 0,
// which is normally not mapped.
const char* const kFailingFile = "/proc/self/mem";

} // namespace

fs::path makeUnreadable(const fs::path& path, Unreadable kind)
{
    switch (kind) {
    case Unreadable::kDirectory:
        // A directory already there is no error here, whereas mkfifo and create_symlink fail on a
        // taken path.
        fs::create_directory(path);
        break;
    case Unreadable::kNamedPipe:
        if (mkfifo(path.c_str(), kPipeMode) != 0) {
            throw std::runtime_error("cannot make a named pipe at " + path.string());
        }
        break;
    case Unreadable::kReadError:
        fs::create_symlink(kFailingFile, path);
        break;
    }
    return path;
}

const char* nameOf(Unreadable kind)
{
    switch (kind) {
    case Unreadable::kDirectory:
        return "Directory";
    case Unreadable::kNamedPipe:
        return "NamedPipe";
    case Unreadable::kReadError:
        return "ReadError";
    }
    return "";
}
