/*
 * Checks how a stream is split into words, each with its line number. While next() returns true,
 * getWord() and getWordLine() describe the word just read. Once it returns false, getLine() gives
 * the line the text ended on, and getReadFailure() tells a read error from a plain end of text.
 * The number of bytes left is known only when the stream can tell its size.
 */
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/UnreadableFile.h"
#include "text/WordReader.h"

namespace {

struct Word {
    std::string text;
    int line;

    bool operator==(const Word& other) const { return text == other.text && line == other.line; }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Word.
void PrintTo(const Word& word, std::ostream* out)
{
    *out << "\"" << word.text << "\" on line " << word.line;
}

struct WordsCase {
    const char* name;
    std::string text;
    std::optional<char> comment;
    std::vector<Word> words;
    int lastLine;
};

void PrintTo(const WordsCase& c, std::ostream* out)
{
    *out << c.name;
}

class WordReaderCases : public testing::TestWithParam<WordsCase> {};

TEST_P(WordReaderCases, GivesEachWordWithTheLineItStartsOn)
{
    std::istringstream in(GetParam().text);
    WordReader reader(in, GetParam().comment);
    std::vector<Word> words;
    while (reader.next()) {
        words.push_back({reader.getWord(), reader.getWordLine()});
    }
    EXPECT_EQ(words, GetParam().words);
    EXPECT_EQ(reader.getLine(), GetParam().lastLine);
    EXPECT_FALSE(reader.getReadFailure());
}

// A comment character also ends the word before it: "wall#glued x" gives only "wall", and the rest
// of the line is dropped. The case names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, WordReaderCases,
    testing::Values(
        WordsCase{"empty", "", std::nullopt, {}, 1}, WordsCase{"blankLines", "\n\n  \n", std::nullopt, {}, 4},
        WordsCase{
            "anyWhiteSpace", "a\tb\r\nc\vd\fe", std::nullopt, {{"a", 1}, {"b", 1}, {"c", 2}, {"d", 2}, {"e", 2}}, 2},
        // The last line ended counts as the line the text ends on.
        WordsCase{"lastLineEnded", "x\n\ny\n", std::nullopt, {{"x", 1}, {"y", 3}}, 4},
        WordsCase{
            "anyOtherBytes", std::string("\x01\xff\0z", 4), std::nullopt, {{std::string("\x01\xff\0z", 4), 1}}, 1},
        WordsCase{"hashIsAWordWithoutComments", "a #b", std::nullopt, {{"a", 1}, {"#b", 1}}, 1},
        WordsCase{"commentsHideTheirLine",
                  "# all\ngreen g # a note 1 2\n#\n wall#glued x\nend",
                  '#',
                  {{"green", 2}, {"g", 2}, {"wall", 4}, {"end", 5}},
                  5},
        WordsCase{"commentAtTheEnd", "a #", '#', {{"a", 1}}, 1}),
    [](const testing::TestParamInfo<WordsCase>& info) { return info.param.name; });

// What is left to read after each word: counts that the text cannot hold are
// refused on that.
TEST(WordReader, TellsHowMuchIsLeftWhenTheStreamKnowsItsSize)
{
    std::istringstream in("12 345\n");
    WordReader reader(in);
    EXPECT_EQ(reader.getRemaining(), 7);
    ASSERT_TRUE(reader.next());
    // The space that ended "12" still counts as left: 7 bytes less 2 make 5. After "345" only the
    // newline remains, and the failing next() uses that up.
    EXPECT_EQ(reader.getRemaining(), 5);
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.getRemaining(), 1);
    EXPECT_FALSE(reader.next());
    EXPECT_EQ(reader.getRemaining(), 0);
}

// A buffer that cannot seek, as a pipe's cannot.
class UnseekableBuffer : public std::streambuf {
public:
    explicit UnseekableBuffer(std::string text) : m_text(std::move(text))
    {
        // The pointers must go into the member, as the parameter has been moved from and ends with
        // the constructor. Seeks fail through the base class's defaults.
        setg(m_text.data(), m_text.data(), m_text.data() + m_text.size());
    }

private:
    std::string m_text;
};

TEST(WordReader, ReadsAStreamThatCannotTellItsSize)
{
    UnseekableBuffer buffer("a b");
    std::istream in(&buffer);
    WordReader reader(in);
    EXPECT_FALSE(reader.getRemaining());
    ASSERT_TRUE(reader.next());
    ASSERT_TRUE(reader.next());
    EXPECT_EQ(reader.getWord(), "b");
}

// A file stream throws from its buffer when a read fails; the reader ends
// there and keeps the system's reason.
TEST(WordReader, AReadErrorEndsTheWords)
{
    const std::pair<Unreadable, const char*> cases[] = {
        {Unreadable::kDirectory, "Is a directory"},
        {Unreadable::kReadError, "Input/output error"},
    };
    for (const auto& [kind, reason] : cases) {
        SCOPED_TRACE(nameOf(kind));
        const TempDir dir;
        std::ifstream in(makeUnreadable(dir.path() / "words.txt", kind));
        // Opening succeeds even for a directory, so the failure has to come from the first read.
        ASSERT_TRUE(in.is_open());
        WordReader reader(in);
        EXPECT_FALSE(reader.next());
        EXPECT_EQ(reader.getReadFailure(), std::optional<std::string>(reason));
    }
}

} // namespace
