#pragma once

#include <optional>
#include <string>
#include <vector>

#include "geometry/Triple.h"
#include "play/StrokeResult.h"

// A round as it was played: course by course, each stroke as the club held it
// and where the ball was, how and in which frame the stroke ended, and the
// attempts' reports. The game writes it while the round is played, plays it
// back in the window, and the course command draws and writes it. Players
// taking turns are named, and every stroke and report says whose it was.
struct Recording {
    struct Stroke {
        // The attempt on this course that the stroke belongs to, from 1; with
        // turns the attempts of all the players on the course are counted together.
        int attempt = 1;
        // The club's angle in degrees and its power, as the club held them before the swing.
        int aim = 0;
        double power = 0.0;
        // The ball's centre before the stroke and where it ended.
        Triple from;
        StrokeEnding ending = StrokeEnding::Rest;
        // Motion steps from the stroke to its end.
        int frames = 0;
        Triple to;
        // The player who played it: an index into players, 0 without turns.
        int player = 0;

        // Whether result is this stroke's end: how, in which frame and where, to the bit.
        bool endsAs(const StrokeResult& result) const
        {
            return result.ending == ending && result.frames == frames && result.position == to;
        }
    };
    // The figures of one report ("r"), as the console shows them.
    struct Attempt {
        int strokes = 0;
        double minutes = 0.0;
        int score = 0;
        bool holed = false;
        // The hole was given up with this report ("g"); written only when true.
        bool givenUp = false;
        // The player who made the report, as for a stroke.
        int player = 0;
    };
    struct Course {
        // The course folder's name and the hash of its files (see CourseHash).
        std::string name;
        std::string hash;
        std::optional<int> par;
        std::vector<Stroke> strokes;
        std::vector<Attempt> attempts;
    };

    // The players taking turns, in their order; empty for one player.
    std::vector<std::string> players;
    std::vector<Course> courses;

    int strokeCount() const;
};
