#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "play/StrokeResult.h"
#include "record/Recording.h"

class Club;

// Plays a recorded round in the window: while the ball rests it turns the club
// and sets its power towards the recorded stroke a little every frame, holds
// it exactly as recorded and strikes; it reports the attempts where the player
// did. Every stroke's end is checked against the recording, frame and place;
// a stroke that ends otherwise is named on standard error.
class Replay {
public:
    // What the replay plays with: the game's club, and its stroke and report,
    // made as the player's keys make them.
    struct Controls {
        Club& club;
        std::function<void()> strike;
        std::function<void()> report;
        // Gives the course up, as "g" does in a round.
        std::function<void()> giveUp;
    };

    // Reads the file; on a problem returns nothing and sets error to one line.
    static std::optional<Replay> open(const std::filesystem::path& file, Controls controls, std::string& error);

    // Whether the recorded courses are these folders' courses as they are now,
    // in order; unless force, a changed course is one line in error.
    bool checkCourses(const std::vector<std::filesystem::path>& folders, bool force, std::string& error) const;

    // The players who took turns in the recorded round; empty for one player.
    const std::vector<std::string>& players() const { return m_recording.players; }
    // The next course of the round was loaded.
    void startCourse();
    // In a frame with the ball at rest and no stroke under way: the next step
    // of the recording (a frame of aiming, a stroke or a report), or nothing.
    void act();
    // The stroke struck from the ball's centre from ended with result.
    void strokeEnded(const Triple& from, const StrokeResult& result, std::ostream& err);

    // Draw this many frames for every paced one: 1, 2 or 4.
    int getSpeed() const { return m_speed; }
    void faster();
    void slower();
    bool isOver() const { return m_over; }
    // The line that sums the replay up.
    void summarize(std::ostream& out) const;
    // Whether every recorded stroke was played and ended as recorded.
    bool allMatched() const;

    // The club turns by this many degrees a frame and its power changes by this much.
    static constexpr int kAimPerFrame = 3;
    static constexpr double kPowerPerFrame = 0.02;
    // Frames of stillness before every stroke and report, for the eye.
    static constexpr int kPauseFrames = 30;
    static constexpr int kMaxSpeed = 4;

private:
    Replay(Recording recording, std::filesystem::path file, Controls controls);

    const Recording::Course* currentCourse() const;
    bool moveClub(const Recording::Stroke& stroke) const;
    void report();

    Recording m_recording;
    std::filesystem::path m_file;
    Controls m_controls;
    // The course being played (-1 before the first is loaded), its next stroke and the reports made on it.
    int m_course = -1;
    std::size_t m_stroke = 0;
    std::size_t m_reports = 0;
    // The stroke under way, as recorded.
    std::optional<Recording::Stroke> m_struck;
    int m_wait = kPauseFrames;
    int m_speed = 1;
    int m_checked = 0;
    int m_mismatches = 0;
    bool m_over = false;
};
