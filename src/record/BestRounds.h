#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

// The fewest strokes that holed each course, and that finished each round of
// courses, kept in one JSON file of the data folder. Courses are known by their
// hash, so a course that changes starts afresh; a round by its courses' hashes
// in order. A file that does not read as such is started afresh, and an entry
// that is no count of strokes (0 up to the largest int) is left out. Games
// playing at once on one data folder each keep their bests: a best offered is
// merged into the file as it is then, under a lock ("best.json.lock" beside it).
class BestRounds {
public:
    explicit BestRounds(std::filesystem::path file);

    std::optional<int> course(const std::string& hash) const;
    std::optional<int> round(const std::string& key) const;
    // Keeps strokes when they beat the best (or there is none) and writes the file.
    void offerCourse(const std::string& hash, int strokes);
    void offerRound(const std::string& key, int strokes);

    static constexpr const char* kFileName = "best.json";

private:
    std::optional<int> best(const char* kind, const std::string& key) const;
    void offer(const char* kind, const std::string& key, int strokes);

    std::filesystem::path m_file;
    nlohmann::json m_best;
};
