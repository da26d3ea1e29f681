#pragma once

#include <cstdint>
#include <filesystem>

// What a file looks like from outside: whether it is there, when it was last
// changed and how long it is. Two stamps that differ mean the file changed;
// the time alone can miss a rewrite within the file system's clock step.
struct FileStamp {
    bool exists = false;
    // Nanoseconds since the epoch of the file system's clock.
    std::int64_t modifiedNanoseconds = 0;
    std::uintmax_t size = 0;

    // The stamp of the file under path now; a missing file has the empty stamp.
    static FileStamp of(const std::filesystem::path& path);

    bool operator==(const FileStamp& other) const
    {
        return exists == other.exists && modifiedNanoseconds == other.modifiedNanoseconds && size == other.size;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};
