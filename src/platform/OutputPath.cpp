#include "platform/OutputPath.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string unwritable()
{
    return std::string("cannot be written (") + std::strerror(errno) + ")";
}

// A new file needs a folder that lets it be made.
std::optional<std::string> folderProblem(const fs::path& file)
{
    const fs::path parent = file.parent_path();
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0) {
        return std::string("its folder does not exist");
    }
    if (!S_ISDIR(status.st_mode)) {
        return std::string("its folder is not a directory");
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return unwritable();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> OutputPath::problem(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT && errno != ENOTDIR) {
            return unwritable();
        }
        return folderProblem(path);
    }
    if (S_ISDIR(status.st_mode)) {
        return std::string("is a directory");
    }
    if (S_ISFIFO(status.st_mode)) {
        return std::string("is a named pipe, not a regular file");
    }
    if (!S_ISREG(status.st_mode)) {
        return std::string("is not a regular file");
    }
    if (access(path.c_str(), W_OK) != 0) {
        return unwritable();
    }
    return std::nullopt;
}
