#pragma once

#include <optional>

#include "play/StrokeResult.h"

class Course;

// Follows one stroke through the game's frames and tells when and how it
// ended, counting as the simulator of a stroke counts: before every motion
// step the frame's tests (judgeFrame); the frames are the motion steps taken.
class StrokeWatcher {
public:
    // A stroke was just struck: its ball is moving, no step taken yet.
    void start();
    bool isLive() const { return m_live; }

    // Run before anything of a frame or a key can reset a fallen ball: the
    // stroke's end once the ball has fallen, is in the cup or rests; nothing
    // while it goes on, or when no stroke is live.
    std::optional<StrokeResult> check(const Course& course);
    // Run just before the frame's motion step, which a live stroke takes.
    void countStep();
    // The stroke broken off while the ball moves (the attempt ended with it).
    StrokeResult interrupt(const Course& course);

private:
    StrokeResult finish(StrokeEnding ending, const Course& course);
    // A holed stroke ends on the hole centre.
    StrokeResult holed(const Course& course);

    bool m_live = false;
    int m_frames = 0;
};
