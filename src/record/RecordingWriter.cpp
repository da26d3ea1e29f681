/*
 * Turns a recording into indented JSON text and puts it on disk in one step. The number of players
 * decides once, in toJson, whether the round counts as played in turns; that flag is handed down
 * through the course to its strokes and attempts, so the version, the player list and the player
 * fields agree with each other. Writing adds only the file handling and the error line.
 */
#include "record/RecordingWriter.h"

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "record/StrokeEndingName.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {
constexpr int kIndent = 2;
constexpr const char* kPlayer = "player";

json point(const Triple& p)
{
    return json::array({p.getX(), p.getY(), p.getZ()});
}

json strokeJson(const Recording::Stroke& stroke, bool turns)
{
    json value = {{"attempt", stroke.attempt},
                  {"aim", stroke.aim},
                  {"power", stroke.power},
                  {"from", point(stroke.from)},
                  {"ending", StrokeEndingName::of(stroke.ending)},
                  {"frames", stroke.frames},
                  {"to", point(stroke.to)}};
    if (turns) {
        value[kPlayer] = stroke.player;
    }
    return value;
}

json attemptJson(const Recording::Attempt& attempt, bool turns)
{
    json value = {
        {"strokes", attempt.strokes}, {"minutes", attempt.minutes}, {"score", attempt.score}, {"holed", attempt.holed}};
    // Written only when true, so a document without the key means the attempt was not given up.
    if (attempt.givenUp) {
        value["given_up"] = true;
    }
    if (turns) {
        value[kPlayer] = attempt.player;
    }
    return value;
}

json courseJson(const Recording::Course& course, bool turns)
{
    // Starting from an array makes a course without strokes come out as [], where a default json
    // value would be null.
    json strokes = json::array();
    for (const Recording::Stroke& stroke : course.strokes) {
        strokes.push_back(strokeJson(stroke, turns));
    }
    json attempts = json::array();
    for (const Recording::Attempt& attempt : course.attempts) {
        attempts.push_back(attemptJson(attempt, turns));
    }
    // The par key is present either way, with null for a course that has none.
    return {{"name", course.name},
            {"hash", course.hash},
            {"par", course.par ? json(*course.par) : json(nullptr)},
            {"strokes", strokes},
            {"attempts", attempts}};
}
} // namespace

std::string RecordingWriter::toJson(const Recording& recording)
{
    // No player or one gives version 1 without player fields; two or more give version 2.
    const bool turns = recording.players.size() > 1;
    json courses = json::array();
    for (const Recording::Course& course : recording.courses) {
        courses.push_back(courseJson(course, turns));
    }
    json document = {{"format", kFormat}, {"version", turns ? kTurnsVersion : kVersion}};
    if (turns) {
        document["players"] = recording.players;
    }
    document["courses"] = courses;
    return document.dump(kIndent) + "\n";
}

bool RecordingWriter::write(const Recording& recording, const fs::path& file, std::string& error)
{
    std::string reason;
    if (!AtomicFile::writeWhole(file.string(), toJson(recording), reason)) {
        error = file.string() + ": cannot be written (" + reason + ")";
        return false;
    }
    return true;
}
