#include "record/RecordingWriter.h"

#include <cstdio>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "record/StrokeEndingName.h"

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {
constexpr int kIndent = 2;
constexpr const char* kTemporarySuffix = ".tmp-";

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
    return {{"strokes", attempt.strokes},
            {"minutes", attempt.minutes},
            {"score", attempt.score},
            {"holed", attempt.holed}};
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

bool RecordingWriter::writeAtomically(const fs::path& file, const std::string& text, std::string& error)
{
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    const fs::path temporary = file.string() + kTemporarySuffix + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            error = file.string() + ": cannot write " + temporary.string();
            fs::remove(temporary, ignored);
            return false;
        }
    }
    if (std::rename(temporary.c_str(), file.c_str()) != 0) {
        error = file.string() + ": cannot rename " + temporary.string() + " over it";
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

bool RecordingWriter::write(const Recording& recording, const fs::path& file, std::string& error)
{
    return writeAtomically(file, toJson(recording), error);
}
