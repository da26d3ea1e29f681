// The view reads and seeks as a string stream does, without a copy.
#include <ios>
#include <istream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/TextView.h"

namespace {

struct Seek {
    std::streamoff offset;
    std::ios_base::seekdir from;
};

// Each seek, then a read of a few bytes, through the view and through a
// string stream over the same text: the same positions and the same bytes.
TEST(TextView, ReadsAndSeeksAsAStringStream)
{
    constexpr char kBytes[] = "12 0.5 -3\n\0\xff tail";
    // The length is taken from the array less its closing zero, so the zero byte inside the text
    // stays: 17 bytes in all.
    const std::string text(kBytes, sizeof kBytes - 1);
    // The order matters, since a seek from the current position starts where the previous read
    // stopped: offset 3 from the start and a read of four bytes lead to 7, so 2 further lands on
    // 9. In 17 bytes, 17 from the start and -17 from the end are the outermost valid targets; 18
    // and -18 must fail.
    const std::vector<Seek> seeks = {
        {0, std::ios_base::cur},   {0, std::ios_base::end},  {3, std::ios_base::beg},  {2, std::ios_base::cur},
        {-1, std::ios_base::end},  {-4, std::ios_base::cur}, {-1, std::ios_base::beg}, {1, std::ios_base::end},
        {0, std::ios_base::beg},   {18, std::ios_base::beg}, {17, std::ios_base::beg}, {-17, std::ios_base::end},
        {-18, std::ios_base::end},
    };
    TextView view(text);
    std::istringstream copy(text);
    std::streambuf& reference = *copy.rdbuf();
    for (const Seek& seek : seeks) {
        const std::streampos at = view.pubseekoff(seek.offset, seek.from, std::ios_base::in);
        EXPECT_EQ(at, reference.pubseekoff(seek.offset, seek.from, std::ios_base::in))
            << seek.offset << " from " << seek.from;
        // Zeroed on each pass, so that after a read cut short by the end all four bytes can still
        // be compared.
        char read[4] = {};
        char expected[4] = {};
        EXPECT_EQ(view.sgetn(read, sizeof read), reference.sgetn(expected, sizeof expected));
        EXPECT_EQ(std::string(read, sizeof read), std::string(expected, sizeof expected));
    }
    EXPECT_EQ(view.pubseekpos(5, std::ios_base::in), reference.pubseekpos(5, std::ios_base::in));
    EXPECT_EQ(view.pubseekoff(0, std::ios_base::cur, std::ios_base::out), std::streampos(std::streamoff(-1)));
}

TEST(TextView, AStreamOverItReadsTheWholeText)
{
    const std::string text = "908\n0 1 2 0.52 0.32 0.16\n";
    TextView view(text);
    std::istream in(&view);
    std::string word;
    std::vector<std::string> words;
    while (in >> word) {
        words.push_back(word);
    }
    EXPECT_EQ(words, (std::vector<std::string>{"908", "0", "1", "2", "0.52", "0.32", "0.16"}));
    // A newline ends the last word, so it is the next, failing extraction that meets the end of
    // the text.
    EXPECT_TRUE(in.eof());
}

TEST(TextView, AnEmptyTextEndsAtOnce)
{
    const std::string text;
    TextView view(text);
    EXPECT_EQ(view.sgetc(), std::char_traits<char>::eof());
    // The end of an empty text is the valid position 0, not the -1 of a failed seek.
    EXPECT_EQ(view.pubseekoff(0, std::ios_base::end, std::ios_base::in), std::streampos(0));
}

} // namespace
