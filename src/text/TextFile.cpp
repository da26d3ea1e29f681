/*
 * Reads a whole file into a string, turning a failure to open or to read into an error without a
 * line number.
 */
#include "text/TextFile.h"

TextFile::TextFile(const char* fileName) : m_fileName(fileName), m_file(fileName) {}

bool TextFile::read(std::string& text, FileError& error)
{
    std::string reason;
    if (!m_file.isOpen()) {
        error = {m_fileName, FileError::kNoLine, m_file.getProblem()};
    } else if (!m_file.readAll(text, reason)) {
        error = FileError::unreadable(m_fileName, FileError::kNoLine, reason);
    } else {
        return true;
    }
    return false;
}
