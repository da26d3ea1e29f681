/*
 * Turns one stat call into a comparable stamp.
 */
#include "platform/FileStamp.h"

#include <sys/stat.h>

FileStamp FileStamp::of(const std::filesystem::path& path)
{
    struct stat status {};
    // Any failure of stat gives the empty stamp, not just a missing file.
    if (::stat(path.c_str(), &status) != 0) {
        return FileStamp();
    }
    constexpr std::int64_t kNanosecondsPerSecond = 1000000000;
    FileStamp stamp;
    stamp.exists = true;
    // 2 s and 5 ns give 2000000005.
    stamp.modifiedNanoseconds =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * kNanosecondsPerSecond + status.st_mtim.tv_nsec;
    stamp.size = static_cast<std::uintmax_t>(status.st_size);
    return stamp;
}
