#include "record/BestRounds.h"

#include <iostream>

#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"

namespace {
constexpr const char* kCourses = "courses";
constexpr const char* kRounds = "rounds";
constexpr int kIndent = 2;

nlohmann::json readBest(const std::filesystem::path& file)
{
    // A file that does not read holds no bests, as a missing one does.
    std::string problem;
    const std::optional<std::string> text = RegularFile::readWhole(file.c_str(), problem);
    nlohmann::json best = nlohmann::json::parse(text.value_or(""), nullptr, false);
    if (!best.is_object()) {
        best = nlohmann::json::object();
    }
    for (const char* kind : {kCourses, kRounds}) {
        if (!best.contains(kind) || !best[kind].is_object()) {
            best[kind] = nlohmann::json::object();
        }
    }
    return best;
}
} // namespace

BestRounds::BestRounds(std::filesystem::path file) : m_file(std::move(file)), m_best(readBest(m_file)) {}

std::optional<int> BestRounds::best(const char* kind, const std::string& key) const
{
    const nlohmann::json& kept = m_best[kind];
    const auto found = kept.find(key);
    if (found == kept.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    return found->get<int>();
}

void BestRounds::offer(const char* kind, const std::string& key, int strokes)
{
    const std::optional<int> kept = best(kind, key);
    if (kept && *kept <= strokes) {
        return;
    }
    m_best[kind][key] = strokes;
    std::string reason;
    if (!AtomicFile::writeWhole(m_file.string(), m_best.dump(kIndent) + "\n", reason)) {
        std::cerr << m_file.string() << ": cannot be written (" << reason << ")" << std::endl;
    }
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
