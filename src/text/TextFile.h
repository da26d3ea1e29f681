#pragma once

#include <string>

#include "platform/RegularFile.h"
#include "text/FileError.h"

// A text file to be read whole, for a reader of words. It is opened at once,
// never blocking, and only a regular file is read (see RegularFile).
class TextFile {
public:
    explicit TextFile(const char* fileName);

    // Whether nothing could be opened under the name: callers decide what a missing file means.
    bool isMissing() const { return m_file.getStatus() == RegularFile::Status::kNotOpened; }

    // The whole text; false when the file is missing, is no regular file or
    // cannot be read, with error saying which.
    bool read(std::string& text, FileError& error);

private:
    std::string m_fileName;
    RegularFile m_file;
};
