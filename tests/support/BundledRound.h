#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The bundled round: the course folders that "round.txt" in the courses folder
// names, one a line, in its order; empty lines and lines beginning with "#"
// are skipped. Tests of every bundled course take their list from here, so a
// course added to the round is tested as soon as it is listed.
struct BundledRound {
    static constexpr const char* kFileName = "round.txt";

    // Throws std::runtime_error when the list cannot be read or names no course.
    static std::vector<std::string> courses(const std::filesystem::path& coursesFolder);
};
