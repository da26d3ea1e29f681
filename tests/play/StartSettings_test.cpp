/*
 * Feeds texts to StartSettings::parse and checks the values read or the exact message for a bad
 * text. The format is six records in a fixed order, start centre, radius, velocity and three
 * corners, where a label is one word and the numbers follow it. Messages carry the name handed to
 * parse, the line and the record, so the tests use a fixed name and no real file except for the
 * read error.
 */
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "play/StartSettings.h"
#include "support/TempDir.h"

namespace {

std::optional<StartSettings> parse(const std::string& text, FileError& error)
{
    std::istringstream in(text);
    return StartSettings::parse(in, "input.txt", error);
}

TEST(StartSettings, ReadsCentreRadiusAndVelocity)
{
    FileError error;
    const auto settings = parse("start 1.0 0.07 1.0\nradius 0.05\nvelocity 0 -0.5 2e-1\n"
                                "cornerA 0 0 0\ncornerB 1 0 0\ncornerC 0 0 1\n",
                                error);
    ASSERT_TRUE(settings) << error.describe();
    EXPECT_FLOAT_EQ(settings->getCenter().getY(), 0.07f);
    // The radius is read in float precision and handed out as a double, so it equals 0.05f widened
    // and not the double 0.05.
    EXPECT_EQ(settings->getRadius(), static_cast<double>(0.05f));
    EXPECT_FLOAT_EQ(settings->getVelocity().getY(), -0.5f);
    EXPECT_FLOAT_EQ(settings->getVelocity().getZ(), 0.2f);
}

// Position decides what a word is, not its look: "123" is taken as the label of the start centre
// and 4 is its first number. Line breaks carry no meaning, and reading ends after the third
// corner.
TEST(StartSettings, LabelsAreAnyWordAndLayoutIsFree)
{
    FileError error;
    const auto settings = parse("123 4 5 6 r2d2 -1 v 0 0 0 a 0 0 0 b 0 0 0 c 0 0 0 trailing words are ignored", error);
    ASSERT_TRUE(settings) << error.describe();
    EXPECT_FLOAT_EQ(settings->getCenter().getX(), 4);
    // A negative radius is read as it stands, so parsing does not check the range of the values.
    EXPECT_EQ(settings->getRadius(), -1.0);
}

struct BadCase {
    const char* name;
    const char* text;
    const char* message;
};

// Lets GoogleTest show a case by its name in place of the struct's raw bytes.
void PrintTo(const BadCase& c, std::ostream* out)
{
    *out << c.name;
}

class MalformedStartSettings : public testing::TestWithParam<BadCase> {};

TEST_P(MalformedStartSettings, NameTheFileTheRecordAndTheProblem)
{
    FileError error;
    EXPECT_FALSE(parse(GetParam().text, error));
    EXPECT_EQ(error.describe(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedStartSettings,
    testing::Values(
        BadCase{"empty", "", "input.txt:1: record 1 (start centre) is missing: the file ends here"},
        BadCase{"notANumber", "start 1 0.07 x\n", "input.txt:1: record 1 (start centre): \"x\" is not a number"},
        BadCase{"numberWithJunk", "start 1 0.07 1\nradius 0.05cm\n",
                "input.txt:2: record 2 (radius): \"0.05cm\" is not a number"},
        BadCase{"labelWithASpace", "start 1 0.07 1\nball radius 0.05\n",
                "input.txt:2: record 2 (radius): \"radius\" is not a number"},
        BadCase{"shortRecord", "start 1 0.07 1\nradius 0.05\nvelocity 0 0\n",
                "input.txt:4: record 3 (start velocity) \"velocity\" needs 3 numbers: the file ends here"},
        BadCase{"missingCorners", "start 1 0.07 1\nradius 0.05\nvelocity 0 0 0\ncornerA 0 0 0\n",
                "input.txt:5: record 5 (second corner) is missing: the file ends here"},
        BadCase{"outOfRange", "start 1e999 0 0\n", "input.txt:1: record 1 (start centre): \"1e999\" is not a number"},
        BadCase{"infinite", "start 1 0.07 1\nradius inf\n", "input.txt:2: record 2 (radius): \"inf\" is not a number"},
        BadCase{"notANumberWord", "start nan 0.07 1\n",
                "input.txt:1: record 1 (start centre): \"nan\" is not a number"},
        BadCase{"hexadecimal", "start 1 0.07 1\nradius 0x1p-4\n",
                "input.txt:2: record 2 (radius): \"0x1p-4\" is not a number"},
        BadCase{"binary", "\x01\x02\xff\n",
                "input.txt:2: record 1 (start centre) \"\x01\x02\xff\" needs 3 numbers: the file ends here"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(StartSettings, AReadErrorIsAProblemOfTheFile)
{
    const TempDir dir;
    // On Linux a directory can be opened for reading and fails only at the first read. That gives
    // a stream which is open but broken, unlike an empty file, which reports a missing record.
    std::ifstream in(dir.path());
    ASSERT_TRUE(in.is_open());
    FileError error;
    EXPECT_FALSE(StartSettings::parse(in, "input.txt", error));
    EXPECT_EQ(error.describe(), "input.txt:1: cannot be read (Is a directory)");
}

// The one-line form that callers without the error value use.
TEST(StartSettings, DescribesTheProblemInOneLine)
{
    std::istringstream in("start 1 0.07 1\nradius wide\n");
    std::string error;
    // The type of the last argument picks the overload; this one fills a plain string with the
    // same line that describe() gives.
    EXPECT_FALSE(StartSettings::parse(in, "input.txt", error));
    EXPECT_EQ(error, "input.txt:2: record 2 (radius): \"wide\" is not a number");
}

} // namespace
