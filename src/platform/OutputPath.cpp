#include "platform/OutputPath.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string cannotBeWritten()
{
    return std::string("cannot be written (") + std::strerror(errno) + ")";
}

// What stands under a name that is no regular file; nothing for a regular file.
std::optional<std::string> kindProblem(mode_t mode)
{
    if (S_ISREG(mode)) {
        return std::nullopt;
    }
    if (S_ISDIR(mode)) {
        return "is a directory";
    }
    if (S_ISFIFO(mode)) {
        return "is a named pipe, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a regular file";
    }
    return "is a device, not a regular file";
}

} // namespace

std::optional<std::string> OutputPath::problem(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        if (const std::optional<std::string> kind = kindProblem(status.st_mode)) {
            return kind;
        }
        if (access(path.c_str(), W_OK) != 0) {
            return cannotBeWritten();
        }
    } else if (errno != ENOENT && errno != ENOTDIR) {
        return cannotBeWritten();
    }
    // The file is written beside its name and renamed into place: its folder must take new files.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    if (stat(folder.c_str(), &status) != 0) {
        return errno == ENOENT ? std::optional<std::string>("its folder does not exist") : cannotBeWritten();
    }
    if (!S_ISDIR(status.st_mode)) {
        return "its folder is not a directory";
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return cannotBeWritten();
    }
    return std::nullopt;
}
