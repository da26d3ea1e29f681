#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A round's list of courses: a text file in the courses folder naming one
// course folder of it a line, in the order played; blank lines and lines
// starting with "#" are left out.
class RoundList {
public:
    // Larger than this, a file is no list of courses.
    static constexpr std::uintmax_t kMaxBytes = 64 * 1024;

    // The names in folder's list fileName, each one of courses. On a problem
    // (the file cannot be read, is too large, names a folder that is no course,
    // names none) nothing, with problem set to one line naming the file, the
    // line and what is wrong.
    static std::optional<std::vector<std::string>> read(const std::filesystem::path& folder,
                                                        const std::string& fileName,
                                                        const std::set<std::string>& courses, std::string& problem);
};
