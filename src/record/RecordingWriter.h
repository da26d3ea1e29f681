#pragma once

#include <filesystem>
#include <string>

#include "record/Recording.h"

// Writes recordings as JSON documents (see the README for the format): one
// player's round as version 1, which every reader knows; a round played in
// turns as version 2, which names the players and whose each stroke and report was.
class RecordingWriter {
public:
    static std::string toJson(const Recording& recording);
    // Replaces file by the whole document, so that a crash at any moment
    // leaves the old recording or the new one, never a part. On a problem
    // returns false and sets error to one line naming the file.
    static bool write(const Recording& recording, const std::filesystem::path& file, std::string& error);

    static constexpr const char* kFormat = "minigolf-recording";
    static constexpr int kVersion = 1;
    static constexpr int kTurnsVersion = 2;
};
