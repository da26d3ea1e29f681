/*
 * Runs lists of player names through PlayerNames::problem and compares the phrase it gives, or its
 * absence, with a table. The whole list is checked for its count and for repeated names, and
 * nameProblem applies the rules for a single name on its own, without the "name 2:" in front.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/PlayerNames.h"

namespace {

struct Case {
    std::vector<std::string> names;
    // A part of the problem's phrase; empty when the names will do.
    const char* problem;
};

// Names are counted from 1, and of a repeated pair the later one is reported. "Ann" and "ann"
// clash, so case does not tell names apart. Twelve characters pass and thirteen do not, and the
// long name is quoted as its first twelve with dots. The name with a null byte needs its length of
// 3, or the string would end after "B".
const Case kCases[] = {
    {{"Ann", "Bob"}, ""},
    {{"Ann", "Bob", "Cy", "Di"}, ""},
    {{"Mary Ann", "O'Neil-2"}, ""},
    {{"abcdefghijkl", "Bob"}, ""},
    {{"Ann"}, "2 to 4 names, not 1"},
    {{}, "2 to 4 names, not 0"},
    {{"A", "B", "C", "D", "E"}, "2 to 4 names, not 5"},
    {{"Ann", ""}, "name 2: an empty name"},
    {{"abcdefghijklm", "Bob"}, "name 1: \"abcdefghijkl...\" is longer than 12 characters"},
    {{"Ann", "ann"}, "name 2: \"ann\" is named twice"},
    {{"Ann", "Bob", "Ann"}, "name 3: \"Ann\" is named twice"},
    {{"Ann", " Bob"}, "name 2: \" Bob\" begins or ends with a space"},
    {{"Ann", "Bob "}, "begins or ends with a space"},
    {{"Ann", "B\tb"}, "name 2: a name with a character other than"},
    {{"Ann", "B\xc3\xb6"}, "name 2: a name with a character other than"},
    {{"Ann", std::string("B\0b", 3)}, "name 2: a name with a character other than"},
    {{"A,n", "Bob"}, "name 1: a name with a character other than"},
};

TEST(PlayerNames, TwoToFourShortDistinctPrintableNames)
{
    for (const Case& c : kCases) {
        const std::optional<std::string> problem = PlayerNames::problem(c.names);
        // The printed form escapes unprintable bytes, so a failure message stays readable for the
        // tab and null cases.
        const std::string names = testing::PrintToString(c.names);
        if (std::string(c.problem).empty()) {
            EXPECT_FALSE(problem) << names << ": " << problem.value_or("");
        } else {
            ASSERT_TRUE(problem) << names;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << names << ": " << *problem;
        }
    }
}

// One name alone, as a menu takes them one at a time: the same rules, without the count.
TEST(PlayerNames, OneNameByTheSameRules)
{
    EXPECT_FALSE(PlayerNames::nameProblem("Ann"));
    EXPECT_FALSE(PlayerNames::nameProblem("abcdefghijkl"));
    EXPECT_EQ(PlayerNames::nameProblem(""), "an empty name");
    EXPECT_EQ(PlayerNames::nameProblem("abcdefghijklm"), "\"abcdefghijkl...\" is longer than 12 characters");
    EXPECT_EQ(PlayerNames::nameProblem("Ann "), "\"Ann \" begins or ends with a space");
    // The empty default makes a name that is wrongly accepted fail the search instead of
    // dereferencing an empty optional.
    EXPECT_NE(PlayerNames::nameProblem("A,n").value_or("").find("a name with a character other than"),
              std::string::npos);
}

} // namespace
