#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/round/Round.h"
#include "support/ChildProcess.h"
#include "support/PuttingGreen.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Bytes a full disk still takes: fewer than a card.
constexpr rlim_t kCardBytesTaken = 16;

const char* const kSettings = "start 1 0.07 1\nradius 0.05\nvelocity 0 0 0\na 0 0 0\nb 1 0 0\nc 0 0 1\n";

// Strokes played on the current course before its ball is holed.
void playStrokes(Round& round, int strokes)
{
    for (int i = 0; i < strokes; ++i) {
        round.countStroke(false);
    }
}

// Course folders in a temporary directory, each readable until a test spoils one.
class RoundFolders : public testing::Test {
protected:
    fs::path course(const std::string& name, const std::string& card = "")
    {
        const fs::path folder = m_dir.path() / name;
        fs::create_directory(folder);
        m_dir.write(name + "/scene.txt", PuttingGreen::scene());
        m_dir.write(name + "/input.txt", kSettings);
        if (!card.empty()) {
            m_dir.write(name + "/course.txt", card);
        }
        return folder;
    }

    std::optional<Round> prepare(const std::vector<fs::path>& folders, const fs::path& scorecard = {})
    {
        m_error.clear();
        return Round::prepare(folders, scorecard, m_error);
    }

    TempDir m_dir;
    std::string m_error;
};

TEST_F(RoundFolders, PlaysTheCoursesInTurnAndScoresThem)
{
    const fs::path first = course("first", "par 3\n");
    const fs::path second = course("second");
    const fs::path csv = m_dir.path() / "card.csv";
    std::optional<Round> round = prepare({first, second}, csv);
    ASSERT_TRUE(round) << m_error;

    const WorkingDirectory restore(fs::current_path());
    round->enterCourse();
    EXPECT_EQ(fs::current_path(), first);
    playStrokes(*round, 5); // an attempt given up
    playStrokes(*round, 2); // and the one that holed
    ASSERT_EQ(round->endTurn(), TurnOrder::Next::Course);
    round->enterCourse();
    EXPECT_EQ(fs::current_path(), second);
    playStrokes(*round, 1);
    EXPECT_FALSE(round->isOver());
    EXPECT_EQ(round->endTurn(), TurnOrder::Next::End);
    EXPECT_TRUE(round->isOver());

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_TRUE(round->finish(out, err));
    EXPECT_EQ(out.str(), "Scorecard\n"
                         "Course   Par  Strokes     To par\n"
                         "first      3        7         +4\n"
                         "second     -        1          -\n"
                         "Total      3        8         +4\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(readFile(csv), "course,par,strokes,to_par,holed\n"
                             "first,3,7,4,yes\n"
                             "second,,1,,yes\n"
                             "Total,3,8,4,\n");
}

// A window closed halfway: the courses not reached are left out, the current one is not holed.
TEST_F(RoundFolders, ScorecardOfARoundLeftHalfway)
{
    std::optional<Round> round = prepare({course("a", "par 2"), course("b", "par 3"), course("c", "par 4")});
    ASSERT_TRUE(round) << m_error;
    playStrokes(*round, 2);
    ASSERT_EQ(round->endTurn(), TurnOrder::Next::Course);
    playStrokes(*round, 9);
    const Scorecard card = round->scorecard();
    ASSERT_EQ(card.getEntries().size(), 2u);
    EXPECT_TRUE(card.getEntries()[0].holed);
    EXPECT_FALSE(card.getEntries()[1].holed);
    EXPECT_EQ(card.totalStrokes(), 11);
    EXPECT_EQ(card.toPar(), 0);
}

// A hole in one, then space pressed twice on the holed ball: the course's score
// stays one, and the next course counts from nothing.
TEST_F(RoundFolders, StrokesOnAHoledBallDoNotCount)
{
    std::optional<Round> round = prepare({course("a", "par 3"), course("b", "par 3")});
    ASSERT_TRUE(round) << m_error;
    round->countStroke(false);
    round->countStroke(true);
    round->countStroke(true);
    ASSERT_EQ(round->endTurn(), TurnOrder::Next::Course);
    playStrokes(*round, 2);
    EXPECT_EQ(round->endTurn(), TurnOrder::Next::End);
    const Scorecard card = round->scorecard();
    ASSERT_EQ(card.getEntries().size(), 2u);
    EXPECT_EQ(card.getEntries()[0].strokes, 1);
    EXPECT_EQ(card.getEntries()[1].strokes, 2);
    EXPECT_EQ(card.toPar(), -3);
}

// Two players: each plays a course out, the next tees off, then the next
// course; the card has a column each, in the terminal and the CSV file.
TEST_F(RoundFolders, PlayersTakeTurnsAndTheCardNamesTheWinner)
{
    const fs::path csv = m_dir.path() / "card.csv";
    std::optional<Round> round =
        Round::prepare({course("a", "par 2"), course("b", "par 3")}, csv, m_error, {"Ann", "Bob"});
    ASSERT_TRUE(round) << m_error;
    playStrokes(*round, 3);
    ASSERT_EQ(round->endTurn(), TurnOrder::Next::Player);
    EXPECT_EQ(round->turns().playerName(), "Bob");
    playStrokes(*round, 1);
    round->giveUp();
    ASSERT_EQ(round->endTurn(), TurnOrder::Next::Course);
    EXPECT_EQ(round->turns().playerName(), "Ann");
    playStrokes(*round, 2);
    ASSERT_EQ(round->endTurn(), TurnOrder::Next::Player);
    playStrokes(*round, 2);
    EXPECT_EQ(round->endTurn(), TurnOrder::Next::End);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_TRUE(round->finish(out, err)) << err.str();
    EXPECT_EQ(out.str(), "Scorecard\n"
                         "Course   Par     Ann     Bob\n"
                         "a          2       3      5*\n"
                         "b          3       2       2\n"
                         "Total      5       5       7\n"
                         "To par             E      +2\n"
                         "* given up: par + 3\n"
                         "Winner: Ann, 5 strokes\n");
    EXPECT_EQ(readFile(csv), "course,par,Ann,Bob\na,2,3,5\nb,3,2,2\nTotal,5,5,7\n");
}

// Names from anywhere (a menu, say) are checked as the command line checks them.
TEST_F(RoundFolders, PlayersThatWillNotDoAreNamed)
{
    EXPECT_FALSE(Round::prepare({course("a")}, {}, m_error, {"Ann", "ann"}));
    EXPECT_EQ(m_error, "players: name 2: \"ann\" is named twice");
    EXPECT_FALSE(Round::prepare({course("b")}, {}, m_error, {"Ann"}));
    EXPECT_EQ(m_error, "players: 2 to 4 names, not 1");
}

TEST_F(RoundFolders, AScorecardThatCannotBeWrittenIsNamed)
{
    const fs::path csv = m_dir.path() / "card.csv";
    std::optional<Round> round = prepare({course("a")}, csv);
    ASSERT_TRUE(round) << m_error;
    // A folder put in the card's place while the round was played.
    fs::create_directory(csv);
    round->endTurn();
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_FALSE(round->finish(out, err));
    EXPECT_NE(out.str().find("Total"), std::string::npos);
    EXPECT_EQ(err.str(), csv.string() + ": the scorecard cannot be written\n");
}

// A card that cannot be written whole (here a disk that takes only a few bytes)
// leaves the card that was there, whole.
TEST_F(RoundFolders, AScorecardIsWrittenWholeOrNotAtAll)
{
    const std::string older = "course,par,strokes,to_par,holed\nanother round,3,2,-1,yes\n";
    const fs::path csv = m_dir.write("card.csv", older);
    std::optional<Round> round = prepare({course("a", "par 3\n")}, csv);
    ASSERT_TRUE(round) << m_error;
    round->endTurn();
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kCardBytesTaken, kCardBytesTaken};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::ostringstream out;
        std::ostringstream err;
        _exit(round->finish(out, err) ? 1 : 0);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the card was written on a full disk";
    EXPECT_EQ(readFile(csv), older);
}

// A scorecard that could not be written at the end is named before the round starts.
TEST_F(RoundFolders, AScorecardPathThatCannotBeWrittenEndsThePreparation)
{
    const fs::path folder = m_dir.path() / "cards";
    fs::create_directory(folder);
    mkfifo((m_dir.path() / "pipe.csv").c_str(), 0600);
    const std::pair<fs::path, std::string> cases[] = {
        {folder, ": is a directory"},
        {m_dir.path() / "pipe.csv", ": is a named pipe, not a regular file"},
        {m_dir.path() / "nowhere" / "card.csv", ": its folder does not exist"},
    };
    const fs::path good = course("a");
    for (const auto& [path, problem] : cases) {
        EXPECT_FALSE(prepare({good}, path)) << path;
        EXPECT_EQ(m_error, path.string() + problem);
    }
}

struct Spoiled {
    const char* name;
    std::string file; // written into the folder; a name ending in "/" becomes a folder
    std::string content;
    bool remove;
    std::string error; // after the folder's path
};

void PrintTo(const Spoiled& spoiled, std::ostream* out)
{
    *out << spoiled.name;
}

class SpoiledFolders : public RoundFolders, public testing::WithParamInterface<Spoiled> {};

TEST_P(SpoiledFolders, AreNamedBeforeAnythingOpens)
{
    const Spoiled& spoiled = GetParam();
    const fs::path good = course("good");
    const fs::path bad = course("bad");
    const fs::path file = bad / spoiled.file;
    if (spoiled.remove) {
        fs::remove(file);
    }
    if (!spoiled.content.empty()) {
        m_dir.write("bad/" + spoiled.file, spoiled.content);
    }
    if (spoiled.file.back() == '/') {
        fs::remove(bad / spoiled.file.substr(0, spoiled.file.size() - 1));
        fs::create_directory(file);
    }
    EXPECT_FALSE(prepare({good, bad}));
    EXPECT_EQ(m_error.rfind(bad.string() + spoiled.error, 0), 0u) << m_error;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, SpoiledFolders,
    testing::Values(
        Spoiled{"NoScene", "scene.txt", "", true, "/scene.txt: cannot be opened (No such file or directory)"},
        Spoiled{"NoSettings", "input.txt", "", true, "/input.txt: cannot be opened (No such file or directory)"},
        Spoiled{"SceneIsAFolder", "scene.txt/", "", false, "/scene.txt: is a directory, not a regular file"},
        Spoiled{"BadScene", "scene.txt", "3\n0 0 0\n1 0 zero\n0 0 1\n1\n0 1 2 0 1 0\n", false, "/scene.txt:3: "},
        Spoiled{"BadSettings", "input.txt", "start 1 0.07 1\nradius wide\n", false, "/input.txt:2: "},
        Spoiled{"BadCard", "course.txt", "par 3\n\npar three\n", false, "/course.txt:3: "},
        // Two courses of such a par overflowed the scorecard's total.
        Spoiled{"ParBeyondAnyHole", "course.txt", "par 2147483647\n", false,
                "/course.txt:1: \"par\" needs one whole number from 1 to 1000"},
        Spoiled{"CardIsAFolder", "course.txt/", "", false, "/course.txt: is a directory, not a regular file"}),
    [](const testing::TestParamInfo<Spoiled>& info) { return info.param.name; });

// The bundled courses read as a round, each with its par: the fair par that
// `minigolf-course solve` finds.
TEST_F(RoundFolders, BundledCoursesHaveTheirFairPar)
{
    const fs::path courses = fs::path(MINIGOLF_SOURCE_DIR) / "courses";
    const std::optional<Round> round = prepare({courses / "classic", courses / "mesa"});
    ASSERT_TRUE(round) << m_error;
    std::optional<Round> played = round;
    played->endTurn();
    const Scorecard card = played->scorecard();
    ASSERT_EQ(card.getEntries().size(), 2u);
    EXPECT_EQ(card.getEntries()[0].course, "classic");
    EXPECT_EQ(card.getEntries()[0].par, 2);
    EXPECT_EQ(card.getEntries()[1].course, "mesa");
    EXPECT_EQ(card.getEntries()[1].par, 2);
}

TEST_F(RoundFolders, MissingFolderOrAFileInItsPlace)
{
    const fs::path good = course("good");
    EXPECT_FALSE(prepare({good, m_dir.path() / "nowhere"}));
    EXPECT_EQ(m_error, (m_dir.path() / "nowhere").string() + ": no such course folder");
    const fs::path file = m_dir.write("plain", "text");
    EXPECT_FALSE(prepare({file, good}));
    EXPECT_EQ(m_error, file.string() + ": not a folder");
}

} // namespace

// A hole given up scores par + 3 (or one more than the strokes played), counts
// to par, and the table marks it and names the rule.
TEST_F(RoundFolders, AHoleGivenUpScoresParPlusThree)
{
    std::optional<Round> round = prepare({course("a", "par 2"), course("b", "par 3"), course("c")});
    ASSERT_TRUE(round) << m_error;
    playStrokes(*round, 1);
    round->giveUp();
    ASSERT_EQ(round->endTurn(), TurnOrder::Next::Course);
    playStrokes(*round, 8);
    round->giveUp();
    ASSERT_EQ(round->endTurn(), TurnOrder::Next::Course);
    round->giveUp();
    EXPECT_EQ(round->endTurn(), TurnOrder::Next::End);
    const Scorecard card = round->scorecard();
    ASSERT_EQ(card.getEntries().size(), 3u);
    EXPECT_EQ(card.getEntries()[0].strokes, 5);
    EXPECT_EQ(card.getEntries()[1].strokes, 9);
    EXPECT_EQ(card.getEntries()[2].strokes, 3);
    EXPECT_FALSE(card.getEntries()[0].holed);
    EXPECT_TRUE(card.getEntries()[0].givenUp);
    EXPECT_EQ(card.toPar(), 9);
    std::ostringstream table;
    card.writeTable(table);
    EXPECT_EQ(table.str(), "Scorecard\n"
                           "Course   Par  Strokes     To par\n"
                           "a          2        5        +3*\n"
                           "b          3        9        +6*\n"
                           "c          -        3         -*\n"
                           "Total      5       17         +9\n"
                           "* given up: par + 3\n");
}
