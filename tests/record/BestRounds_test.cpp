#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "record/BestRounds.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct KeptFile {
    const char* name;
    std::string text;
    std::optional<int> classic;
};

std::ostream& operator<<(std::ostream& out, const KeptFile& kept)
{
    return out << kept.name;
}

class BestFiles : public ::testing::TestWithParam<KeptFile> {};

// A best file of any content is read without a crash: what is no count of
// strokes is left out, and an offer writes a file that holds the rest and it.
TEST_P(BestFiles, KeepOnlyCountsOfStrokes)
{
    const TempDir dir;
    const fs::path file = dir.write(BestRounds::kFileName, GetParam().text);
    BestRounds best(file);
    EXPECT_EQ(best.course("classic"), GetParam().classic);
    best.offerCourse("mesa", 4);
    const BestRounds kept(file);
    EXPECT_EQ(kept.course("classic"), GetParam().classic) << readFile(file);
    EXPECT_EQ(kept.course("mesa"), 4) << readFile(file);
}

INSTANTIATE_TEST_SUITE_P(
    BestRounds, BestFiles,
    ::testing::Values(KeptFile{"empty", "", std::nullopt},
                      KeptFile{"truncated", R"({"courses": {"classic": 3)", std::nullopt},
                      KeptFile{"not JSON", "best: 3", std::nullopt}, KeptFile{"a list on top", "[3]", std::nullopt},
                      KeptFile{"courses as a list", R"({"courses": [3], "rounds": {}})", std::nullopt},
                      KeptFile{"a count in words", R"({"courses": {"classic": "three"}})", std::nullopt},
                      KeptFile{"a negative count", R"({"courses": {"classic": -3}})", std::nullopt},
                      KeptFile{"a count beyond an int", R"({"courses": {"classic": 4294967296}})", std::nullopt},
                      KeptFile{"a fraction", R"({"courses": {"classic": 2.5}})", std::nullopt},
                      KeptFile{"a number beyond any double", R"({"courses": {"classic": 3e999999}})", std::nullopt},
                      KeptFile{"a best", R"({"courses": {"classic": 3}, "rounds": {}})", 3},
                      KeptFile{"a best in a ball that starts holed", R"({"courses": {"classic": 0}})", 0},
                      KeptFile{"nested deep", std::string(100000, '[') + std::string(100000, ']'), std::nullopt}));

// Two games hold the file in memory, each read before the other wrote: every
// best either offers is in the file, and a worse one never replaces a better.
TEST(BestRounds, TwoGamesOnOneFileKeepEachOthersBests)
{
    const TempDir dir;
    const fs::path file = dir.path() / BestRounds::kFileName;
    BestRounds first(file);
    BestRounds second(file);
    first.offerCourse("classic", 3);
    second.offerCourse("mesa", 5);
    second.offerCourse("classic", 4);
    first.offerRound("classic+mesa", 9);
    const BestRounds kept(file);
    EXPECT_EQ(kept.course("classic"), 3) << readFile(file);
    EXPECT_EQ(kept.course("mesa"), 5) << readFile(file);
    EXPECT_EQ(kept.round("classic+mesa"), 9) << readFile(file);
    EXPECT_EQ(second.course("classic"), 3) << "what the file held was merged in";
}

} // namespace
