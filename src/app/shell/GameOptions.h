#pragma once

#include <filesystem>
#include <string>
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
    // The player's game: its own read-out, a short aim preview, the view
    // towards the cup after the flight, the key table, Escape, kept proportions.
    bool player = false;
    // Where the round's strokes are recorded as they are made; empty for nowhere.
    std::filesystem::path recordFile;
    // The record file is the data folder's, named after the time: another game
    // started in the same second wants the name too, so it is claimed (or the
    // next free one) when the first stroke or course is written.
    bool uniqueRecordFile = false;
    // The recording's file is written only once a stroke has been made: the
    // player's game names one in the data folder for every launch.
    bool recordOnceStruck = false;
    // A recording played back in the window instead of the player's strokes; empty for none.
    std::filesystem::path replayFile;
    // Plays a recording back even on courses that differ from the recorded ones.
    bool force = false;
    // The player's game starts with a menu of this courses folder's rounds and
    // courses, as an absolute path; empty for none.
    std::filesystem::path menuFolder;
    // The players taking turns on each course of the round, checked with
    // PlayerNames; empty for one player. With turns the course of the working
    // directory is a round of one when no round is named.
    std::vector<std::string> players;

    // The players named on the command line or in the menu: one name, or
    // none, is the game's one player; more take turns, and course, played
    // without a round, is then a round of one.
    void takePlayers(const std::vector<std::string>& names, const std::filesystem::path& course)
    {
        players = names.size() > 1 ? names : std::vector<std::string>{};
        if (!players.empty() && roundFolders.empty()) {
            roundFolders.push_back(course);
        }
    }

    bool anyAssist() const { return readOut || aimLine || cameraKeys || framesPerSecond > 0; }
    // Whether strokes are watched: recorded, played back or shown in player mode.
    bool watchesStrokes() const { return player || !recordFile.empty() || !replayFile.empty(); }
};
