#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

// Reads text as words: runs of characters other than white space, each with
// the line it starts on (lines end at '\n'). A comment character, when given,
// ends the word it stands in and hides the rest of its line. The stream buffer
// is read directly, a character at a time; a read error ends the words and is
// kept with the system's reason.
class WordReader {
public:
    explicit WordReader(std::istream& input, std::optional<char> comment = std::nullopt);

    // Moves to the next word; false at the end of the text or on a read error.
    bool next();

    const std::string& getWord() const { return m_word; }
    // The line the current word starts on; 1 before the first word.
    int getWordLine() const { return m_wordLine; }
    // The line the reading has reached; past the last word, the line the text ends on.
    int getLine() const { return m_line; }
    // How many characters are left to read, when the stream can tell its size.
    std::optional<std::int64_t> getRemaining() const;
    // Why the stream could not be read, once it could not.
    const std::optional<std::string>& getReadFailure() const { return m_readFailure; }

private:
    bool readWord();
    int skipSeparators();
    int advance();

    std::streambuf* m_input;
    int m_comment;
    std::optional<std::int64_t> m_size;
    std::int64_t m_consumed = 0;
    int m_line = 1;
    int m_wordLine = 1;
    std::string m_word;
    std::optional<std::string> m_readFailure;
};
