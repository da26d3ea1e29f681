#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/SceneGrammar.h"
#include "text/FileError.h"

class PolygonArena;

// Reads a course file as SceneParser does, accepting and refusing exactly the
// same texts with the same messages, but several times faster: the input is
// read in large blocks, each number is converted with std::from_chars straight
// from the block in the same pass that finds where it ends, and the faces are
// built in an arena. SceneParser stays the plain reference that
// the tests compare this reader with.
class SceneReader {
public:
    // fileName only names the input in the error.
    SceneReader(std::istream& input, std::string fileName);

    // Adds the faces in file order; false at the first problem, which getError
    // then describes (the faces read before it stay added).
    bool read(PolygonArena& faces);
    const FileError& getError() const { return m_error; }

private:
    static constexpr int kByteValues = 256;

    template <typename, typename>
    friend class SceneGrammar;

    // The words of the input, as the grammar takes them.
    template <typename Number>
    SceneWord nextNumber(Number& value);
    std::string_view getWord() const { return m_token; }
    int getWordLine() const { return m_tokenLine; }
    int getLine() const { return m_line; }
    std::optional<std::int64_t> getRemaining() const;
    // A stream buffer reports no read error: it just ends.
    std::optional<std::string> getReadFailure() const { return std::nullopt; }
    // A number read where the word starts, when it is one that ends within
    // the bytes read so far; false leaves the word to be taken whole.
    template <typename Number>
    bool readQuickly(Number& value);
    void takeWord();
    bool skipSeparators();
    bool readMore(std::size_t& keepFrom);

    std::streambuf* m_input;
    std::string m_fileName;
    std::optional<std::int64_t> m_size;
    std::array<bool, kByteValues> m_separators;
    // A window on the input: m_buffer[m_position, m_end) is read but not yet
    // scanned, and m_buffer[0] is byte m_bufferStart of the input.
    std::vector<char> m_buffer;
    std::size_t m_position;
    std::size_t m_end;
    std::int64_t m_bufferStart;
    // Set once a read has found the end of the input.
    bool m_inputEnded;
    int m_line;
    int m_tokenLine;
    std::string_view m_token;
    FileError m_error;
};
