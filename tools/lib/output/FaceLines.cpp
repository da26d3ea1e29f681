/*
 * Scans a scene word by word and notes the line on which each face record starts. Words splits the
 * text and counts line breaks; the stream constructor steps over the vertices, then takes the
 * first word of a face and skips the rest of its record. A text that ends early stops the scan,
 * and the lines found so far are kept.
 */
#include "output/FaceLines.h"

#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/RegularFile.h"

namespace {

constexpr int kNumbersPerVertex = 3;
constexpr int kNumbersPerFace = 6;

// The whitespace-separated words of a text and the line each begins on.
class Words {
public:
    explicit Words(std::istream& in) : m_in(in) {}

    // The next word, or false at the end of the text.
    bool next(std::string& word)
    {
        word.clear();
        int c = m_in.get();
        for (; c != kEnd && std::isspace(c); c = m_in.get()) {
            countLine(c);
        }
        // Taken after the leading whitespace but before the break that ends the word, so it is the
        // word's own line.
        m_wordLine = m_line;
        for (; c != kEnd && !std::isspace(c); c = m_in.get()) {
            word += static_cast<char>(c);
        }
        // The character that ended the word is already consumed, so a line break there must be
        // counted now or be lost.
        countLine(c);
        return !word.empty();
    }

    // Skips count words; false when the text ends first.
    bool skip(std::int64_t count)
    {
        std::string word;
        for (std::int64_t i = 0; i < count; ++i) {
            if (!next(word)) {
                return false;
            }
        }
        return true;
    }

    int wordLine() const { return m_wordLine; }

private:
    static constexpr int kEnd = std::char_traits<char>::eof();

    void countLine(int c) { m_line += c == '\n' ? 1 : 0; }

    std::istream& m_in;
    int m_line = 1;
    int m_wordLine = 1;
};

// A count as the loader takes it, or -1.
std::int64_t count(const std::string& word)
{
    try {
        std::size_t end = 0;
        const long long value = std::stoll(word, &end);
        // stoll stops at the first foreign character, so "12x" fails the end test; a word without
        // a number and one out of range arrive as exceptions.
        return end == word.size() && value >= 0 ? value : -1;
    } catch (const std::logic_error&) {
        return -1;
    }
}

} // namespace

FaceLines::FaceLines(std::istream& scene)
{
    Words words(scene);
    std::string word;
    if (!words.next(word)) {
        return;
    }
    const std::int64_t vertices = count(word);
    if (vertices < 0 || !words.skip(vertices * kNumbersPerVertex) || !words.next(word)) {
        return;
    }
    const std::int64_t faces = count(word);
    // A refused count is -1, so the loop does not run.
    for (std::int64_t face = 0; face < faces && words.next(word); ++face) {
        m_lines.push_back(words.wordLine());
        if (!words.skip(kNumbersPerFace - 1)) {
            return;
        }
    }
}

FaceLines::FaceLines(const std::filesystem::path& sceneFile)
{
    std::string problem;
    std::istringstream in(RegularFile::readWhole(sceneFile.c_str(), problem).value_or(""));
    *this = FaceLines(in);
}

int FaceLines::lineOf(int face) const
{
    return face >= 0 && face < static_cast<int>(m_lines.size()) ? m_lines[face] : 0;
}
