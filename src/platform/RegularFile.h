#pragma once

#include <cstdint>
#include <optional>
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
    // The whole of the file under fileName; nothing, with problem set to what
    // is wrong (worded as getProblem and readProblem word it), when it does not read.
    static std::optional<std::string> readWhole(const char* fileName, std::string& problem);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    Status getStatus() const { return m_status; }
    bool isOpen() const { return m_status == Status::kOpen; }
    // Why the file is not open: the system's reason when nothing could be
    // opened, what stands under the name ("a directory") when it is no regular file.
    const std::string& getReason() const { return m_reason; }
    // Whether nothing at all stands under the name (a file that may not be read does).
    bool isAbsent() const { return m_absent; }
    // What is wrong when the file is not open, in the one wording every reader
    // uses after the file's name: "cannot be opened (No such file or directory)",
    // "is a directory, not a regular file".
    std::string getProblem() const;
    // What is wrong when a read fails with the system's reason: "cannot be read (Input/output error)".
    static std::string readProblem(const std::string& reason);
    // The open file's size in bytes, as it was when opened.
    std::uintmax_t getSize() const { return m_size; }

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
    bool m_absent = false;
    std::uintmax_t m_size = 0;
    std::string m_reason;
};
