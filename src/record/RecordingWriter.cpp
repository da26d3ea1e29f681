#include "record/RecordingWriter.h"

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "record/StrokeEndingName.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {
constexpr int kIndent = 2;

json point(const Triple& p)
{
    return json::array({p.getX(), p.getY(), p.getZ()});
}

json strokeJson(const Recording::Stroke& stroke)
{
    return {{"attempt", stroke.attempt},
            {"aim", stroke.aim},
            {"power", stroke.power},
            {"from", point(stroke.from)},
            {"ending", StrokeEndingName::of(stroke.ending)},
            {"frames", stroke.frames},
            {"to", point(stroke.to)}};
}

json attemptJson(const Recording::Attempt& attempt)
{
    json value = {{"strokes", attempt.strokes},
                  {"minutes", attempt.minutes},
                  {"score", attempt.score},
                  {"holed", attempt.holed}};
    if (attempt.givenUp) {
        value["given_up"] = true;
    }
    return value;
}

json courseJson(const Recording::Course& course)
{
    json strokes = json::array();
    for (const Recording::Stroke& stroke : course.strokes) {
        strokes.push_back(strokeJson(stroke));
    }
    json attempts = json::array();
    for (const Recording::Attempt& attempt : course.attempts) {
        attempts.push_back(attemptJson(attempt));
    }
    return {{"name", course.name},
            {"hash", course.hash},
            {"par", course.par ? json(*course.par) : json(nullptr)},
            {"strokes", strokes},
            {"attempts", attempts}};
}
} // namespace

std::string RecordingWriter::toJson(const Recording& recording)
{
    json courses = json::array();
    for (const Recording::Course& course : recording.courses) {
        courses.push_back(courseJson(course));
    }
    const json document = {{"format", kFormat}, {"version", kVersion}, {"courses", courses}};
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
