/*
 * Builds the error for a failed read and words any error as one line.
 */
#include "text/FileError.h"

#include <utility>

#include "platform/RegularFile.h"

FileError FileError::unreadable(std::string fileName, int line, const std::string& reason)
{
    return {std::move(fileName), line, RegularFile::readProblem(reason)};
}

std::string FileError::describe() const
{
    // Tested before the line, so unnamed text is always described by its line number.
    if (fileName.empty()) {
        return "line " + std::to_string(line) + ": " + message;
    }
    if (line == kNoLine) {
        return fileName + ": " + message;
    }
    return fileName + ":" + std::to_string(line) + ": " + message;
}
