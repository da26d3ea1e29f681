#pragma once

#include <filesystem>

// What can stand under a file's name and still not be read like a file. Tests
// run as root too, where taking away the permission to read stops nothing, so
// a read error comes from a file that fails every read instead.
enum class Unreadable {
    kDirectory,
    // A named pipe without a writer: opening it to read waits for one, unless it does not wait.
    kNamedPipe,
    // A link to the memory of the process that reads it: a regular file whose
    // first byte cannot be read ("Input/output error").
    kReadError,
};

// Puts one at path, which must not exist yet, and returns path.
std::filesystem::path makeUnreadable(const std::filesystem::path& path, Unreadable kind);

// "Directory", "NamedPipe" or "ReadError", for naming test cases.
const char* nameOf(Unreadable kind);
