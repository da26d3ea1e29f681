#pragma once

#include <filesystem>

// Where the player's game keeps its files: $XDG_DATA_HOME/minigolf, or
// ~/.local/share/minigolf without it, as desktop programs keep their data.
class DataFolder {
public:
    static std::filesystem::path path();
    // Makes the folder when it is not there yet. A folder that cannot be made
    // is told by the first write into it, which names its file.
    static void create();
    // A new recording's file in it, named after the local date and time.
    static std::filesystem::path newRecordingFile();
};
