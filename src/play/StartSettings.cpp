/*
 * Reads six labelled records word by word and keeps the ball's centre, radius and velocity. The
 * table kRecords drives the loop: each record is one label, which may be any word, followed by its
 * count of numbers. The numbers go into one flat list, from which the result is picked by position
 * once every record has passed. The first problem stops the reading.
 */
#include "play/StartSettings.h"

#include <array>
#include <vector>

#include "text/NumberReader.h"
#include "text/WordReader.h"

namespace {

struct Record {
    const char* meaning;
    int numbers;
};

// Stands in the order of the file; a change of order or count here shifts the positions that parse
// picks from values.
constexpr std::array<Record, 6> kRecords = {{
    {"start centre", 3},
    {"radius", 1},
    {"start velocity", 3},
    {"first corner", 3},
    {"second corner", 3},
    {"third corner", 3},
}};

} // namespace

std::optional<StartSettings> StartSettings::parse(std::istream& in, const std::string& fileName, FileError& error)
{
    WordReader words(in);
    NumberReader numbers;
    std::vector<float> values;
    for (std::size_t record = 0; record < kRecords.size(); ++record) {
        const Record& expected = kRecords[record];
        const std::string name = "record " + std::to_string(record + 1) + " (" + expected.meaning + ")";
        const auto fail = [&](const std::string& problem) {
            error = {fileName, words.getLine(), problem};
            return std::nullopt;
        };
        const auto end = [&](const std::string& problem) {
            // Words also run out when the stream fails, so that is told apart from a file that is
            // too short.
            if (words.getReadFailure()) {
                error = FileError::unreadable(fileName, words.getLine(), *words.getReadFailure());
                return std::nullopt;
            }
            return fail(problem + ": the file ends here");
        };
        if (!words.next()) {
            return end(name + " is missing");
        }
        const std::string label = words.getWord();
        for (int i = 0; i < expected.numbers; ++i) {
            float value = 0.0f;
            if (!words.next()) {
                return end(name + " \"" + label + "\" needs " + std::to_string(expected.numbers) + " numbers");
            }
            if (!numbers.read(words.getWord(), value)) {
                return fail(name + ": \"" + words.getWord() + "\" is not a number");
            }
            values.push_back(value);
        }
    }
    // The counts 3, 1 and 3 put the centre at 0 to 2, the radius at 3 and the velocity at 4 to 6.
    // The corners, at 7 to 15, are checked but not kept.
    StartSettings settings;
    settings.m_center = Triple(values[0], values[1], values[2]);
    settings.m_radius = static_cast<double>(values[3]);
    settings.m_velocity = Triple(values[4], values[5], values[6]);
    return settings;
}

std::optional<StartSettings> StartSettings::parse(std::istream& in, const std::string& fileName, std::string& error)
{
    FileError problem;
    // The FileError argument selects the other overload, which does the reading.
    std::optional<StartSettings> settings = parse(in, fileName, problem);
    if (!settings) {
        error = problem.describe();
    }
    return settings;
}
