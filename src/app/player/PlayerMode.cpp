#include "app/player/PlayerMode.h"

#include <algorithm>
#include <sstream>

#include <GL/gl.h>

#include "app/assist/AimLine.h"
#include "app/player/KeyTable.h"
#include "app/assist/ReadOut.h"
#include "club/Club.h"
#include "play/Course.h"
#include "play/StrokeSimulator.h"

namespace {
constexpr const char* kNextCourse = "r: next course";
constexpr const char* kPlayAgain = "r: play again";
constexpr const char* kHelp = "h: keys";
constexpr const char* kScorecardEnd = "Escape or close the window to end";
} // namespace

PlayerMode::PlayerMode(const Club& club, const int& strokes) : m_club(club), m_strokes(strokes) {}
PlayerMode::~PlayerMode() = default;

void PlayerMode::startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseRules& rules,
                             CourseInfo info, const Course& course)
{
    m_course = &course;
    m_preview = std::make_unique<AimLine>(faces, ballRadius, rules, AimLine::Reach::Short);
    m_info = std::move(info);
}

std::vector<std::string> PlayerMode::describe(int strokes, int angle, double power) const
{
    std::string title = m_info.name;
    if (m_info.count > 0) {
        title += "  hole " + std::to_string(m_info.number) + " of " + std::to_string(m_info.count);
    }
    std::vector<std::string> lines = {title, m_info.par ? "Par " + std::to_string(*m_info.par) : "No par"};
    if (m_info.best) {
        lines.push_back("Best " + std::to_string(*m_info.best));
    }
    if (m_info.bestRound) {
        lines.push_back("Best round " + std::to_string(*m_info.bestRound));
    }
    for (std::string& line : ReadOut::describe(strokes, angle, power)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string PlayerMode::holedLine(int strokes) const
{
    std::string line = ReadOut::holed(strokes);
    if (m_info.par) {
        line += " (" + Scorecard::describeToPar(strokes - *m_info.par) + ")";
    }
    return line;
}

std::vector<std::string> PlayerMode::scorecardLines(const Scorecard& scorecard)
{
    std::ostringstream table;
    scorecard.writeTable(table);
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(table.str());
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    lines.push_back("");
    lines.push_back(kScorecardEnd);
    return lines;
}

void PlayerMode::drawOverlay(bool previewHidden, const std::string& status)
{
    const bool holed = m_course->isComplete();
    if (!previewHidden && !holed && m_course->isBallStopped()) {
        const Triple ball = m_course->getBallCenter();
        m_preview->aim(ball, StrokeSimulator::clubStroke(m_club, ball));
        m_preview->draw();
    }
    std::vector<std::string> lines = describe(m_strokes, m_club.getAngle(), m_club.getPower());
    if (!status.empty()) {
        lines.push_back(status);
    }
    if (holed && !m_replaying && !m_scorecard) {
        lines.push_back(m_info.count > 0 ? kNextCourse : kPlayAgain);
    }
    if (!m_keyTable) {
        lines.push_back(kHelp);
    }
    ReadOut::drawLines(lines, holed ? holedLine(m_strokes) : std::string());
    if (m_scorecard) {
        KeyTable::drawPanel(scorecardLines(*m_scorecard));
    } else if (m_keyTable) {
        KeyTable::draw(m_replaying);
    }
}

void PlayerMode::keepProportions(int width, int height)
{
    const int side = std::min(width, height);
    glViewport((width - side) / 2, (height - side) / 2, side, side);
}
