/*
 * Writes bytes to a uniquely named temporary file and renames it over the target on commit. The
 * descriptor and the temporary name carry the state: a descriptor of -1 means there is nothing to
 * write to, and an empty name means there is nothing to remove. A failed write or fsync goes
 * through fail, which keeps the reason and then cleans up.
 */
#include "platform/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileMode.h"

namespace {

// Names already taken (a crashed writer's leftovers) are skipped this many times.
constexpr int kNameAttempts = 100;

std::atomic<unsigned> g_temporaries{0};

// ".NAME.PID.N.tmp" in the target's folder: the rename stays on one file system.
std::string temporaryBeside(const std::string& target)
{
    // For "out/a.txt", process 42 and counter 0 this gives "out/.a.txt.42.0.tmp"; a target without
    // a folder gives a bare name.
    const std::filesystem::path path(target);
    const std::string name = "." + path.filename().string() + "." + std::to_string(getpid()) + "." +
                             std::to_string(g_temporaries++) + ".tmp";
    return (path.parent_path() / name).string();
}

} // namespace

AtomicFile::AtomicFile(std::string target) : m_target(std::move(target))
{
    for (int attempt = 0; attempt < kNameAttempts && m_descriptor < 0; ++attempt) {
        m_temporary = temporaryBeside(m_target);
        m_descriptor = open(m_temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, FileMode::kNewFile);
        // Only a taken name is worth another try; a missing folder would refuse the next name too.
        if (m_descriptor < 0 && errno != EEXIST) {
            break;
        }
    }
    if (m_descriptor < 0) {
        m_reason = std::strerror(errno);
        // The last name tried may be another writer's file, so it is forgotten lest the destructor
        // unlink it.
        m_temporary.clear();
    }
}

AtomicFile::~AtomicFile()
{
    abandon();
}

bool AtomicFile::write(const void* bytes, std::size_t size)
{
    const char* next = static_cast<const char*>(bytes);
    while (size > 0 && isOpen()) {
        // May take fewer bytes than asked: 10 of 25 leaves 15 for the next turn, and an
        // interrupted call is repeated unchanged.
        const ssize_t written = ::write(m_descriptor, next, size);
        if (written < 0 && errno != EINTR) {
            return fail();
        }
        if (written > 0) {
            next += written;
            size -= static_cast<std::size_t>(written);
        }
    }
    return isOpen();
}

bool AtomicFile::commit()
{
    if (!isOpen()) {
        return false;
    }
    // A full disk may show only when the data goes out, or when the file is closed.
    if (fsync(m_descriptor) != 0) {
        return fail();
    }
    const int descriptor = m_descriptor;
    // Reset before close, so that the destructor cannot close the same number a second time.
    m_descriptor = -1;
    if (close(descriptor) != 0 || std::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        m_reason = std::strerror(errno);
        removeTemporary();
        return false;
    }
    m_temporary.clear();
    return true;
}

void AtomicFile::abandon()
{
    if (isOpen()) {
        close(m_descriptor);
        m_descriptor = -1;
    }
    removeTemporary();
}

bool AtomicFile::fail()
{
    // Comes first, as close and unlink may overwrite errno.
    m_reason = std::strerror(errno);
    abandon();
    return false;
}

void AtomicFile::removeTemporary()
{
    if (!m_temporary.empty()) {
        unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

bool AtomicFile::writeWhole(const std::string& file, const std::string& bytes, std::string& reason)
{
    AtomicFile out(file);
    const bool written = out.write(bytes.data(), bytes.size()) && out.commit();
    reason = out.getReason();
    return written;
}
