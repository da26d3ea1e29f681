#pragma once

#include <locale>
#include <sstream>
#include <string>

// Reads a whole word as a number of the given type, as the stream extraction
// operator reads it in the classic locale: "1.5abc", "1e50" for a float and
// "2.5" for an int are no numbers. One stream serves every word, which keeps
// reading many numbers cheap.
class NumberReader {
public:
    NumberReader() { m_stream.imbue(std::locale::classic()); }

    template <typename Number>
    bool read(const std::string& word, Number& value)
    {
        m_stream.clear();
        m_stream.str(word);
        m_stream >> value;
        return !m_stream.fail() && m_stream.eof();
    }

private:
    std::istringstream m_stream;
};
