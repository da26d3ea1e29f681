#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/round/Scorecard.h"

class AimLine;
class Club;
class Course;
class CourseRules;
class Polygon;

// What the player's game shows in the window: the read-out with the course's
// name, its number in the round, its par and the best to beat; a short aim
// preview; the key table on "h"; the round's scorecard at its end. The
// picture keeps its proportions in any window.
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
    };

    // club and strokes: the game's club and its stroke count, read as they change.
    PlayerMode(const Club& club, const int& strokes);
    ~PlayerMode();
    PlayerMode(const PlayerMode&) = delete;
    PlayerMode& operator=(const PlayerMode&) = delete;

    // The read-out and the preview show the play of course.
    void startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseRules& rules, CourseInfo info,
                     const Course& course);
    // previewHidden: while the club swings or a stroke is under way; status: an extra line (paused, speed).
    void drawOverlay(bool previewHidden, const std::string& status);

    void toggleKeyTable() { m_keyTable = !m_keyTable; }
    void setReplaying(bool replaying) { m_replaying = replaying; }
    void showScorecard(Scorecard scorecard) { m_scorecard = std::move(scorecard); }
    bool isShowingScorecard() const { return m_scorecard.has_value(); }

    // The read-out's lines and its highlighted line ("HOLED in 2 (-1)" once holed).
    std::vector<std::string> describe(int strokes, int angle, double power) const;
    std::string holedLine(int strokes) const;
    static std::vector<std::string> scorecardLines(const Scorecard& scorecard);

    // The largest square in the window's middle: the projection is square.
    static void keepProportions(int width, int height);

private:
    const Club& m_club;
    const int& m_strokes;
    const Course* m_course = nullptr;
    std::unique_ptr<AimLine> m_preview;
    CourseInfo m_info;
    bool m_keyTable = false;
    bool m_replaying = false;
    std::optional<Scorecard> m_scorecard;
};
