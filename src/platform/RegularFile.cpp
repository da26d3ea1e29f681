/*
 * Opens a file for reading, checks its kind on the open descriptor and reads it to its end. The
 * constructor settles status, reason and size, and only a regular file leaves the object holding a
 * descriptor. readWhole runs these steps in one call and turns a failure to open or to read into a
 * message.
 */
#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kReadChunk = 65536;

// What stands under a name that is not a regular file, for messages.
const char* kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a named pipe";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a device";
}

} // namespace

RegularFile::RegularFile(const char* fileName)
{
    // Without O_NONBLOCK, opening a named pipe that has no writer would wait for one.
    const int descriptor = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // ENOTDIR counts as absent too: when a.txt is a plain file, nothing can stand under
        // "a.txt/b".
        m_absent = errno == ENOENT || errno == ENOTDIR;
        m_reason = std::strerror(errno);
        return;
    }
    struct stat status {};
    // Asks the descriptor, not the name, so the file checked is the one read even if the name is
    // replaced meanwhile.
    if (fstat(descriptor, &status) != 0) {
        m_reason = std::strerror(errno);
        close(descriptor);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        m_status = Status::kNotRegular;
        m_reason = kindOf(status.st_mode);
        close(descriptor);
        return;
    }
    m_descriptor = descriptor;
    m_size = static_cast<std::uintmax_t>(status.st_size);
    m_status = Status::kOpen;
}

std::optional<std::string> RegularFile::readWhole(const char* fileName, std::string& problem)
{
    RegularFile file(fileName);
    if (!file.isOpen()) {
        problem = file.getProblem();
        return std::nullopt;
    }
    std::string text;
    std::string reason;
    if (!file.readAll(text, reason)) {
        problem = readProblem(reason);
        return std::nullopt;
    }
    return text;
}

std::string RegularFile::getProblem() const
{
    if (m_status == Status::kNotRegular) {
        return "is " + m_reason + ", not a regular file";
    }
    return "cannot be opened (" + m_reason + ")";
}

std::string RegularFile::readProblem(const std::string& reason)
{
    return "cannot be read (" + reason + ")";
}

RegularFile::~RegularFile()
{
    if (m_descriptor >= 0) {
        close(m_descriptor);
    }
}

// The caller must close what it gets; the destructor then finds -1 and closes nothing.
int RegularFile::releaseDescriptor()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
}

bool RegularFile::readAll(std::string& text, std::string& reason)
{
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t read = ::read(m_descriptor, chunk, sizeof chunk);
        if (read == 0) {
            return true;
        }
        if (read < 0 && errno == EINTR) {
            continue;
        }
        if (read < 0) {
            reason = std::strerror(errno);
            return false;
        }
        // Appends, so text keeps what it held before the call, and after an error also the chunks
        // already read.
        text.append(chunk, static_cast<std::size_t>(read));
    }
}
