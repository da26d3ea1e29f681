#pragma once

#include <optional>
#include <string>

// Whether a file can be written under a name, asked before the work whose
// result it is to hold starts, so that a bad name costs nothing but a line.
class OutputPath {
public:
    // What stands in the way of writing path ("is a directory", "is a named
    // pipe, not a regular file", "its folder does not exist", "cannot be
    // written (Permission denied)"), or nothing when it can be written.
    static std::optional<std::string> problem(const std::string& path);
};
