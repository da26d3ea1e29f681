/*
 * Opens the lock file, waits for an exclusive flock on it and keeps the descriptor for the
 * object's life.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileMode.h"

FileLock::FileLock(const std::string& lockFile)
{
    const int descriptor = open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, FileMode::kNewFile);
    if (descriptor < 0) {
        m_reason = std::strerror(errno);
        return;
    }
    int locked = flock(descriptor, LOCK_EX);
    // A signal can interrupt the wait; asking again resumes it.
    while (locked != 0 && errno == EINTR) {
        locked = flock(descriptor, LOCK_EX);
    }
    if (locked != 0) {
        m_reason = std::strerror(errno);
        close(descriptor);
        return;
    }
    // Stored only once locked, so isHeld is never true for a file that is merely open.
    m_descriptor = descriptor;
}

FileLock::~FileLock()
{
    // Closing the descriptor releases the lock.
    if (m_descriptor >= 0) {
        close(m_descriptor);
    }
}
