#pragma once

#include <filesystem>

// Where the player's game keeps its files: $XDG_DATA_HOME/minigolf, or
// ~/.local/share/minigolf without it, as desktop programs keep their data.
class DataFolder {
public:
    static std::filesystem::path path();
    // A new recording's file in it, named after the local date and time.
    static std::filesystem::path newRecordingFile();
};
