#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/round/Scorecard.h"
#include "app/player/MessageBoard.h"
#include "geometry/Triple.h"

class AimLine;
class Club;
class Course;
class CourseRules;
class LevelRoll;
class Polygon;
class TextLayout;

// What the player's game shows in the window: the read-out with the course's
// name, its number in the round, whose turn it is, its par and the best to beat; a short aim
// preview with the distance cue (how far the power rolls on a level green);
// the power meter; a flag over the cup; a message about what just happened;
// the key table on "h", a question, or the round's scorecard at its end.
// Every text has its own place (TextLayout); the picture keeps its
// proportions in any window.
class PlayerMode {
public:
    // Who is playing the course just loaded.
    struct CourseInfo {
        std::string name;
        // The course's number in the round and the round's length; 0 without a round.
        std::size_t number = 0;
        std::size_t count = 0;
        std::optional<int> par;
        // The fewest strokes that holed the course, and that finished the round, so far.
        std::optional<int> best;
        std::optional<int> bestRound;
        // Whose turn it is, when players take turns, and who plays the course
        // after them; empty for one player, and after the last.
        std::string player;
        std::string nextPlayer;
    };

    // What the window shows besides the course, as numbers and states.
    struct Showing {
        int strokes = 0;
        int angle = 0;
        double power = 0.0;
        bool holed = false;
        // An extra read-out line (a replay's speed); empty for none.
        std::string status;
    };

    // club and strokes: the game's club and its stroke count, read as they change.
    PlayerMode(const Club& club, const int& strokes);
    ~PlayerMode();
    PlayerMode(const PlayerMode&) = delete;
    PlayerMode& operator=(const PlayerMode&) = delete;

    // Over a still picture of the last frame (a pause): the message and a question, if any.
    void drawOverStill(double now) const;
    // The read-out and the preview show the play of course.
    void startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseRules& rules, CourseInfo info,
                     const Course& course);
    // The next player's turn on the same course: info names them and their bests.
    void startTurn(CourseInfo info);
    const CourseInfo& courseInfo() const { return m_info; }
    // previewHidden: while the club swings or a stroke is under way; status: an
    // extra read-out line; now: seconds, for the message.
    void drawOverlay(bool previewHidden, const std::string& status, double now);

    // A stroke was struck with this power: the read-out keeps it while the ball rolls.
    void struck(double power) { m_struckPower = power; }
    MessageBoard& messages() { return m_messages; }
    // A question in the panel (to end the round, say); empty for none.
    void ask(const std::string& question) { m_question = question; }

    void toggleKeyTable() { m_keyTable = !m_keyTable; }
    void setReplaying(bool replaying) { m_replaying = replaying; }
    // The round's end: the scorecard, and the strokes that holed the last course.
    void showScorecard(Scorecard scorecard, int lastStrokes);
    bool isShowingScorecard() const { return m_scorecard.has_value(); }

    // The read-out's lines and its highlighted line ("HOLED in 2 (-1)" once holed).
    std::vector<std::string> describe(int strokes, int angle, double power) const;
    std::string holedLine(int strokes) const;
    // "Ann to play": the read-out's line, and the message as the turn starts.
    static std::string toPlay(const std::string& player);
    // The message on a holed ball, with the strokes so far: "Holed in 2: par 3, -1".
    std::string holedMessage() const;
    static std::vector<std::string> scorecardLines(const Scorecard& scorecard);

    // What is shown now, from the game's state: the power struck while the ball
    // rolls, and the last course's strokes at the round's end.
    Showing showing(const std::string& status) const;
    // The layout of this frame's texts in a window this size.
    TextLayout layout(int width, int height, const Showing& shown, double now) const;

    // The largest square in the window's middle: the projection is square.
    static void keepProportions(int width, int height);

private:
    std::vector<std::string> readOutLines(const Showing& shown) const;
    std::vector<std::string> panelLines() const;
    void drawCourseMarks(bool previewHidden);
    void drawTexts(const Showing& shown, double now) const;
    void drawMessage(const TextLayout& placed, double now) const;
    void drawPanel(const TextLayout& placed) const;

    const Club& m_club;
    const int& m_strokes;
    const Course* m_course = nullptr;
    std::unique_ptr<AimLine> m_preview;
    std::unique_ptr<LevelRoll> m_levelRoll;
    CourseInfo m_info;
    Triple m_holeCenter;
    double m_ballRadius = 0.0;
    MessageBoard m_messages;
    std::string m_question;
    std::optional<double> m_struckPower;
    std::optional<int> m_lastStrokes;
    bool m_keyTable = false;
    bool m_replaying = false;
    std::optional<Scorecard> m_scorecard;
};
