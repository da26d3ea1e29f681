#pragma once

#include <string>

// The files the course command writes: looked at before the work that fills
// them starts, and written whole or not at all. Each problem is a
// CourseProblem "FILE: what is wrong".
namespace OutputFile {

// Throws when nothing can be written under the name: a directory, a named
// pipe or a device stands there, its folder is missing or closed to us.
void checkWritable(const std::string& file);

// Replaces file by bytes; on failure the old file stays as it was.
void write(const std::string& file, const std::string& bytes);

// The problem of a file that could not be written, for the system's reason.
std::string cannotBeWritten(const std::string& file, const std::string& reason);

} // namespace OutputFile
