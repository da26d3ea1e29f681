#pragma once

#include <string>

// A file opened for reading only when it is a regular file. Opening never
// blocks: a named pipe, a device or a directory under the name is refused
// instead of waited on or read, so a start-up file that is one of them cannot
// stall the program.
class RegularFile {
public:
    enum class Status {
        kOpen,
        // Nothing could be opened under the name: it is missing or not permitted.
        kNotOpened,
        // Something other than a regular file stands under the name.
        kNotRegular,
    };

    explicit RegularFile(const char* fileName);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Status getStatus() const { return m_status; }
    bool isOpen() const { return m_status == Status::kOpen; }
    // Why the file is not open: the system's reason when nothing could be
    // opened, what stands under the name ("a directory") when it is no regular file.
    const std::string& getReason() const { return m_reason; }

    // The open file's descriptor, which stays the object's to close...
    int getDescriptor() const { return m_descriptor; }
    // ... unless the caller takes it over.
    int releaseDescriptor();

    // Reads from where the file stands to its end; false on a read error, with
    // the system's reason in reason.
    bool readAll(std::string& text, std::string& reason);

private:
    int m_descriptor = -1;
    Status m_status = Status::kNotOpened;
    std::string m_reason;
};
