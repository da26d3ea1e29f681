#pragma once

#include <filesystem>
#include <string>

#include "record/Recording.h"

// Writes recordings as JSON documents (see the README for the format).
class RecordingWriter {
public:
    static std::string toJson(const Recording& recording);
    // Writes the whole document to a temporary file beside file and renames it
    // over file, so that a crash at any moment leaves the old recording or the
    // new one, never a part. Creates the folder when it is missing. On a
    // problem returns false and sets error to one line naming the file.
    static bool write(const Recording& recording, const std::filesystem::path& file, std::string& error);
    static bool writeAtomically(const std::filesystem::path& file, const std::string& text, std::string& error);

    static constexpr const char* kFormat = "minigolf-recording";
    static constexpr int kVersion = 1;
};
