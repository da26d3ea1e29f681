/*
 * Turns the text of a recording into a Recording, or into one line that names the place and the
 * problem. read() checks and loads the file and passes its text to parse(), which bounds the
 * nesting, parses the JSON and walks it from readDocument() down to each stroke and report. The
 * small helpers check type and range before they convert, and throw Malformed with the path of the
 * field; parse() turns that into the error text. Turns are checked per course, after its strokes
 * and reports have been read.
 */
#include "record/RecordingReader.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "club/Club.h"
#include "play/CourseCard.h"
#include "play/PlayerNames.h"
#include "platform/RegularFile.h"
#include "record/RecordingWriter.h"
#include "record/StrokeEndingName.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A field that is not as the format says: its place in the document and the problem.
struct Malformed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An empty place is the document itself, so its keys get no leading dot. Nested calls build the
// whole path: at(at("courses", 2), "par") gives "courses[2].par".
std::string at(const std::string& place, const std::string& key)
{
    return place.empty() ? key : place + "." + key;
}

std::string at(const std::string& place, std::size_t index)
{
    return place + "[" + std::to_string(index) + "]";
}

// The reference returned points into the parsed document and lasts no longer than it.
const json& field(const json& object, const std::string& place, const std::string& key)
{
    // Told apart from a missing key, so a number or list where an object belongs is named as such.
    if (!object.is_object()) {
        throw Malformed(place.empty() ? std::string("not a JSON object") : place + ": not an object");
    }
    const auto found = object.find(key);
    if (found == object.end()) {
        throw Malformed(at(place, key) + ": missing");
    }
    return *found;
}

int integer(const json& object, const std::string& place, const std::string& key, int low, int high)
{
    const json& value = field(object, place, key);
    // Compared as a double, which holds each int exactly, before the conversion: 5000000000 is
    // refused here, where a plain conversion to int would cut it down to another number. A value
    // written 3.0 is no integer to the JSON library and is refused too.
    if (!value.is_number_integer() || value.get<double>() < low || value.get<double>() > high) {
        throw Malformed(at(place, key) + ": expected a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high));
    }
    return value.get<int>();
}

double number(const json& value, const std::string& place)
{
    // The bound is float's although a double is returned, since point() narrows its coordinates to
    // float: 1e39 is a finite double but would not fit.
    if (!value.is_number() || !std::isfinite(value.get<double>()) ||
        std::abs(value.get<double>()) > std::numeric_limits<float>::max()) {
        throw Malformed(place + ": expected a number");
    }
    return value.get<double>();
}

// A number from low to high, both included.
double number(const json& object, const std::string& place, const std::string& key, double low, double high)
{
    const double value = number(field(object, place, key), at(place, key));
    if (value < low || value > high) {
        std::ostringstream range;
        range << at(place, key) << ": expected a number from " << low << " to " << high;
        throw Malformed(range.str());
    }
    return value;
}

const json& list(const json& object, const std::string& place, const std::string& key, std::size_t limit)
{
    const json& value = field(object, place, key);
    if (!value.is_array()) {
        throw Malformed(at(place, key) + ": expected a list");
    }
    if (value.size() > limit) {
        throw Malformed(at(place, key) + ": more than " + std::to_string(limit) + " entries");
    }
    return value;
}

Triple point(const json& object, const std::string& place, const std::string& key)
{
    const json& value = field(object, place, key);
    const std::string where = at(place, key);
    if (!value.is_array() || value.size() != 3) {
        throw Malformed(where + ": expected a point [x, y, z]");
    }
    return Triple(static_cast<float>(number(value[0], at(where, 0))),
                  static_cast<float>(number(value[1], at(where, 1))),
                  static_cast<float>(number(value[2], at(where, 2))));
}

std::string text(const json& object, const std::string& place, const std::string& key)
{
    const json& value = field(object, place, key);
    if (!value.is_string()) {
        throw Malformed(at(place, key) + ": expected a string");
    }
    return value.get<std::string>();
}

// The deepest nesting of lists and objects accepted; a recording needs four.
constexpr int kMaxDepth = 16;

// Counted before parsing: a hostile file of nested brackets would otherwise take the stack.
bool tooDeep(const std::string& content)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : content) {
        if (inString) {
            // Uses escaped as the previous character left it, so it must come before the next
            // line: in "a\"[" the quote after the backslash does not end the string, and the
            // bracket stays uncounted.
            inString = escaped || c != '"';
            // A backslash that is itself escaped starts no new escape, so the quote after two
            // backslashes ends the string.
            escaped = !escaped && c == '\\';
            continue;
        }
        inString = c == '"';
        // A stray closing bracket can take depth below zero; such text is left for the parser to
        // refuse.
        depth += c == '[' || c == '{' ? 1 : c == ']' || c == '}' ? -1 : 0;
        if (depth > kMaxDepth) {
            return true;
        }
    }
    return false;
}

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

// player keeps its default of 0 here; setPlayers() fills it in once checkTurns() has found the
// turns in order.
Recording::Stroke readStroke(const json& value, const std::string& place)
{
    Recording::Stroke stroke;
    stroke.attempt = integer(value, place, "attempt", 1, kMaxInt);
    stroke.aim = integer(value, place, "aim", -Club::kMaxAngle, Club::kMaxAngle);
    stroke.power = number(value, place, "power", -RecordingReader::kMaxPower, RecordingReader::kMaxPower);
    stroke.from = point(value, place, "from");
    const std::optional<StrokeEnding> ending = StrokeEndingName::parse(text(value, place, "ending"));
    if (!ending) {
        throw Malformed(at(place, "ending") + ": expected holed, rest, fell or moving");
    }
    stroke.ending = *ending;
    stroke.frames = integer(value, place, "frames", 0, kMaxInt);
    stroke.to = point(value, place, "to");
    return stroke;
}

// Optional: only an attempt that gave its hole up has it.
constexpr const char* kGivenUp = "given_up";

Recording::Attempt readAttempt(const json& value, const std::string& place)
{
    Recording::Attempt attempt;
    attempt.strokes = integer(value, place, "strokes", 0, kMaxInt);
    attempt.minutes = number(field(value, place, "minutes"), at(place, "minutes"));
    // number() with only a place has no lower bound, so the sign is checked on its own.
    if (attempt.minutes < 0.0) {
        throw Malformed(at(place, "minutes") + ": expected a number from 0 up");
    }
    attempt.score = integer(value, place, "score", kMinInt, kMaxInt);
    const json& holed = field(value, place, "holed");
    if (!holed.is_boolean()) {
        throw Malformed(at(place, "holed") + ": expected true or false");
    }
    attempt.holed = holed.get<bool>();
    // value is known to be an object by now, as field() has checked it; without the key givenUp
    // stays false.
    if (value.contains(kGivenUp)) {
        const json& givenUp = value[kGivenUp];
        if (!givenUp.is_boolean()) {
            throw Malformed(at(place, kGivenUp) + ": expected true or false");
        }
        attempt.givenUp = givenUp.get<bool>();
    }
    return attempt;
}

constexpr const char* kPlayer = "player";

// With turns, whose each stroke and report was: every player plays the course
// out in turn, from the first, and a turn ends with a report that holed the
// ball or gave it up; a stroke is played by the player of its attempt.
void checkTurns(const Recording::Course& course, const json& value, const std::string& place, int players)
{
    const std::string strokesPlace = at(place, "strokes");
    const std::string attemptsPlace = at(place, "attempts");
    std::vector<int> attemptPlayers;
    // The index of the player whose turn it is; it reaches players when all have played the course
    // out.
    int turn = 0;
    for (std::size_t i = 0; i < course.attempts.size(); ++i) {
        const int player = integer(value["attempts"][i], at(attemptsPlace, i), kPlayer, 0, players - 1);
        // With two players, two reports that holed the ball bring turn to 2, so a third report has
        // no player left.
        if (turn == players) {
            throw Malformed(at(attemptsPlace, i) + ": a report after every player's turn on the course");
        }
        if (player != turn) {
            throw Malformed(at(at(attemptsPlace, i), kPlayer) + ": expected " + std::to_string(turn) +
                            ", whose turn it was");
        }
        attemptPlayers.push_back(player);
        // A report with neither leaves turn alone: the same player goes on with a further attempt.
        if (course.attempts[i].holed || course.attempts[i].givenUp) {
            ++turn;
        }
    }
    for (std::size_t i = 0; i < course.strokes.size(); ++i) {
        const int player = integer(value["strokes"][i], at(strokesPlace, i), kPlayer, 0, players - 1);
        // readStroke() allows no attempt below 1, so neither this cast nor attempt - 1 further
        // down can wrap around.
        const std::size_t attempt = static_cast<std::size_t>(course.strokes[i].attempt);
        // An attempt beyond the reports is the one under way, which needs a player whose turn is
        // still open.
        if (attempt > attemptPlayers.size() && turn == players) {
            throw Malformed(at(strokesPlace, i) + ": a stroke after every player's turn on the course");
        }
        // With reports by players 0 and 1, attempt 2 looks up entry 1 and gives player 1; attempt
        // 3 has no report yet and falls to turn.
        const int expected = attempt <= attemptPlayers.size() ? attemptPlayers[attempt - 1] : turn;
        if (player != expected) {
            throw Malformed(at(at(strokesPlace, i), kPlayer) + ": expected " + std::to_string(expected) +
                            ", the player of attempt " + std::to_string(attempt));
        }
    }
}

// Reads without a check of its own, so it must run after checkTurns(), which has proved each
// entry's player present and in range.
void setPlayers(Recording::Course& course, const json& value)
{
    for (std::size_t i = 0; i < course.attempts.size(); ++i) {
        course.attempts[i].player = value["attempts"][i][kPlayer].get<int>();
    }
    for (std::size_t i = 0; i < course.strokes.size(); ++i) {
        course.strokes[i].player = value["strokes"][i][kPlayer].get<int>();
    }
}

std::vector<std::string> readPlayers(const json& document)
{
    const json& names = list(document, "", "players", PlayerNames::kMost);
    std::vector<std::string> players;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].is_string()) {
            throw Malformed(at("players", i) + ": expected a string");
        }
        players.push_back(names[i].get<std::string>());
    }
    if (const std::optional<std::string> problem = PlayerNames::problem(players)) {
        throw Malformed("players: " + *problem);
    }
    return players;
}

// players: the number taking turns, 0 for a recording of one player.
Recording::Course readCourse(const json& value, const std::string& place, int players)
{
    Recording::Course course;
    course.name = text(value, place, "name");
    course.hash = text(value, place, "hash");
    // The key has to be there even without a par: null leaves par empty, while a missing key is
    // refused by field().
    if (!field(value, place, "par").is_null()) {
        course.par = integer(value, place, "par", CourseCard::kLowestPar, CourseCard::kHighestPar);
    }
    const json& strokes = list(value, place, "strokes", RecordingReader::kMaxEntries);
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        course.strokes.push_back(readStroke(strokes[i], at(at(place, "strokes"), i)));
        // Attempt numbers may repeat or rise but not fall: 1, 1, 2 passes and 1, 2, 1 does not.
        if (i > 0 && course.strokes[i].attempt < course.strokes[i - 1].attempt) {
            throw Malformed(at(at(at(place, "strokes"), i), "attempt") + ": before the stroke above");
        }
    }
    const json& attempts = list(value, place, "attempts", RecordingReader::kMaxEntries);
    for (std::size_t i = 0; i < attempts.size(); ++i) {
        course.attempts.push_back(readAttempt(attempts[i], at(at(place, "attempts"), i)));
    }
    // A stroke belongs to a reported attempt or to the one under way after the last report.
    const std::size_t lastAttempt = course.attempts.size() + 1;
    for (std::size_t i = 0; i < course.strokes.size(); ++i) {
        // With 2 reports the attempts 1 to 3 are accepted. The check waits for the reports to be
        // read, as their number sets the limit.
        if (static_cast<std::size_t>(course.strokes[i].attempt) > lastAttempt) {
            throw Malformed(at(at(at(place, "strokes"), i), "attempt") + ": expected at most " +
                            std::to_string(lastAttempt) + ", the attempt after the course's " +
                            std::to_string(course.attempts.size()) + " reports");
        }
    }
    // A recording of one player skips this, so a "player" key in it is not looked at.
    if (players > 0) {
        checkTurns(course, value, place, players);
        setPlayers(course, value);
    }
    return course;
}

Recording readDocument(const json& document)
{
    if (text(document, "", "format") != RecordingWriter::kFormat) {
        throw Malformed(std::string("format: expected \"") + RecordingWriter::kFormat + "\"");
    }
    // The whole int range is let through so that another version number gets the message about
    // versions below, not one about a range.
    const int version = integer(document, "", "version", kMinInt, kMaxInt);
    if (version != RecordingWriter::kVersion && version != RecordingWriter::kTurnsVersion) {
        throw Malformed("version: expected " + std::to_string(RecordingWriter::kVersion) + " or " +
                        std::to_string(RecordingWriter::kTurnsVersion));
    }
    Recording recording;
    // Only the version with turns has its players read; otherwise the list stays empty and the
    // count of 0 below turns the checks of turns off.
    if (version == RecordingWriter::kTurnsVersion) {
        recording.players = readPlayers(document);
    }
    const int players = static_cast<int>(recording.players.size());
    const json& courses = list(document, "", "courses", RecordingReader::kMaxCourses);
    for (std::size_t i = 0; i < courses.size(); ++i) {
        recording.courses.push_back(readCourse(courses[i], at("courses", i), players));
    }
    return recording;
}
} // namespace

std::optional<Recording> RecordingReader::parse(const std::string& content, const std::string& name, std::string& error)
{
    if (content.empty()) {
        error = name + ": empty, expected a recording";
        return std::nullopt;
    }
    if (tooDeep(content)) {
        error = name + ": nested deeper than " + std::to_string(kMaxDepth) + " levels, not a recording";
        return std::nullopt;
    }
    try {
        // json::type_error has no handler here, so each get in the helpers must come after a check
        // of the value's type.
        return readDocument(json::parse(content));
    } catch (const json::parse_error& problem) {
        error = name + ": byte " + std::to_string(problem.byte) + ": not JSON (truncated or malformed)";
    } catch (const json::out_of_range&) {
        // A number past the largest double ("1e999") is refused with this one.
        error = name + ": a number too large to read, not a recording";
    } catch (const Malformed& problem) {
        error = name + ": " + problem.what();
    }
    return std::nullopt;
}

std::optional<Recording> RecordingReader::read(const fs::path& file, std::string& error)
{
    RegularFile opened(file.c_str());
    if (!opened.isOpen()) {
        error = file.string() + ": " + opened.getProblem();
        return std::nullopt;
    }
    // Checked before the content is read, so an oversized file is not taken into memory; one of
    // exactly kMaxBytes passes.
    if (opened.getSize() > kMaxBytes) {
        error = file.string() + ": larger than " + std::to_string(kMaxBytes) + " bytes, not a recording";
        return std::nullopt;
    }
    std::string content;
    std::string reason;
    if (!opened.readAll(content, reason)) {
        error = file.string() + ": " + RegularFile::readProblem(reason);
        return std::nullopt;
    }
    return parse(content, file.string(), error);
}
