#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/player/PlayerMode.h"
#include "app/recording/Replay.h"
#include "app/recording/StrokeWatcher.h"
#include "geometry/Triple.h"
#include "play/StrokeResult.h"
#include "record/Recording.h"

class Assists;
class BestRounds;
class Camera;
class Course;
class CourseCard;
class Polygon;
class RoundRecorder;
class Scorecard;
class TurnOrder;

// What the game does around the player's strokes with --player, --record or
// --replay: it watches every stroke to its end, records it, plays a recording
// back, and runs the player's game in the window. The GLUT callbacks call it
// at the points of a frame where the game's own rules are decided.
class PlaySession {
public:
    // What the command line asked of the session.
    struct Settings {
        bool player = false;
        std::filesystem::path recordFile;
        // The record file's name is claimed at the first write (see GameOptions).
        bool uniqueRecordFile = false;
        std::filesystem::path replayFile;
        // Plays a recording back even on courses that differ from the recorded ones.
        bool force = false;
        // The course is read anew as its files change (--watch).
        bool watch = false;
        // The courses are a round's (--round).
        bool round = false;
        // The assists' aim line shows, so the player's shorter preview does not.
        bool aimLine = false;
        // The recording's file is written only once a stroke has been made.
        bool recordOnceStruck = false;
        // The players taking turns; empty for one.
        std::vector<std::string> players;
    };

    // controls: the game's club, stroke and report, which a recording played
    // back makes; strokes: the game's stroke count, read as it changes;
    // assists: those switched on, drawn under the player's game; null for none.
    PlaySession(const Settings& settings, const Replay::Controls& controls, const int& strokes, Assists* assists);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // Before the window opens: reads the recording to play back and checks it
    // against the courses to be played; on a problem one line in error.
    bool prepare(const std::vector<std::filesystem::path>& folders, std::string& error);
    // Those taking turns: the settings' players, or a recording's played back; empty for one player.
    std::vector<std::string> players() const;
    // Whose turn it is, from the round's turns (which outlive the session's play).
    void followTurns(const TurnOrder& turns) { m_turns = &turns; }
    // The next player's turn on the course: the read-out names them and shows their best.
    void startTurn();

    // A course was loaded in the working directory, or read anew there by
    // --watch (which plays without a recording to keep or play back): its
    // play is course, seen through camera.
    void startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseCard& card, const Course& course,
                     Camera& camera);
    // The opening flight ended, or a new attempt put the ball back.
    void showCourse() const;

    // A stroke or a report is made only with the ball at rest, so that every
    // recorded stroke starts from a resting ball and ends before the next.
    bool mayStrike() const;
    bool mayReport() const;
    void struck(int angle, double power, const Triple& from);
    // The attempt's report: its figures as the console gives them.
    void attemptReported(int strokes, double minutes, int score, bool holed, bool givenUp = false);
    // In a round, the player's game gives a course up on "g", and a replay as recorded.
    bool takesGiveUpKey() const { return m_player != nullptr && !m_replay && m_settings.round; }
    bool mayGiveUp() const;

    // The start of every frame and key, before a fallen ball is put back.
    void checkStroke();
    // Just before a frame's motion step.
    void beforeStep();
    // Drawn frames for each paced frame: 0 while paused.
    int framesPerTick() const;
    // While paused the player's game still shows frames (its message, a
    // question), drawn without a step of the play.
    bool drawsWhilePaused() const { return m_paused && m_player != nullptr; }

    // The session's keys; true when the key is its own (or, while a recording
    // plays, one of the player's, which do nothing then).
    bool runKey(unsigned char key);
    bool runSpecialKey(int key);
    // A key or a press of a mouse button that the player's game does not take
    // as its own: a message for the moment goes.
    void acted();
    void mousePressed();
    // Whether each mouse drag changes aim or power only by its own movement.
    bool startsDragsAfresh() const { return m_player != nullptr; }
    bool keepsProportions() const { return m_player != nullptr; }
    // The player's game prints its own keys in the terminal's guide, those its window shows.
    bool hasPlayersGuide() const { return m_player != nullptr; }
    std::vector<std::string> playersKeys() const;
    // The round's last course was holed: in the player's game the scorecard
    // stays in the window (true); otherwise the game ends.
    bool keepScorecard(const Scorecard& scorecard);

    // After the window closed: the replay's summary; false when a stroke did
    // not end as recorded.
    bool finish(std::ostream& out);

private:
    void drawOverlay();
    void tellStrokeEnd(const StrokeResult& result);
    bool asksBeforeEnding() const;
    // The answer to the question whether to end: "y" ends, any other key plays on.
    void answer(unsigned char key);
    static std::string roundOverMessage(const Scorecard& scorecard);
    // The player whose turn it is (from 0), and the name of the player this
    // many turns later on the course; empty without turns or past the last.
    int turnPlayer() const;
    std::string turnName(std::size_t later = 0) const;
    // Bests are kept for each player by name: a key of the course or round and the name.
    std::string bestKey(const std::string& key, const std::string& player) const;
    void showBests(PlayerMode::CourseInfo& info) const;

    Settings m_settings;
    Replay::Controls m_controls;
    Assists* m_assists;
    const Course* m_course = nullptr;
    Camera* m_camera = nullptr;
    const TurnOrder* m_turns = nullptr;
    StrokeWatcher m_watcher;
    std::unique_ptr<RoundRecorder> m_recorder;
    std::unique_ptr<Replay> m_replay;
    std::unique_ptr<PlayerMode> m_player;
    // The player's bests; none while a recording plays, which is not the player's play.
    std::unique_ptr<BestRounds> m_best;
    // The course being played, and the round's courses, by their hashes.
    std::string m_hash;
    std::string m_roundKey;
    Triple m_from;
    // The stroke under way as the recording will hold it, its end still to come.
    Recording::Stroke m_pending;
    std::size_t m_courseNumber = 0;
    std::size_t m_courseCount = 0;
    // The strokes of the last report, which the read-out keeps at the round's end.
    int m_reportedStrokes = 0;
    // The last report gave the course up.
    bool m_givenUp = false;
    bool m_asking = false;
    bool m_paused = false;
    bool m_acting = false;
    bool m_summarized = false;
};
