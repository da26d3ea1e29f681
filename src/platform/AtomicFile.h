#pragma once

#include <cstddef>
#include <string>

// A file written whole or not at all. The bytes go to a temporary file beside
// the target, which replaces the target (by a rename) only once every byte was
// written and is on the disk. When anything fails (a full disk, a write
// error, a rename refused) the old file stays as it was and the temporary one
// is removed; so does an object dropped without commit.
class AtomicFile {
public:
    explicit AtomicFile(std::string target);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Whether the temporary file could be made.
    bool isOpen() const { return m_descriptor >= 0; }
    // For a writer that needs a file of its own to write into (and seek in);
    // it must not close it.
    int getDescriptor() const { return m_descriptor; }

    // Appends bytes; false, with the reason kept, once anything failed.
    bool write(const void* bytes, std::size_t size);
    // Puts the written file in the target's place; false when it could not.
    bool commit();
    // Gives up: the temporary file goes, the target stays as it was.
    void abandon();

    // The system's reason for the first failure ("No space left on device").
    const std::string& getReason() const { return m_reason; }

    // Writes bytes as the whole of file; false with the reason when it could not.
    static bool writeWhole(const std::string& file, const std::string& bytes, std::string& reason);

private:
    bool fail();
    void removeTemporary();

    std::string m_target;
    std::string m_temporary;
    int m_descriptor = -1;
    std::string m_reason;
};
