#include "record/BestRounds.h"

#include <iostream>
#include <limits>

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/RegularFile.h"

namespace {
constexpr const char* kCourses = "courses";
constexpr const char* kRounds = "rounds";
constexpr const char* kLockSuffix = ".lock";
constexpr int kIndent = 2;

// A count of strokes as a best can hold it: a whole number from 0 (a ball
// that starts in the cup) up to the largest int.
bool isStrokeCount(const nlohmann::json& value)
{
    return value.is_number_integer() && value.get<double>() >= 0 &&
           value.get<double>() <= std::numeric_limits<int>::max();
}

// The file's bests; anything else in it (another type, a count out of range) is left out.
nlohmann::json readBest(const std::filesystem::path& file)
{
    // A file that does not read holds no bests, as a missing one does.
    std::string problem;
    const std::optional<std::string> text = RegularFile::readWhole(file.c_str(), problem);
    const nlohmann::json read = nlohmann::json::parse(text.value_or(""), nullptr, false);
    nlohmann::json best = nlohmann::json::object();
    for (const char* kind : {kCourses, kRounds}) {
        best[kind] = nlohmann::json::object();
        if (!read.is_object() || !read.contains(kind) || !read[kind].is_object()) {
            continue;
        }
        for (const auto& [key, strokes] : read[kind].items()) {
            if (isStrokeCount(strokes)) {
                best[kind][key] = strokes.get<int>();
            }
        }
    }
    return best;
}

// Keeps in into the fewer of its own and other's strokes, key by key.
void mergeFewest(nlohmann::json& into, const nlohmann::json& other)
{
    for (const char* kind : {kCourses, kRounds}) {
        for (const auto& [key, strokes] : other[kind].items()) {
            const auto kept = into[kind].find(key);
            if (kept == into[kind].end() || strokes.get<int>() < kept->get<int>()) {
                into[kind][key] = strokes;
            }
        }
    }
}
} // namespace

BestRounds::BestRounds(std::filesystem::path file) : m_file(std::move(file)), m_best(readBest(m_file)) {}

std::optional<int> BestRounds::best(const char* kind, const std::string& key) const
{
    const nlohmann::json& kept = m_best[kind];
    const auto found = kept.find(key);
    if (found == kept.end()) {
        return std::nullopt;
    }
    return found->get<int>();
}

// Another game on the same data folder may have kept bests since this one
// read the file: under the lock the file is read again and merged, so the
// file written holds every game's.
void BestRounds::offer(const char* kind, const std::string& key, int strokes)
{
    const std::optional<int> kept = best(kind, key);
    if (kept && *kept <= strokes) {
        return;
    }
    m_best[kind][key] = strokes;
    const FileLock lock(m_file.string() + kLockSuffix);
    mergeFewest(m_best, readBest(m_file));
    std::string reason;
    if (!lock.isHeld()) {
        reason = lock.getReason();
    } else if (AtomicFile::writeWhole(m_file.string(), m_best.dump(kIndent) + "\n", reason)) {
        return;
    }
    std::cerr << m_file.string() << ": cannot be written (" << reason << ")" << std::endl;
}

std::optional<int> BestRounds::course(const std::string& hash) const
{
    return best(kCourses, hash);
}

std::optional<int> BestRounds::round(const std::string& key) const
{
    return best(kRounds, key);
}

void BestRounds::offerCourse(const std::string& hash, int strokes)
{
    offer(kCourses, hash, strokes);
}

void BestRounds::offerRound(const std::string& key, int strokes)
{
    offer(kRounds, key, strokes);
}
