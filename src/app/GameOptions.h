#pragma once

#include <filesystem>
#include <vector>

// What the command line switched on beyond the game itself. Everything off, as
// without options, is the game exactly as it has always been.
struct GameOptions {
    // Strokes, aim and power in the window's corner, and "HOLED in N".
    bool readOut = false;
    // The stroke's direction and its predicted roll while the ball rests.
    bool aimLine = false;
    // The keys "b" (behind the ball towards the cup) and "t" (top-down).
    bool cameraKeys = false;
    // Frames per second of the paced frame loop; 0 leaves it unpaced.
    int framesPerSecond = 0;
    // The course read anew whenever scene.txt, input.txt or course.txt of the
    // working directory changes.
    bool watch = false;
    // Course folders played in turn, as absolute paths; empty for one game on
    // the working directory's course.
    std::vector<std::filesystem::path> roundFolders;
    // Where the round's scorecard is written as CSV, as an absolute path; empty for nowhere.
    std::filesystem::path scorecardFile;

    bool anyAssist() const { return readOut || aimLine || cameraKeys || framesPerSecond > 0; }
};
