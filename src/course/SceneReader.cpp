#include "course/SceneReader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <utility>

#include "course/PolygonArena.h"
#include "course/SceneGrammar.h"

namespace {

// How much of the input is read at a time; a longer token grows the buffer.
constexpr std::int64_t kReadBlockBytes = 1 << 18;
// A number is read in place when at least this many bytes are read ahead of
// it (or the input ends within them): more than the numbers of a course file take.
constexpr std::size_t kQuickNumberBytes = 64;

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
#if defined(__cpp_lib_to_chars)
bool parseByStream(std::string_view token, float& value)
{
    std::istringstream stream{std::string(token)};
    stream >> value;
    return !stream.fail() && stream.eof();
}

bool parseToken(std::string_view token, float& value)
{
    if (!startsLikeNumber(token, true)) {
        return false;
    }
    const char* last = token.data() + token.size();
    const std::from_chars_result result = std::from_chars(withoutPlus(token), last, value);
    if (result.ec == std::errc::result_out_of_range && result.ptr == last) {
        return parseByStream(token, value);
    }
    return result.ec == std::errc() && result.ptr == last;
}
#else
// A standard library without the floating-point from_chars (the libc++ of the
// WebAssembly build) gets std::strtof, which rounds to nearest as from_chars
// does and so reads every number to the same float. What strtof takes beyond
// from_chars is the hexadecimal form, which has an 'x'. Out of range it does
// what the native build does: an overflow is no number, a number below the
// smallest subnormal is the signed zero strtof gives (that libc++'s stream
// refuses it too would make the two builds differ).
bool parseToken(std::string_view token, float& value)
{
    if (!startsLikeNumber(token, true) || token.find_first_of("xX") != std::string_view::npos) {
        return false;
    }
    const std::string text(withoutPlus(token), token.data() + token.size());
    char* end = nullptr;
    errno = 0;
    const float read = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return false;
    }
    if (errno == ERANGE && std::isinf(read)) {
        return false;
    }
    value = read;
    return true;
}
#endif

// The number at the start of the bytes, for the reader's single pass.
std::from_chars_result quickParse(const char* first, const char* last, int& value)
{
    return std::from_chars(first, last, value);
}

#if defined(__cpp_lib_to_chars)
std::from_chars_result quickParse(const char* first, const char* last, float& value)
{
    return std::from_chars(first, last, value);
}
#else
// Without the floating-point from_chars every float's word is taken whole and read by parseToken.
std::from_chars_result quickParse(const char* first, const char*, float&)
{
    return {first, std::errc::invalid_argument};
}
#endif

} // namespace

SceneReader::SceneReader(std::istream& input, std::string fileName)
    : m_input(input.rdbuf()), m_fileName(std::move(fileName)), m_position(0), m_end(0),
      m_bufferStart(0), m_inputEnded(false), m_line(1), m_tokenLine(1), m_error{m_fileName, 0, std::string()}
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
    return SceneGrammar<SceneReader, PolygonArena>(*this, faces, m_error).read();
}

// The word is read with the number in one pass where it can be; the rare word
// that is not such a number is then taken whole, and read as before.
template <typename Number>
SceneWord SceneReader::nextNumber(Number& value)
{
    if (!skipSeparators()) {
        return SceneWord::kEnd;
    }
    m_tokenLine = m_line;
    if (readQuickly(value)) {
        return SceneWord::kNumber;
    }
    takeWord();
    return parseToken(m_token, value) ? SceneWord::kNumber : SceneWord::kOther;
}

// From_chars takes the longest number at the start of the bytes, and no number
// runs over a separator: when it ends at a separator, or at the end of the
// input, it is the whole word, read as parseToken reads it.
template <typename Number>
bool SceneReader::readQuickly(Number& value)
{
    if (m_end - m_position < kQuickNumberBytes && !m_inputEnded) {
        std::size_t keepFrom = m_position;
        readMore(keepFrom);
    }
    const char* word = m_buffer.data() + m_position;
    const char* end = m_buffer.data() + m_end;
    const std::string_view ahead(word, static_cast<std::size_t>(end - word));
    if (!startsLikeNumber(ahead, std::is_floating_point_v<Number>)) {
        return false;
    }
    const std::from_chars_result result = quickParse(withoutPlus(ahead), end, value);
    const bool wordEnds = result.ptr == end ? m_inputEnded : m_separators[static_cast<unsigned char>(*result.ptr)];
    if (result.ec != std::errc() || !wordEnds) {
        return false;
    }
    m_token = std::string_view(word, static_cast<std::size_t>(result.ptr - word));
    m_position += m_token.size();
    return true;
}

std::optional<std::int64_t> SceneReader::getRemaining() const
{
    if (!m_size) {
        return std::nullopt;
    }
    return *m_size - (m_bufferStart + static_cast<std::int64_t>(m_position));
}

// Takes the run of other characters that starts at a word.
void SceneReader::takeWord()
{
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
    m_inputEnded = read <= 0;
    return read > 0;
}
