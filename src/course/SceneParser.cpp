#include "course/SceneParser.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "geometry/Color.h"

namespace {

constexpr int kCorners = 3;
constexpr std::int64_t kNumbersPerVertex = 3;
constexpr std::int64_t kNumbersPerFace = 6;
// The least room a number takes in the file: one digit and one separator.
constexpr std::int64_t kMinBytesPerNumber = 2;
// Longer words are cut short in messages.
constexpr std::size_t kShownWordLength = 24;

// The word as it can be printed on one line of a terminal.
std::string shown(const std::string& word)
{
    std::string text;
    for (const char c : word.substr(0, kShownWordLength)) {
        text += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    }
    if (word.size() > kShownWordLength) {
        text += "...";
    }
    return text;
}

template <typename Number>
const char* typeName();

template <>
const char* typeName<int>()
{
    return "an int";
}

template <>
const char* typeName<float>()
{
    return "a float";
}

} // namespace

SceneParser::SceneParser(std::istream& input, std::string fileName)
    : m_words(input), m_error{std::move(fileName), FileError::kNoLine, std::string()}
{
}

bool SceneParser::parse(std::vector<std::unique_ptr<Polygon>>& faces)
{
    return readVertices() && readFaces(faces);
}

bool SceneParser::readVertices()
{
    int count = 0;
    if (!readCount("the vertex count", kNumbersPerVertex, count)) {
        return false;
    }
    m_progress = {"vertices", 0, count};
    for (; m_progress.read < count; ++m_progress.read) {
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
        if (!readNumber("a vertex coordinate", x) || !readNumber("a vertex coordinate", y) ||
            !readNumber("a vertex coordinate", z)) {
            return false;
        }
        m_vertices.emplace_back(x, y, z);
    }
    m_progress = Progress();
    return true;
}

bool SceneParser::readFaces(std::vector<std::unique_ptr<Polygon>>& faces)
{
    int count = 0;
    if (!readCount("the face count", kNumbersPerFace, count)) {
        return false;
    }
    m_progress = {"faces", 0, count};
    for (; m_progress.read < count; ++m_progress.read) {
        if (!readFace(faces)) {
            return false;
        }
    }
    return true;
}

bool SceneParser::readFace(std::vector<std::unique_ptr<Polygon>>& faces)
{
    std::vector<Triple> corners(kCorners);
    int faceLine = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (!readIndex(corners[i])) {
            return false;
        }
        if (i == 0) {
            faceLine = m_words.getWordLine();
        }
    }
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    if (!readNumber("a colour component", red) || !readNumber("a colour component", green) ||
        !readNumber("a colour component", blue)) {
        return false;
    }

    // The face divides by this length for its normal: none would give NaN, an
    // infinite one a zero normal.
    const float area = (corners[1] - corners[0]).cross(corners[2] - corners[1]).length();
    if (area == 0.0f) {
        return fail(faceLine, "the face's corners lie on one line (it has no area)");
    }
    const char* tooLarge = "the face's coordinates are too large to compute with";
    if (!std::isfinite(area)) {
        return fail(faceLine, tooLarge);
    }
    auto face = std::make_unique<Polygon>(kCorners, std::move(corners), Color(red, green, blue));
    if (!std::isfinite(face->getBoundingSphere()->getRadius())) {
        return fail(faceLine, tooLarge);
    }
    faces.push_back(std::move(face));
    return true;
}

bool SceneParser::readCount(const char* what, std::int64_t numbersPerRecord, int& count)
{
    if (!readNumber(what, count)) {
        return false;
    }
    if (count < 0) {
        return fail(m_words.getWordLine(), std::string(what) + " is negative (" + m_words.getWord() + ")");
    }
    const std::optional<std::int64_t> remaining = m_words.getRemaining();
    if (remaining && count * numbersPerRecord * kMinBytesPerNumber > *remaining) {
        return fail(m_words.getWordLine(),
                    std::string(what) + " " + m_words.getWord() + " is more than the rest of the file can hold");
    }
    return true;
}

bool SceneParser::readIndex(Triple& corner)
{
    int index = 0;
    if (!readNumber("a vertex index", index)) {
        return false;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= m_vertices.size()) {
        return fail(m_words.getWordLine(), "vertex index " + m_words.getWord() + " is outside the vertex table (" +
                                               std::to_string(m_vertices.size()) + " vertices)");
    }
    corner = m_vertices[static_cast<std::size_t>(index)];
    return true;
}

template <typename Number>
bool SceneParser::readNumber(const char* what, Number& value)
{
    if (!m_words.next()) {
        if (m_words.getReadFailure()) {
            m_error = FileError::unreadable(m_error.fileName, m_words.getLine(), *m_words.getReadFailure());
            return false;
        }
        return fail(m_words.getWordLine(), std::string("the file ends before ") + what + progress());
    }
    if (!m_numbers.read(m_words.getWord(), value)) {
        return fail(m_words.getWordLine(), std::string("expected ") + what + " (" + typeName<Number>() +
                                               "), found '" + shown(m_words.getWord()) + "'");
    }
    return true;
}

std::string SceneParser::progress() const
{
    if (m_progress.records == nullptr) {
        return std::string();
    }
    return " (" + std::to_string(m_progress.read) + " of " + std::to_string(m_progress.expected) + " " +
           m_progress.records + " read)";
}

bool SceneParser::fail(int line, std::string message)
{
    m_error.line = line;
    m_error.message = std::move(message);
    return false;
}
