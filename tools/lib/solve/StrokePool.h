#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <tbb/enumerable_thread_specific.h>

#include "geometry/Triple.h"
#include "play/Stroke.h"
#include "play/StrokeResult.h"
#include "play/StrokeSimulator.h"

class FaceGrid;
class Polygon;
class ProgressBar;

// How one stroke from a place turned out, the closest its ball's centre came
// to the cup's centre in any frame (at the start included), and how far the
// ball had travelled by then.
struct StrokeOutcome {
    StrokeResult result;
    float closestToHole = 0.0f;
    float travelledToClosest = 0.0f;
};

// Plays many strokes from one place on every core. Each thread keeps one
// simulator for the pool's whole life; every outcome depends on its stroke
// alone, so the outcomes are the same whichever thread played which stroke.
class StrokePool {
public:
    using Clock = std::chrono::steady_clock;

    // faces must outlive the pool; rules hold the course's cup. Whatever the
    // faces compute on first demand is computed here, before threads share them.
    StrokePool(std::vector<Polygon*>* faces, double radius, const CourseRules& rules);
    StrokePool(const StrokePool&) = delete;
    StrokePool& operator=(const StrokePool&) = delete;

    // Strokes are no longer started once deadline has passed.
    void setDeadline(std::optional<Clock::time_point> deadline) { m_deadline = deadline; }
    std::optional<Clock::time_point> getDeadline() const { return m_deadline; }
    // Strokes are no longer started once limit more have begun; the pool
    // then counts as past its deadline.
    void setStrokeLimit(std::optional<long long> limit)
    {
        m_strokeLimit = limit;
        m_begun = 0;
    }
    // Told of every stroke played; may be null.
    void setProgress(ProgressBar* progress) { m_progress = progress; }

    // Plays the strokes from a ball resting at from; the outcomes come in the
    // strokes' order. False when the deadline or the stroke limit cut the work
    // short: the outcomes are then incomplete.
    bool play(const Triple& from, const std::vector<Stroke>& strokes, std::vector<StrokeOutcome>& outcomes);

    // The calling thread's simulator, for work done one stroke at a time.
    StrokeSimulator& simulator();
    bool pastDeadline() const;

    const CourseRules& getRules() const { return m_rules; }
    long long getPlayed() const { return m_played; }
    // The processor time of every thread spent playing, in seconds.
    double getCpuSecondsPlaying() const { return m_cpuSecondsPlaying; }
    // The threads that play strokes at the same time.
    static int threads();

private:
    // Takes the right to play one more stroke; false once the limit is spent.
    bool begin();

    std::vector<Polygon*>* m_faces;
    double m_radius;
    CourseRules m_rules;
    // Built once and shared by every thread's simulator.
    std::shared_ptr<const FaceGrid> m_grid;
    tbb::enumerable_thread_specific<std::unique_ptr<StrokeSimulator>> m_simulators;
    std::optional<Clock::time_point> m_deadline;
    std::optional<long long> m_strokeLimit;
    // Strokes begun since the limit was set, counted before each is played so
    // that no more than the limit begin, whichever threads play them.
    std::atomic<long long> m_begun{0};
    ProgressBar* m_progress = nullptr;
    std::atomic<long long> m_played{0};
    double m_cpuSecondsPlaying = 0.0;
};
