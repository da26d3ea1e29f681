#include "text/TextFile.h"

TextFile::TextFile(const char* fileName) : m_fileName(fileName), m_file(fileName) {}

bool TextFile::read(std::string& text, FileError& error)
{
    std::string reason;
    if (isMissing()) {
        error = {m_fileName, FileError::kNoLine, "cannot be opened (" + m_file.getReason() + ")"};
    } else if (!m_file.isOpen()) {
        error = {m_fileName, FileError::kNoLine, "is " + m_file.getReason() + ", not a regular file"};
    } else if (!m_file.readAll(text, reason)) {
        error = FileError::unreadable(m_fileName, FileError::kNoLine, reason);
    } else {
        return true;
    }
    return false;
}
