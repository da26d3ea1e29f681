/*
 * Reads the start settings from a text stream of six records, a label followed by one or three
 * numbers. A table gives the order and size of the records, and a token reader supplies the words
 * while counting lines for the error messages. The numbers are gathered in one flat list, from
 * which the settings are then picked by position.
 */
#include "app/StartSettings.h"

#include <array>
#include <sstream>
#include <vector>

namespace {

struct Record {
    const char* meaning;
    int numbers;
};

// The order here fixes the positions in the list that parse fills, so moving or resizing a record
// shifts the indexes used at its end.
constexpr std::array<Record, 6> kRecords = {{
    {"start centre", 3},
    {"radius", 1},
    {"start velocity", 3},
    {"first corner", 3},
    {"second corner", 3},
    {"third corner", 3},
}};

// Whitespace-separated words with the line each one starts on.
class TokenReader {
public:
    explicit TokenReader(std::istream& in) : m_in(in) {}

    bool next(std::string& word)
    {
        // Whitespace is skipped by hand to count the newlines before the word. The newline after
        // it stays unread until the next call, so line() still names the word's own line.
        int c = m_in.peek();
        while (c != EOF && std::isspace(c)) {
            if (m_in.get() == '\n') {
                ++m_line;
            }
            c = m_in.peek();
        }
        return static_cast<bool>(m_in >> word);
    }

    int line() const { return m_line; }

private:
    std::istream& m_in;
    int m_line = 1;
};

// The whole word must be a number, read as the standard extraction of a float reads it.
bool toFloat(const std::string& word, float& value)
{
    std::istringstream in(word);
    in.imbue(std::locale::classic());
    // The peek rejects leftovers: "1.5x" yields 1.5 but leaves the x, so it fails.
    return in >> value && in.peek() == EOF;
}

} // namespace

std::optional<StartSettings> StartSettings::parse(std::istream& in, const std::string& fileName, std::string& error)
{
    TokenReader reader(in);
    std::vector<float> values;
    std::string word;
    for (std::size_t record = 0; record < kRecords.size(); ++record) {
        const Record& expected = kRecords[record];
        const std::string name = "record " + std::to_string(record + 1) + " (" + expected.meaning + ")";
        const auto fail = [&](const std::string& problem) {
            error = fileName + ":" + std::to_string(reader.line()) + ": " + problem;
            return std::nullopt;
        };
        if (!reader.next(word)) {
            return fail(name + " is missing: the file ends here");
        }
        // Kept for the messages, because word is overwritten by the numbers; the label's text is
        // not compared with anything.
        const std::string label = word;
        for (int i = 0; i < expected.numbers; ++i) {
            float value = 0.0f;
            if (!reader.next(word)) {
                return fail(name + " \"" + label + "\" needs " + std::to_string(expected.numbers) +
                            " numbers: the file ends here");
            }
            if (!toFloat(word, value)) {
                return fail(name + ": \"" + word + "\" is not a number");
            }
            values.push_back(value);
        }
    }
    StartSettings settings;
    // Positions follow the table: 0 to 2 are the centre, 3 the radius and 4 to 6 the velocity.
    settings.m_center = Triple(values[0], values[1], values[2]);
    settings.m_radius = static_cast<double>(values[3]);
    settings.m_velocity = Triple(values[4], values[5], values[6]);
    return settings;
}
