#pragma once

#include <filesystem>
#include <vector>

#include "platform/FileStamp.h"

// Notices that files changed by comparing their stamps from one poll to the
// next. A change is reported once the files have stood still for a whole poll,
// so a file that is still being written is not read half-way; a writer that
// replaces the file whole (a new file renamed over it) is never seen half-way.
class FileWatcher {
public:
    // The files as they are now count as seen: only later changes are reported.
    explicit FileWatcher(std::vector<std::filesystem::path> paths);

    // Takes the files' stamps; true once after a change, at the first poll that
    // finds them as the poll before found them.
    bool poll();

    // The poll period every watcher here is driven at, in milliseconds: a change
    // is reported within two periods.
    static constexpr int kPollMilliseconds = 250;

private:
    std::vector<FileStamp> stamps() const;

    std::vector<std::filesystem::path> m_paths;
    // The stamps of the last poll, and those last reported (or found at the start).
    std::vector<FileStamp> m_seen;
    std::vector<FileStamp> m_reported;
};
