#include "text/WordReader.h"

#include <cctype>

namespace {

using Traits = std::char_traits<char>;

bool isSeparator(int c)
{
    return std::isspace(c) != 0;
}

} // namespace

WordReader::WordReader(std::istream& input, std::optional<char> comment)
    : m_input(input.rdbuf()), m_comment(comment ? Traits::to_int_type(*comment) : Traits::eof())
{
    // Knowing the size lets a reader refuse a count that the text cannot hold;
    // a stream that cannot seek goes without.
    const std::streampos unknown(-1);
    const std::streampos start = m_input->pubseekoff(0, std::ios::cur, std::ios::in);
    const std::streampos end = m_input->pubseekoff(0, std::ios::end, std::ios::in);
    if (start != unknown && end != unknown && m_input->pubseekpos(start, std::ios::in) == start) {
        m_size = end - start;
    }
}

bool WordReader::next()
{
    // A file stream reports a failed read by throwing from its buffer.
    try {
        return readWord();
    } catch (const std::ios_base::failure& failure) {
        m_readFailure = failure.code().message();
        return false;
    }
}

bool WordReader::readWord()
{
    int c = skipSeparators();
    if (c == Traits::eof()) {
        return false;
    }
    m_wordLine = m_line;
    m_word.clear();
    while (c != Traits::eof() && !isSeparator(c) && c != m_comment) {
        m_word += Traits::to_char_type(c);
        c = advance();
    }
    return true;
}

// Steps over white space, counting lines, and over comments up to their line's end.
int WordReader::skipSeparators()
{
    int c = m_input->sgetc();
    bool inComment = false;
    while (c != Traits::eof() && (inComment || isSeparator(c) || c == m_comment)) {
        inComment = (inComment || c == m_comment) && c != '\n';
        m_line += c == '\n' ? 1 : 0;
        c = advance();
    }
    return c;
}

int WordReader::advance()
{
    ++m_consumed;
    return m_input->snextc();
}

std::optional<std::int64_t> WordReader::getRemaining() const
{
    if (!m_size) {
        return std::nullopt;
    }
    return *m_size - m_consumed;
}
