#pragma once

#include <chrono>

// Paces the frame loop at a fixed rate with a GLUT timer. Each tick marks one
// frame as due and asks for a redisplay; the display callback draws only a due
// frame, so between ticks GLUT sleeps in its wait for events instead of
// drawing. Ticks keep to a fixed timeline, so whole-millisecond timers still
// give the exact rate on average; a loop that fell behind drops the frames it
// missed rather than rushing to catch up.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(int framesPerSecond);
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;
    ~FramePacer();

    // Registers the first tick, at once; one pacer runs at a time, and a
    // pacer already running goes on as it was.
    void start();
    // Whether a frame is due; true once per tick.
    bool takeFrame();

    // One tick at time now: marks a frame due and returns the whole
    // milliseconds to wait for the next tick.
    int tick(Clock::time_point now);

private:
    static void onTimer(int value);

    Clock::duration m_period;
    Clock::time_point m_next;
    bool m_started = false;
    bool m_due = false;
};
