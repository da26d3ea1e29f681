#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "record/Recording.h"
#include "solve/SequencePlayer.h"

class StrokeSimulator;

// A recording's strokes on one course played again without a window: each
// from where it was recorded, with the club held as recorded, by the game's
// rules, so that the tools draw and trace what the game played.
class RecordedRound {
public:
    struct Played {
        Recording::Stroke recorded;
        // The ball's centres and the end as played now.
        PlayedStroke now;
        bool asRecorded = false;
    };

    // The recording named file, and in it the course of folder: the one with
    // the folder's hash, or else its name. A problem throws CourseProblem.
    static Recording::Course courseOf(const std::filesystem::path& file, const std::filesystem::path& folder);
    static std::vector<Played> play(StrokeSimulator& simulator, const Recording::Course& course);
};
