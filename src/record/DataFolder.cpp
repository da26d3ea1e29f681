/*
 * Works out the data folder from the environment each time it is asked, and builds the names of
 * new files in it.
 */
#include "record/DataFolder.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
constexpr const char* kFolderName = "minigolf";
constexpr const char* kDefaultDataHome = ".local/share";
constexpr const char* kRecordingPattern = "round-%Y%m%d-%H%M%S.json";

// The variables count only when they hold an absolute path, as the XDG base directories say.
fs::path fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset, empty or relative value comes back as an empty path, which path() takes as not
    // given.
    return value != nullptr && fs::path(value).is_absolute() ? fs::path(value) : fs::path();
}
} // namespace

fs::path DataFolder::path()
{
    const fs::path dataHome = fromEnvironment("XDG_DATA_HOME");
    if (!dataHome.empty()) {
        return dataHome / kFolderName;
    }
    const fs::path home = fromEnvironment("HOME");
    // Without a usable HOME the same subfolders hang below the current directory.
    return (home.empty() ? fs::current_path() : home) / kDefaultDataHome / kFolderName;
}

void DataFolder::create()
{
    // The overload with an error code reports a failure there instead of throwing.
    std::error_code ignored;
    fs::create_directories(path(), ignored);
}

fs::path DataFolder::newRecordingFile()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    std::ostringstream name;
    name << std::put_time(&local, kRecordingPattern);
    return path() / name.str();
}
