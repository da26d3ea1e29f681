/*
 * Checks recordings in which players take turns: such a round is written as version 2, names its
 * players and gives each stroke and report the index of its player. The tests start from one round
 * for two players, built in memory and written to JSON. They read it back, cut it short, swap a
 * piece of its text or add to it, and compare the result or the error. RecordingReader works out
 * whose turn it is from the reports that came before, so the order of attempts in the sample round
 * matters.
 */
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "record/RecordingReader.h"
#include "record/RecordingWriter.h"

namespace {

// Attempt, player and ending are what the turn rules look at; the rest is the same for each
// stroke. The last place, 2, 0.07, 3, is spelled out again in kBobsStroke and has to change
// together with it.
Recording::Stroke stroke(int attempt, int player, StrokeEnding ending)
{
    Recording::Stroke played{attempt, 250, 1.5, Triple(1.0f, 0.07f, 1.0f), ending, 90, Triple(2.0f, 0.07f, 3.0f)};
    played.player = player;
    return played;
}

// The braces fill the struct in the order of its members, where givenUp stands before player,
// although callers here pass it last.
Recording::Attempt report(int strokes, bool holed, int player, bool givenUp = false)
{
    return {strokes, 0.5, 40, holed, givenUp, player};
}

// Two players on two courses: Ann holes in two attempts, Bob gives up; on the
// second Ann holes and Bob's turn is under way.
Recording turnsRound()
{
    Recording recording;
    recording.players = {"Ann", "Bob"};
    Recording::Course first;
    first.name = "a";
    first.hash = "fnv1a64:0123456789abcdef";
    first.par = 2;
    // Attempts are numbered on through the course and do not start again for the next player:
    // Ann's are 1 and 2, so Bob's first is 3. Players are given as indexes into the list of names.
    first.strokes = {stroke(1, 0, StrokeEnding::Fell), stroke(2, 0, StrokeEnding::Holed),
                     stroke(3, 1, StrokeEnding::Rest)};
    first.attempts = {report(1, false, 0), report(1, true, 0), report(1, false, 1, true)};
    Recording::Course second;
    second.name = "b";
    second.hash = "fnv1a64:fedcba9876543210";
    second.strokes = {stroke(1, 0, StrokeEnding::Holed), stroke(2, 1, StrokeEnding::Rest)};
    // One report for two attempts with strokes leaves attempt 2 open. The reader takes that,
    // because strokes may belong to the attempt after the last report.
    second.attempts = {report(1, true, 0)};
    recording.courses = {first, second};
    return recording;
}

// The strokes and the report picked out by index are Bob's, whose index is 1. The comparison of
// the whole text at the end covers the remaining fields.
TEST(TurnsRecording, IsVersionTwoAndReadsBackWithWhoseEachStrokeWas)
{
    const Recording written = turnsRound();
    const std::string text = RecordingWriter::toJson(written);
    EXPECT_NE(text.find("\"version\": 2"), std::string::npos) << text;
    std::string error;
    const std::optional<Recording> read = RecordingReader::parse(text, "round.json", error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->players, written.players);
    EXPECT_EQ(read->courses[0].strokes[2].player, 1);
    EXPECT_EQ(read->courses[0].attempts[2].player, 1);
    EXPECT_EQ(read->courses[1].strokes[1].player, 1);
    EXPECT_EQ(RecordingWriter::toJson(*read), text);
}

// One player's round is written as it always was: version 1, nobody named.
TEST(TurnsRecording, OnePlayersRoundStaysVersionOne)
{
    Recording one = turnsRound();
    one.players.clear();
    // Bob's strokes and reports carry index 1, which has no meaning once the list of names is
    // empty, so they are all put down to player 0.
    for (Recording::Course& course : one.courses) {
        for (Recording::Stroke& played : course.strokes) {
            played.player = 0;
        }
        for (Recording::Attempt& attempt : course.attempts) {
            attempt.player = 0;
        }
    }
    const std::string text = RecordingWriter::toJson(one);
    EXPECT_NE(text.find("\"version\": 1"), std::string::npos) << text;
    EXPECT_EQ(text.find("player"), std::string::npos) << text;
    // A version 1 recording's fields of a later version are not read.
    std::string error;
    // Puts a number where version 2 demands a list. That the document is still accepted shows that
    // the field is passed over because of the version, not checked and found good. The text is
    // copied first, as insert changes the string it is called on.
    const std::string withPlayers = std::string(text).insert(text.find("\"courses\""), "\"players\": 7, ");
    const std::optional<Recording> read = RecordingReader::parse(withPlayers, "round.json", error);
    ASSERT_TRUE(read) << error;
    EXPECT_TRUE(read->players.empty());
}

// One edit to the good document and a piece of the error it must lead to. An empty replacement
// takes the text out.
struct BadTurns {
    const char* name;
    // What replaces the first occurrence of from in the good document.
    std::string from;
    std::string to;
    const char* problem;
};

// Lets GoogleTest show a failing case by its name.
std::ostream& operator<<(std::ostream& out, const BadTurns& bad)
{
    return out << bad.name;
}

class BadTurnsRecordings : public ::testing::TestWithParam<BadTurns> {};

TEST_P(BadTurnsRecordings, AreOneLineNamingTheFileThePlaceAndTheProblem)
{
    std::string text = RecordingWriter::toJson(turnsRound());
    const BadTurns& bad = GetParam();
    const std::size_t at = text.find(bad.from);
    // When the writer's layout changes, the piece to replace may no longer be found. The case then
    // stops here and shows the piece, before replace would throw for the position npos.
    ASSERT_NE(at, std::string::npos) << bad.from;
    text.replace(at, bad.from.size(), bad.to);
    std::string error;
    EXPECT_FALSE(RecordingReader::parse(text, "round.json", error)) << text;
    EXPECT_EQ(error.rfind("round.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(bad.problem), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// This and the next constant repeat the writer's layout to the character, line breaks and indents
// included. In the stroke, 0.07000000029802322 is the float 0.07 widened to a double.
const std::string kPlayers = "\"players\": [\n    \"Ann\",\n    \"Bob\"\n  ]";
// The first course's third stroke, Bob's.
const std::string kBobsStroke = "\"to\": [\n            2.0,\n            0.07000000029802322,\n            3.0\n"
                                "          ],\n          \"player\": 1";

// kBobsStroke ends in the digit of the player, so replacing its last character changes whose
// stroke it is: 2 is past the last index, and 0 is Ann, who already holed out in attempt 2. The
// report out of turn names Bob while Ann, who missed in attempt 1, is still playing. Problems with
// a name count from 1, as in "name 2", while list indexes count from 0, as in "players[1]". "Ann"
// and "ANN" count as the same name.
INSTANTIATE_TEST_SUITE_P(
    Recording, BadTurnsRecordings,
    ::testing::Values(
        BadTurns{"no players", kPlayers + ",", "", "players: missing"},
        BadTurns{"players in one string", kPlayers, "\"players\": \"Ann,Bob\"", "players: expected a list"},
        BadTurns{"one player", kPlayers, "\"players\": [\"Ann\"]", "players: 2 to 4 names, not 1"},
        BadTurns{"five players", kPlayers, "\"players\": [\"A\", \"B\", \"C\", \"D\", \"E\"]",
                 "players: more than 4 entries"},
        BadTurns{"a number for a name", kPlayers, "\"players\": [\"Ann\", 7]", "players[1]: expected a string"},
        BadTurns{"an empty name", kPlayers, "\"players\": [\"Ann\", \"\"]", "players: name 2: an empty name"},
        BadTurns{"a name twice", kPlayers, "\"players\": [\"Ann\", \"ANN\"]",
                 "players: name 2: \"ANN\" is named twice"},
        BadTurns{"a name too long", kPlayers, "\"players\": [\"Ann\", \"" + std::string(5000, 'b') + "\"]",
                 "players: name 2: \"bbbbbbbbbbbb...\" is longer than 12 characters"},
        BadTurns{"a control character", kPlayers, "\"players\": [\"Ann\", \"B\\u001b[2Jb\"]",
                 "players: name 2: a name with a character other than"},
        BadTurns{"a stroke of nobody", "],\n          \"player\": 0", "]", "courses[0].strokes[0].player: missing"},
        BadTurns{"a player past the last", kBobsStroke,
                 std::string(kBobsStroke).replace(kBobsStroke.size() - 1, 1, "2"),
                 "courses[0].strokes[2].player: expected a whole number from 0 to 1"},
        BadTurns{"a player in words", kBobsStroke,
                 std::string(kBobsStroke).replace(kBobsStroke.size() - 1, 1, "\"Bob\""),
                 "courses[0].strokes[2].player: expected a whole number"},
        BadTurns{"a stroke by the player not playing", kBobsStroke,
                 std::string(kBobsStroke).replace(kBobsStroke.size() - 1, 1, "0"),
                 "courses[0].strokes[2].player: expected 1, the player of attempt 3"},
        BadTurns{"a report out of turn", "\"holed\": false,\n          \"player\": 0",
                 "\"holed\": false,\n          \"player\": 1",
                 "courses[0].attempts[0].player: expected 0, whose turn it was"}));

// Once every player has played the course out nothing more is played on it.
TEST(TurnsRecording, NothingAfterEveryPlayersTurn)
{
    Recording recording = turnsRound();
    Recording::Course& second = recording.courses[1];
    // Closes Bob's open attempt with a ball in the hole. Ann had already holed, so both are done
    // with this course.
    second.attempts.push_back(report(2, true, 1));
    // Uses EXPECT and not ASSERT, because an ASSERT returns without a value and this lambda has to
    // return the message.
    const auto refused = [](const Recording& bad) {
        std::string error;
        EXPECT_FALSE(RecordingReader::parse(RecordingWriter::toJson(bad), "round.json", error));
        return error;
    };
    Recording stroked = recording;
    // Two reports would allow strokes of attempt 3, as 2 + 1 is 3, so the number itself is in
    // range and the finished turns are the ground for refusal.
    stroked.courses[1].strokes.push_back(stroke(3, 1, StrokeEnding::Rest));
    EXPECT_EQ(refused(stroked), "round.json: courses[1].strokes[2]: a stroke after every player's turn on the course");
    Recording reported = recording;
    reported.courses[1].attempts.push_back(report(0, false, 1));
    EXPECT_EQ(refused(reported),
              "round.json: courses[1].attempts[2]: a report after every player's turn on the course");
    // The finished round is accepted as it stands, so the refusals above come from the added
    // stroke and the added report.
    std::string error;
    EXPECT_TRUE(RecordingReader::parse(RecordingWriter::toJson(recording), "round.json", error)) << error;
}

// Cut anywhere, the document is one line naming the file, never a crash.
TEST(TurnsRecording, CutShortAnywhereIsOneLineNamingTheFile)
{
    const std::string text = RecordingWriter::toJson(turnsRound());
    // Starts with the empty text and ends two characters short of the whole. Without just its last
    // character the document might still be complete, as when that is a line break. Adding 1 on
    // the left avoids subtracting from an unsigned size.
    for (std::size_t length = 0; length + 1 < text.size(); ++length) {
        std::string error;
        EXPECT_FALSE(RecordingReader::parse(text.substr(0, length), "round.json", error)) << length;
        EXPECT_EQ(error.rfind("round.json: ", 0), 0u) << length << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

} // namespace
