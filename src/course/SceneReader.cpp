#include "course/SceneReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <sstream>
#include <system_error>
#include <utility>

#include "course/Polygon.h"
#include "course/PolygonArena.h"
#include "geometry/Color.h"

namespace {

constexpr int kCorners = 3;
constexpr std::int64_t kNumbersPerVertex = 3;
constexpr std::int64_t kNumbersPerFace = 6;
// The least room a number takes in the file: one digit and one separator.
constexpr std::int64_t kMinBytesPerNumber = 2;
// Longer tokens are cut short in messages.
constexpr std::size_t kShownTokenLength = 24;
// How much of the input is read at a time; a longer token grows the buffer.
constexpr std::int64_t kReadBlockBytes = 1 << 18;

// The token as it can be printed on one line of a terminal.
std::string shown(std::string_view token)
{
    std::string text;
    for (const char c : token.substr(0, kShownTokenLength)) {
        text += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    }
    if (token.size() > kShownTokenLength) {
        text += "...";
    }
    return text;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// What the stream extraction operator takes and std::from_chars does not: a
// leading '+'. What from_chars takes and the operator does not: "inf",
// "infinity" and "nan" in any case, which never start with a digit or a point.
// So the token must start with a sign or nothing, then a digit (or, for a
// float, the point), and from_chars is given the token without a '+'.
bool startsLikeNumber(std::string_view token, bool pointMayLead)
{
    const std::size_t sign = token[0] == '+' || token[0] == '-' ? 1 : 0;
    return token.size() > sign && (isDigit(token[sign]) || (pointMayLead && token[sign] == '.'));
}

const char* withoutPlus(std::string_view token)
{
    return token.data() + (token[0] == '+' ? 1 : 0);
}

// As the stream reads an int from a whole token: decimal, in range, nothing left over.
bool parseToken(std::string_view token, int& value)
{
    if (!startsLikeNumber(token, false)) {
        return false;
    }
    const char* last = token.data() + token.size();
    const std::from_chars_result result = std::from_chars(withoutPlus(token), last, value);
    return result.ec == std::errc() && result.ptr == last;
}

// As the stream reads a float from a whole token. Both round to nearest; they
// differ only beyond the float range, where from_chars reports every such
// number and the stream refuses an overflow but gives ±0 for a number below
// the smallest subnormal. Those rare tokens are left to the stream itself.
bool parseToken(std::string_view token, float& value)
{
    if (!startsLikeNumber(token, true)) {
        return false;
    }
    const char* last = token.data() + token.size();
    const std::from_chars_result result = std::from_chars(withoutPlus(token), last, value);
    if (result.ec == std::errc::result_out_of_range && result.ptr == last) {
        std::istringstream stream{std::string(token)};
        stream >> value;
        return !stream.fail() && stream.eof();
    }
    return result.ec == std::errc() && result.ptr == last;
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

SceneReader::SceneReader(std::istream& input, std::string fileName)
    : m_input(input.rdbuf()), m_fileName(std::move(fileName)), m_position(0), m_end(0),
      m_bufferStart(0), m_line(1), m_tokenLine(1), m_error{m_fileName, 0, std::string()}
{
    // The separators of the current C locale, as std::isspace tells them.
    for (int c = 0; c < kByteValues; ++c) {
        m_separators[static_cast<std::size_t>(c)] = std::isspace(c) != 0;
    }
    // Knowing the size lets a count that the file cannot hold be refused at
    // once; a stream that cannot seek goes without that check.
    const std::streampos unknown(-1);
    const std::streampos start = m_input->pubseekoff(0, std::ios::cur, std::ios::in);
    const std::streampos end = m_input->pubseekoff(0, std::ios::end, std::ios::in);
    if (start != unknown && end != unknown && m_input->pubseekpos(start, std::ios::in) == start) {
        m_size = end - start;
    }
    // A small input gets a small buffer; one more byte than the input lets the
    // read that finds its end go without growing the buffer.
    const std::int64_t wanted = m_size ? *m_size + 1 : kReadBlockBytes;
    m_buffer.resize(static_cast<std::size_t>(std::clamp<std::int64_t>(wanted, 1, kReadBlockBytes)));
}

bool SceneReader::read(PolygonArena& faces)
{
    return readVertices() && readFaces(faces);
}

bool SceneReader::readVertices()
{
    int count = 0;
    if (!readCount("the vertex count", kNumbersPerVertex, count)) {
        return false;
    }
    // The count is known to fit in the file only when its size is known.
    if (m_size) {
        m_vertices.reserve(static_cast<std::size_t>(count));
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

bool SceneReader::readFaces(PolygonArena& faces)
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

bool SceneReader::readFace(PolygonArena& faces)
{
    Triple corners[kCorners];
    int faceLine = 0;
    for (int i = 0; i < kCorners; ++i) {
        if (!readIndex(corners[i])) {
            return false;
        }
        if (i == 0) {
            faceLine = m_tokenLine;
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
    const Polygon& face = faces.add(kCorners, {corners[0], corners[1], corners[2]}, Color(red, green, blue));
    if (!std::isfinite(face.getBoundingSphere()->getRadius())) {
        faces.removeLast();
        return fail(faceLine, tooLarge);
    }
    return true;
}

bool SceneReader::readCount(const char* what, std::int64_t numbersPerRecord, int& count)
{
    if (!readNumber(what, count)) {
        return false;
    }
    if (count < 0) {
        return fail(m_tokenLine, std::string(what) + " is negative (" + std::string(m_token) + ")");
    }
    const std::int64_t consumed = m_bufferStart + static_cast<std::int64_t>(m_position);
    if (m_size && count * numbersPerRecord * kMinBytesPerNumber > *m_size - consumed) {
        return fail(m_tokenLine,
                    std::string(what) + " " + std::string(m_token) + " is more than the rest of the file can hold");
    }
    return true;
}

bool SceneReader::readIndex(Triple& corner)
{
    int index = 0;
    if (!readNumber("a vertex index", index)) {
        return false;
    }
    if (index < 0 || static_cast<std::size_t>(index) >= m_vertices.size()) {
        return fail(m_tokenLine, "vertex index " + std::string(m_token) + " is outside the vertex table (" +
                                     std::to_string(m_vertices.size()) + " vertices)");
    }
    corner = m_vertices[static_cast<std::size_t>(index)];
    return true;
}

template <typename Number>
bool SceneReader::readNumber(const char* what, Number& value)
{
    if (!nextToken()) {
        return fail(m_tokenLine, std::string("the file ends before ") + what + progress());
    }
    if (!parseToken(m_token, value)) {
        return fail(m_tokenLine, std::string("expected ") + what + " (" + typeName<Number>() + "), found '" +
                                     shown(m_token) + "'");
    }
    return true;
}

// Skips separators, counting lines, and takes the next run of other characters.
bool SceneReader::nextToken()
{
    if (!skipSeparators()) {
        return false;
    }
    m_tokenLine = m_line;
    std::size_t start = m_position;
    for (;;) {
        while (m_position < m_end && !m_separators[static_cast<unsigned char>(m_buffer[m_position])]) {
            ++m_position;
        }
        if (m_position < m_end || !readMore(start)) {
            break;
        }
    }
    m_token = std::string_view(m_buffer.data() + start, m_position - start);
    return true;
}

// False when the input ends first.
bool SceneReader::skipSeparators()
{
    for (;;) {
        while (m_position < m_end) {
            const unsigned char c = static_cast<unsigned char>(m_buffer[m_position]);
            if (!m_separators[c]) {
                return true;
            }
            m_line += c == '\n' ? 1 : 0;
            ++m_position;
        }
        std::size_t keepNothing = m_position;
        if (!readMore(keepNothing)) {
            return false;
        }
    }
}

// Moves the unscanned bytes from keepFrom on to the front of the buffer,
// growing it when they fill it, and reads more input after them; keepFrom
// follows the move. False when the input has nothing more.
bool SceneReader::readMore(std::size_t& keepFrom)
{
    const std::size_t kept = m_end - keepFrom;
    std::memmove(m_buffer.data(), m_buffer.data() + keepFrom, kept);
    m_bufferStart += static_cast<std::int64_t>(keepFrom);
    m_position -= keepFrom;
    m_end = kept;
    keepFrom = 0;
    if (m_end == m_buffer.size()) {
        m_buffer.resize(m_buffer.size() * 2);
    }
    const std::streamsize read =
        m_input->sgetn(m_buffer.data() + m_end, static_cast<std::streamsize>(m_buffer.size() - m_end));
    m_end += static_cast<std::size_t>(read);
    return read > 0;
}

std::string SceneReader::progress() const
{
    if (m_progress.records == nullptr) {
        return std::string();
    }
    return " (" + std::to_string(m_progress.read) + " of " + std::to_string(m_progress.expected) + " " +
           m_progress.records + " read)";
}

// The one place that makes the error.
bool SceneReader::fail(int line, std::string message)
{
    m_error = FileError{m_fileName, line, std::move(message)};
    return false;
}
