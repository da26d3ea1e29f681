#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The bundled rounds: the course folders that a list in the courses folder
// names, one a line, in its order; empty lines and lines beginning with "#"
// are skipped. "round.txt" lists the bundled round (the front nine) and
// "back.txt" the back nine. Tests of every bundled course take their list
// from here, so a course added to a list is tested as soon as it is listed.
struct BundledRound {
    static constexpr const char* kFileName = "round.txt";
    static constexpr const char* kBackNineFileName = "back.txt";

    // Throws std::runtime_error when the list cannot be read or names no course.
    static std::vector<std::string> courses(const std::filesystem::path& coursesFolder,
                                            const char* listName = kFileName);
    // The bundled round's courses, then the back nine's.
    static std::vector<std::string> allCourses(const std::filesystem::path& coursesFolder);
};
