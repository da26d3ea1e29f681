#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// What identifies a course's play: FNV-1a (64 bits) over the bytes of its
// "scene.txt" followed by those of its "course.txt" (none when there is no
// such file), written "fnv1a64:" and 16 lower-case hex digits.
class CourseHash {
public:
    static std::string ofFolder(const std::filesystem::path& folder);
    static std::uint64_t fnv1a(const std::string& bytes, std::uint64_t hash = kOffsetBasis);
    static std::string describe(std::uint64_t hash);

    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
    static constexpr std::uint64_t kPrime = 1099511628211ULL;
};
