#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "record/Recording.h"

// Reads a recording written by RecordingWriter, as untrusted input: every
// field is checked for its type and range, and a problem is one line naming
// the file, the place in the document (courses[0].strokes[2].aim) and what is wrong.
class RecordingReader {
public:
    static std::optional<Recording> read(const std::filesystem::path& file, std::string& error);
    // The same on a document's text; name stands for the file in the message.
    static std::optional<Recording> parse(const std::string& text, const std::string& name, std::string& error);

    // Larger files are refused before they are read: a round is far smaller.
    static constexpr std::uintmax_t kMaxBytes = 16u << 20;
    // At most this many courses in a recording, and strokes or attempts on a course.
    static constexpr std::size_t kMaxCourses = 1000;
    static constexpr std::size_t kMaxEntries = 100000;
    // A stroke's power (the head's distance from the ball, world units) is at
    // most this either way: far past any stroke a course has room for (the
    // bundled courses are holed with less than 7), and one a replay turns the
    // club to in well under two minutes.
    static constexpr double kMaxPower = 100.0;
};
