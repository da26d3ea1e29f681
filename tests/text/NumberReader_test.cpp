#include <gtest/gtest.h>

#include "text/NumberReader.h"

namespace {

// The whole word must be the number, within the range of its type.
TEST(NumberReader, ReadsOnlyWholeWordsThatFitTheType)
{
    NumberReader numbers;
    float f = 0.0f;
    int i = 0;
    double d = 0.0;
    EXPECT_TRUE(numbers.read("-1.5e-3", f));
    EXPECT_EQ(f, -1.5e-3f);
    EXPECT_TRUE(numbers.read("0.6", f));
    EXPECT_EQ(f, 0.6f);
    EXPECT_TRUE(numbers.read("+7", i));
    EXPECT_EQ(i, 7);
    EXPECT_TRUE(numbers.read("1e50", d));
    EXPECT_EQ(d, 1e50);
    // A failed word does not spoil the next one.
    for (const char* word : {"1.5abc", "1e50", "nan", "inf", "", ".", "1,5", "0x10"}) {
        EXPECT_FALSE(numbers.read(word, f)) << word;
    }
    EXPECT_TRUE(numbers.read("2", f));
    EXPECT_EQ(f, 2.0f);
    for (const char* word : {"2.5", "99999999999", "1e3", "7 "}) {
        EXPECT_FALSE(numbers.read(word, i)) << word;
    }
}

} // namespace
