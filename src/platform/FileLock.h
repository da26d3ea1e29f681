#pragma once

#include <string>

// An exclusive lock that programs writing one file take before they read,
// merge and replace it: held on a lock file of its own (made when missing,
// never removed, as removing it would let two holders in) from construction
// to destruction. Waits while another program holds it.
class FileLock {
public:
    explicit FileLock(const std::string& lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isHeld() const { return m_descriptor >= 0; }
    // Why the lock is not held: the system's reason.
    const std::string& getReason() const { return m_reason; }

private:
    int m_descriptor = -1;
    std::string m_reason;
};
