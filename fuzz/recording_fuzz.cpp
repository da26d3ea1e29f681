// Feeds arbitrary text to the recording reader. Besides the sanitizers'
// checks: a refusal is one line naming the file; an accepted recording holds
// only what a replay can play (aims and powers a club holds, strokes of
// attempts begun), and written out again it reads back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "club/Club.h"
#include "record/RecordingReader.h"
#include "record/RecordingWriter.h"

namespace {

constexpr const char* kName = "round.json";

bool isPlayable(const Recording::Course& course)
{
    for (const Recording::Stroke& stroke : course.strokes) {
        if (std::abs(stroke.aim) > Club::kMaxAngle || !(std::abs(stroke.power) <= RecordingReader::kMaxPower) ||
            stroke.attempt < 1 || static_cast<std::size_t>(stroke.attempt) > course.attempts.size() + 1) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const std::optional<Recording> recording =
        RecordingReader::parse(std::string(reinterpret_cast<const char*>(data), size), kName, error);
    if (!recording) {
        if (error.rfind(std::string(kName) + ": ", 0) != 0 || error.find('\n') != std::string::npos) {
            __builtin_trap();
        }
        return 0;
    }
    for (const Recording::Course& course : recording->courses) {
        if (!isPlayable(course)) {
            __builtin_trap();
        }
    }
    const std::string written = RecordingWriter::toJson(*recording);
    const std::optional<Recording> again = RecordingReader::parse(written, kName, error);
    if (!again || RecordingWriter::toJson(*again) != written) {
        __builtin_trap();
    }
    return 0;
}
