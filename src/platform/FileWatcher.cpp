/*
 * Compares fresh stamps with the last poll's and with those last reported.
 */
#include "platform/FileWatcher.h"

#include <utility>

FileWatcher::FileWatcher(std::vector<std::filesystem::path> paths)
    : m_paths(std::move(paths)), m_seen(stamps()), m_reported(m_seen)
{
}

bool FileWatcher::poll()
{
    std::vector<FileStamp> now = stamps();
    const bool still = now == m_seen;
    m_seen = std::move(now);
    // Stamps A, B, B report at the second B; A, B, A, A report nothing, as the files are back at
    // what was reported.
    if (!still || m_seen == m_reported) {
        return false;
    }
    m_reported = m_seen;
    return true;
}

std::vector<FileStamp> FileWatcher::stamps() const
{
    std::vector<FileStamp> result;
    result.reserve(m_paths.size());
    for (const std::filesystem::path& path : m_paths) {
        result.push_back(FileStamp::of(path));
    }
    return result;
}
