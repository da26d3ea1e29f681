#pragma once

#include <optional>
#include <string>

// A file a program is about to write, checked before the work that leads to
// it: a problem found only at the end would lose the work, and a named pipe
// without a reader would block the write for ever.
class OutputPath {
public:
    // Why path cannot be written as a regular file ("is a directory", "is a
    // named pipe, not a regular file", "its folder does not exist", "cannot be
    // written (Permission denied)"), or nothing when it can.
    static std::optional<std::string> problem(const std::string& path);
};
