#pragma once

#include <string>

// A problem found in a file that the game or its tools read: the file, the line
// and what is wrong, told the same way whichever reader found it.
struct FileError {
    // The line of a problem with the file as a whole, such as one that cannot be read.
    static constexpr int kNoLine = 0;

    std::string fileName;
    int line = kNoLine;
    std::string message;

    // A failed read of the file, with the system's reason.
    static FileError unreadable(std::string fileName, int line, const std::string& reason);

    // One line for the console: "scene.txt:7: vertex index 9 is outside ...",
    // "scene.txt: is a directory, not a regular file" for the file as a whole,
    // and "line 7: ..." for text that came from no named file.
    std::string describe() const;
};
