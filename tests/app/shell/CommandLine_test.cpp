/*
 * Checks how a command line becomes an exit status, game options, an argument list for GLUT and
 * text on two streams, all within the test process. Each test hands a whole line, program name
 * first, to parse(), which copies the results out of one CommandLine into a Parsed. An empty
 * status means the game goes on; a value means it ends there, with 0 for help, kFailure for
 * unusable player names and kUsage for lines in the BadLines table. Several tests work in a
 * temporary directory of their own, because relative folders and files come back as absolute
 * paths.
 */
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shell/CommandLine.h"
#include "platform/ExitStatus.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Parsed {
    // Empty when the line is accepted. Since 0 is a value too, EXPECT_FALSE(parsed.status) asks
    // whether a status is absent, not whether it is zero.
    std::optional<int> status;
    GameOptions options;
    // What is left for GLUT, with the program name still in front and the order kept.
    std::vector<std::string> glut;
    std::string out;
    std::string err;
};

Parsed parse(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    CommandLine line(arguments, out, err);
    // Braces evaluate from left to right, so the streams are read after the status and the
    // options.
    Parsed parsed{line.getExitStatus(), line.getOptions(), {}, out.str(), err.str()};
    for (int i = 0; i < line.getGlutArgc(); ++i) {
        // Builds a string from each pointer, so the result stays valid when the CommandLine goes
        // at the end of this function.
        parsed.glut.emplace_back(line.getGlutArgv()[i]);
    }
    // An argv ends in a null pointer just past its argc entries. Checked here, the rule is tested
    // on every line that goes through parse(), refused ones included.
    EXPECT_EQ(line.getGlutArgv()[line.getGlutArgc()], nullptr);
    return parsed;
}

TEST(CommandLine, WithoutOptionsEverythingIsOffAndGlutGetsTheLineUnchanged)
{
    // ":7" and "300x300+5+5" have no dash of their own. Unless they are kept with the option
    // before them they would be stray words, which the parser refuses.
    const std::vector<std::string> line{"minigolf", "-display",  ":7",      "-geometry", "300x300+5+5",
                                        "-direct",  "-indirect", "-iconic", "-gldebug",  "-sync"};
    const Parsed parsed = parse(line);
    EXPECT_FALSE(parsed.status);
    EXPECT_FALSE(parsed.options.anyAssist());
    EXPECT_TRUE(parsed.options.roundFolders.empty());
    EXPECT_TRUE(parsed.options.scorecardFile.empty());
    EXPECT_EQ(parsed.glut, line);
    EXPECT_EQ(parsed.out + parsed.err, "");
}

TEST(CommandLine, GlutOptionsPassAroundTheGamesOwn)
{
    const Parsed parsed = parse({"minigolf", "--readout", "-display", ":3", "--fps", "30", "-sync"});
    EXPECT_FALSE(parsed.status);
    // Both words of "--fps 30" are gone while both words of "-display :3" remain: each value goes
    // where its option goes.
    EXPECT_EQ(parsed.glut, (std::vector<std::string>{"minigolf", "-display", ":3", "-sync"}));
    EXPECT_TRUE(parsed.options.readOut);
    EXPECT_FALSE(parsed.options.aimLine);
    EXPECT_EQ(parsed.options.framesPerSecond, 30);
}

// GLUT itself complains about a -display without its value, as it always has.
TEST(CommandLine, GlutOptionWithoutValueIsLeftToGlut)
{
    const Parsed parsed = parse({"minigolf", "-display"});
    EXPECT_FALSE(parsed.status);
    EXPECT_EQ(parsed.glut, (std::vector<std::string>{"minigolf", "-display"}));
}

TEST(CommandLine, AssistTurnsOnTheFourAssists)
{
    const Parsed parsed = parse({"minigolf", "--assist"});
    EXPECT_FALSE(parsed.status);
    EXPECT_TRUE(parsed.options.readOut);
    EXPECT_TRUE(parsed.options.aimLine);
    EXPECT_TRUE(parsed.options.cameraKeys);
    EXPECT_EQ(parsed.options.framesPerSecond, CommandLine::kAssistFramesPerSecond);

    // The given rate survives an --assist that comes after it: --assist supplies its own rate just
    // where --fps has set none.
    EXPECT_EQ(parse({"minigolf", "--fps", "25", "--assist"}).options.framesPerSecond, 25);
}

TEST(CommandLine, EachAssistAlone)
{
    EXPECT_TRUE(parse({"minigolf", "--aim-line"}).options.aimLine);
    EXPECT_TRUE(parse({"minigolf", "--camera-keys"}).options.cameraKeys);
    EXPECT_FALSE(parse({"minigolf", "--camera-keys"}).options.readOut);
    // 0 stands for no rate asked for. It cannot be confused with a typed one, as "--fps 0" is
    // refused.
    EXPECT_EQ(parse({"minigolf", "--camera-keys"}).options.framesPerSecond, 0);
}

TEST(CommandLine, WatchAddsNoAssist)
{
    const Parsed parsed = parse({"minigolf", "--watch"});
    EXPECT_FALSE(parsed.status) << parsed.err;
    EXPECT_TRUE(parsed.options.watch);
    EXPECT_FALSE(parsed.options.anyAssist());
    EXPECT_FALSE(parse({"minigolf", "--assist"}).options.watch);
}

TEST(CommandLine, RoundFoldersAndScorecardBecomeAbsolute)
{
    TempDir dir;
    WorkingDirectory here(dir.path());
    // Neither "one" nor "two" is created here, so the parser accepts course folders that do not
    // exist. They are refused later, when the game starts, with the status for a bad folder.
    const Parsed parsed = parse({"minigolf", "--round", "one", "two", "--scorecard", "card.csv"});
    EXPECT_FALSE(parsed.status) << parsed.err;
    // Read back from the system rather than taken from dir.path(): that may reach the same folder
    // through a symbolic link, and paths compare by their text.
    const fs::path base = fs::current_path();
    EXPECT_EQ(parsed.options.roundFolders, (std::vector<fs::path>{base / "one", base / "two"}));
    EXPECT_EQ(parsed.options.scorecardFile, base / "card.csv");
}

// A round's scorecard names each course by its folder's name, so "." and a
// trailing "/" must still end in that name.
TEST(CommandLine, RoundFoldersEndInTheirNames)
{
    TempDir dir;
    WorkingDirectory here(dir.path());
    const fs::path base = fs::current_path();
    const Parsed parsed = parse({"minigolf", "--round", ".", "../x/", "y/./z/.."});
    ASSERT_FALSE(parsed.status) << parsed.err;
    // With /t/w as the working directory the three become /t/w, /t/x and /t/w/y. Path comparison
    // goes element by element, so a trailing "/" left in place would add an empty last element and
    // fail here.
    EXPECT_EQ(parsed.options.roundFolders, (std::vector<fs::path>{base, base.parent_path() / "x", base / "y"}));
}

TEST(CommandLine, TheMenusFolderBecomesAbsolute)
{
    TempDir dir;
    WorkingDirectory here(dir.path());
    EXPECT_TRUE(parse({"minigolf", "--player"}).options.menuFolder.empty());
    // --menu takes a single folder, so the -geometry that follows it still reaches GLUT with its
    // value.
    const Parsed parsed = parse({"minigolf", "--player", "--menu", "./", "-geometry", "500x400"});
    ASSERT_FALSE(parsed.status) << parsed.err;
    EXPECT_EQ(parsed.options.menuFolder, fs::current_path());
    EXPECT_EQ(parsed.glut, (std::vector<std::string>{"minigolf", "-geometry", "500x400"}));
}

// The menu starts with the names of --players, which makes the player's game by itself.
TEST(CommandLine, TheMenuTakesThePlayersNamed)
{
    TempDir dir;
    WorkingDirectory here(dir.path());
    // --menu without --player is refused, as MenuWithoutPlayer in the table below shows; --players
    // meets that need as well.
    const Parsed parsed = parse({"minigolf", "--players", "Ann,Bob", "--menu", "."});
    ASSERT_FALSE(parsed.status) << parsed.err;
    EXPECT_TRUE(parsed.options.player);
    EXPECT_EQ(parsed.options.players, (std::vector<std::string>{"Ann", "Bob"}));
}

TEST(CommandLine, HelpListsEveryOptionAndEndsWithStatusZero)
{
    const Parsed parsed = parse({"minigolf", "--help"});
    // An empty optional is not equal to 0, so this also fails if --help lets the game go on.
    ASSERT_EQ(parsed.status, 0);
    // Kept by hand: an option added to the game is checked here once its name joins the list. The
    // last one is GLUT's, which the game's help mentions too.
    for (const char* option :
         {"--assist", "--readout", "--aim-line", "--camera-keys", "--fps", "--round", "--scorecard", "--watch",
          "--player", "--record", "--replay", "--force", "--menu", "--players", "-display"}) {
        EXPECT_NE(parsed.out.find(option), std::string::npos) << option << " missing from\n" << parsed.out;
    }
    EXPECT_EQ(parsed.err, "");
}

TEST(CommandLine, HelpSaysWhatTheGamePlaysAndWhatTheOptionsAdd)
{
    const Parsed parsed = parse({"minigolf", "--help"});
    // The line breaks inside these phrases are part of the check, so wrapping the help text at
    // another width fails the test even with the same words.
    EXPECT_NE(parsed.out.find("plays the course in the working\ndirectory"), std::string::npos) << parsed.out;
    EXPECT_NE(parsed.out.find("one round with a\nscorecard"), std::string::npos) << parsed.out;
}

// The full prediction is the course maker's; the player's game shows the roll's start only.
TEST(CommandLine, HelpSaysWhichAimLineIsWhich)
{
    const Parsed parsed = parse({"minigolf", "--help"});
    EXPECT_NE(parsed.out.find("For course makers"), std::string::npos) << parsed.out;
    EXPECT_NE(parsed.out.find("short aim preview"), std::string::npos) << parsed.out;
}

// The player's game records into the data folder, unless a file is named or
// the course is watched: a course that changes under its strokes cannot be played back.
TEST(CommandLine, ThePlayersGameRecordsUnlessTheCourseIsWatched)
{
    const TempDir data;
    // Must come before parse(), which settles the recording's path. The 1 replaces a value already
    // set, so the path never points into the data folder of whoever runs the tests.
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    const Parsed player = parse({"minigolf", "--player"});
    ASSERT_FALSE(player.status) << player.err;
    EXPECT_EQ(player.options.recordFile.parent_path(), data.path() / "minigolf");
    EXPECT_TRUE(player.options.uniqueRecordFile) << "another game may start in the same second";
    EXPECT_TRUE(player.options.cameraKeys);
    EXPECT_EQ(player.options.framesPerSecond, 60);
    EXPECT_FALSE(player.options.readOut) << "the player's game has a read-out of its own";
    const Parsed named = parse({"minigolf", "--player", "--record", "round.json"});
    EXPECT_EQ(named.options.recordFile, fs::absolute("round.json"));
    EXPECT_FALSE(named.options.uniqueRecordFile) << "a file the player names is the one written";
    const Parsed watched = parse({"minigolf", "--player", "--watch"});
    ASSERT_FALSE(watched.status) << watched.err;
    EXPECT_TRUE(watched.options.recordFile.empty());
    EXPECT_TRUE(watched.options.watchesStrokes());
    unsetenv("XDG_DATA_HOME");
}

// Turns are the player's game: --players needs no --player, and a course of its own is a round of one.
TEST(CommandLine, PlayersTakeTurnsInThePlayersGame)
{
    const Parsed alone = parse({"minigolf", "--players", "Ann,Bob"});
    ASSERT_FALSE(alone.status) << alone.err;
    EXPECT_TRUE(alone.options.player);
    EXPECT_EQ(alone.options.players, (std::vector<std::string>{"Ann", "Bob"}));
    // Without --round the working directory becomes the one course of a round, whereas a line with
    // no options leaves roundFolders empty.
    EXPECT_EQ(alone.options.roundFolders, std::vector<fs::path>{fs::current_path()});
    // Only commas separate names; the space in "A b" and the dash in "D-4" stay. Four names is the
    // upper limit.
    const Parsed round = parse({"minigolf", "--player", "--players", "A b,C,D-4,e", "--round", "x", "y"});
    ASSERT_FALSE(round.status) << round.err;
    EXPECT_EQ(round.options.players, (std::vector<std::string>{"A b", "C", "D-4", "e"}));
    EXPECT_EQ(round.options.roundFolders.size(), 2u);
    EXPECT_TRUE(parse({"minigolf", "--player"}).options.players.empty());
    // A scorecard needs a round, and --players brings one, so this line passes without --round
    // where "--scorecard card.csv" alone is refused.
    const Parsed card = parse({"minigolf", "--players", "Ann,Bob", "--scorecard", "card.csv"});
    ASSERT_FALSE(card.status) << card.err;
    EXPECT_EQ(card.options.scorecardFile, fs::absolute("card.csv"));
}

// Names that will not do end the program with one line, status 1.
TEST(CommandLine, PlayersNamesThatWillNotDoAreOneLine)
{
    // The count is checked on the split parts, empty ones included: "Ann," gives two, passes the
    // count and fails at name 2. Names that differ just in case count as the same. "Bartholomew
    // Jones" has 17 characters and is quoted by its first 12, the space being the twelfth.
    const std::pair<const char*, const char*> bad[] = {
        {"Ann", "--players: 2 to 4 names, not 1\n"},
        {"A,B,C,D,E", "--players: 2 to 4 names, not 5\n"},
        {"Ann,,Bob", "--players: name 2: an empty name\n"},
        {"Ann,", "--players: name 2: an empty name\n"},
        {"Ann,ann", "--players: name 2: \"ann\" is named twice\n"},
        {"Ann,Bartholomew Jones", "--players: name 2: \"Bartholomew ...\" is longer than 12 characters\n"},
    };
    for (const auto& [names, message] : bad) {
        const Parsed parsed = parse({"minigolf", "--players", names});
        EXPECT_EQ(parsed.status, ExitStatus::kFailure) << names;
        // Compares the whole text, so these messages carry no pointer to --help, unlike those of
        // BadLines.
        EXPECT_EQ(parsed.err, message) << names;
        EXPECT_EQ(parsed.out, "");
    }
}

struct BadLine {
    const char* name;
    // Without the program name, which the test puts in front.
    std::vector<std::string> arguments;
    const char* named; // what the message must mention
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadLine. Failures then show the row's name instead of a dump of its bytes.
void PrintTo(const BadLine& bad, std::ostream* out)
{
    *out << bad.name;
}

class BadLines : public testing::TestWithParam<BadLine> {};

TEST_P(BadLines, EndWithUsageStatusAndAMessage)
{
    const BadLine& bad = GetParam();
    std::vector<std::string> arguments{"minigolf"};
    arguments.insert(arguments.end(), bad.arguments.begin(), bad.arguments.end());
    const Parsed parsed = parse(arguments);
    EXPECT_EQ(parsed.status, ExitStatus::kUsage);
    EXPECT_NE(parsed.err.find(bad.named), std::string::npos) << parsed.err;
    EXPECT_NE(parsed.err.find("--help"), std::string::npos) << parsed.err;
    EXPECT_EQ(parsed.out, "");
}

// The text looked for is often the option that is missing or in conflict, not the one typed: a
// lone --scorecard must mention --round. Rows that pair --menu with another option give it ".",
// which exists, so that the conflict and not the folder is what gets refused.
const BadLine kBadLines[] = {
    {"UnknownOption", {"--asist"}, "--asist"},
    {"StrayWord", {"classic"}, "classic"},
    {"FpsWithoutNumber", {"--fps"}, "--fps"},
    {"FpsNotANumber", {"--fps", "fast"}, "fast"},
    {"FpsZero", {"--fps", "0"}, "0"},
    {"FpsTooHigh", {"--fps", "100000"}, "100000"},
    {"RoundWithoutFolder", {"--round"}, "--round"},
    {"ScorecardWithoutRound", {"--scorecard", "card.csv"}, "--round"},
    // A round changes folder from course to course; the watch looks at one.
    {"WatchInARound", {"--watch", "--round", "a"}, "--round"},
    // A watched course changes under its strokes: they could not be played back.
    {"WatchRecording", {"--watch", "--record", "round.json"}, "--record"},
    {"WatchPlayingBack", {"--player", "--watch", "--replay", "round.json"}, "--replay"},
    {"RecordAndReplay", {"--record", "a.json", "--replay", "b.json"}, "--replay"},
    {"ForceWithoutReplay", {"--force"}, "--replay"},
    {"RecordInMissingFolder",
     {"--record", "no/such/folder/round.json"},
     "no/such/folder/round.json: its folder does not exist"},
    {"RecordOnAFolder", {"--record", "."}, ".: is a directory"},
    {"ScorecardInMissingFolder", {"--round", "a", "--scorecard", "no/such/folder/card.csv"}, "no/such/folder"},
    // The menu is the player's game's, and it chooses the courses itself.
    {"MenuWithoutPlayer", {"--menu", "."}, "--player"},
    {"MenuWithoutFolder", {"--player", "--menu"}, "--menu"},
    {"MenuOfNoFolder", {"--player", "--menu", "no/such/folder"}, "no/such/folder"},
    {"MenuAndRound", {"--player", "--menu", ".", "--round", "a"}, "--round"},
    {"MenuAndReplay", {"--player", "--menu", ".", "--replay", "round.json"}, "--replay"},
    {"MenuAndWatch", {"--player", "--menu", ".", "--watch"}, "--watch"},
    {"PlayersWithoutNames", {"--players"}, "--players"},
    // A replay's players are the recording's.
    {"PlayersOfAReplay", {"--players", "Ann,Bob", "--replay", "round.json"}, "--replay"},
    {"PlayersOnAWatchedCourse", {"--players", "Ann,Bob", "--watch"}, "--watch"},
};

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Options, BadLines, testing::ValuesIn(kBadLines),
                         [](const testing::TestParamInfo<BadLine>& info) { return info.param.name; });

} // namespace
