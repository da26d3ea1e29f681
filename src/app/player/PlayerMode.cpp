/*
 * Turns the game's state into what the window shows over the course. startCourse must come before
 * any drawing, since it sets the course, the aim preview and the level roll that are used here
 * without a check. In each frame drawOverlay draws the marks in world coordinates, then takes one
 * Showing snapshot, builds the text lines from it, lets TextLayout place them and draws them in
 * window pixels. Layout and drawing get their lines from the same functions, which is what makes
 * the boxes fit the text.
 */
#include "app/player/PlayerMode.h"

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <sstream>

#include <GL/gl.h>

#include "app/assist/AimLine.h"
#include "app/assist/ReadOut.h"
#include "app/overlay/WindowText.h"
#include "app/overlay/StrokeText.h"
#include "app/overlay/TextLayout.h"
#include "app/player/CourseMarks.h"
#include "app/player/KeyTable.h"
#include "app/player/PowerMeter.h"
#include "club/Club.h"
#include "play/Course.h"
#include "play/CourseRules.h"
#include "play/LevelRoll.h"
#include "play/StrokeSimulator.h"

namespace {
constexpr const char* kNextCourse = "r: next course";
constexpr const char* kReportKey = "r: ";
constexpr const char* kPlayAgain = "r: play again";
constexpr const char* kHelp = "h: keys";
constexpr const char* kToPlay = " to play";
constexpr const char* kScorecardEnd = "Escape or close the window to end";
constexpr int kRollDecimals = 1;
constexpr StrokeText::Colour kTextColour{1.0f, 1.0f, 1.0f};
constexpr StrokeText::Colour kHoledColour{1.0f, 0.9f, 0.1f};
constexpr StrokeText::Colour kMessageColour{1.0f, 0.85f, 0.3f};

std::string formatRoll(double distance)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(kRollDecimals) << distance;
    return text.str();
}
} // namespace

// Both are kept as references, so the club and the stroke counter must outlive this object.
PlayerMode::PlayerMode(const Club& club, const int& strokes) : m_club(club), m_strokes(strokes) {}
// Defined here because the header only declares AimLine and LevelRoll, and unique_ptr needs the
// whole types to delete them.
PlayerMode::~PlayerMode() = default;

void PlayerMode::startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseRules& rules, CourseInfo info,
                             const Course& course)
{
    // Only the address is kept, so the course must stay alive until the next startCourse or the
    // last drawing.
    m_course = &course;
    m_struckPower.reset();
    m_preview = std::make_unique<AimLine>(faces, ballRadius, rules, AimLine::Reach::Short);
    m_levelRoll = std::make_unique<LevelRoll>(ballRadius);
    m_ballRadius = ballRadius;
    m_holeCenter = rules.getHoleCenter();
    m_info = std::move(info);
}

void PlayerMode::startTurn(CourseInfo info)
{
    // The preview, level roll and cup stay, as the course is the same; the struck power goes, as
    // it belonged to the player before.
    m_struckPower.reset();
    m_info = std::move(info);
}

void PlayerMode::showScorecard(Scorecard scorecard, int lastStrokes)
{
    m_scorecard = std::move(scorecard);
    // Kept apart from m_strokes, which follows the game's live counter and may no longer hold the
    // last course's count.
    m_lastStrokes = lastStrokes;
}

std::vector<std::string> PlayerMode::describe(int strokes, int angle, double power) const
{
    std::string title = m_info.name;
    if (m_info.count > 0) {
        title += "  hole " + std::to_string(m_info.number) + " of " + std::to_string(m_info.count);
    }
    std::vector<std::string> lines = {title};
    if (!m_info.player.empty()) {
        lines.push_back(toPlay(m_info.player));
    }
    lines.push_back(m_info.par ? "Par " + std::to_string(*m_info.par) : "No par");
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

std::string PlayerMode::toPlay(const std::string& player)
{
    return player + kToPlay;
}

std::string PlayerMode::holedLine(int strokes) const
{
    std::string line = ReadOut::holed(strokes);
    // With par 3, two strokes pass -1 on to be described; without a par the bracket is left out.
    if (m_info.par) {
        line += " (" + Scorecard::describeToPar(strokes - *m_info.par) + ")";
    }
    return line;
}

std::string PlayerMode::holedMessage() const
{
    std::string line = "Holed in " + std::to_string(m_strokes);
    if (m_info.par) {
        line += ": par " + std::to_string(*m_info.par) + ", " + Scorecard::describeToPar(m_strokes - *m_info.par);
    }
    return line;
}

std::vector<std::string> PlayerMode::scorecardLines(const Scorecard& scorecard)
{
    std::ostringstream table;
    scorecard.writeTable(table);
    std::vector<std::string> lines;
    std::string line;
    // The table is written as one text and split at its line ends, because the panel takes one
    // string for each row.
    std::istringstream in(table.str());
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    lines.push_back("");
    lines.push_back(kScorecardEnd);
    return lines;
}

PlayerMode::Showing PlayerMode::showing(const std::string& status) const
{
    Showing shown;
    shown.holed = m_course->isComplete();
    shown.strokes = m_scorecard && m_lastStrokes ? *m_lastStrokes : m_strokes;
    shown.angle = m_club.getAngle();
    const bool aiming = m_course->isBallStopped() && !shown.holed;
    // The club's power counts while the player aims. Once the ball rolls or is holed, the struck
    // power is shown instead, whatever the club holds by then; with no stroke struck yet the
    // club's is all there is.
    shown.power = aiming || !m_struckPower ? m_club.getPower() : *m_struckPower;
    shown.status = status;
    return shown;
}

std::vector<std::string> PlayerMode::readOutLines(const Showing& shown) const
{
    std::vector<std::string> lines = describe(shown.strokes, shown.angle, shown.power);
    lines.push_back("Level roll " + formatRoll(m_levelRoll->distance(shown.power)));
    if (!shown.status.empty()) {
        lines.push_back(shown.status);
    }
    if (shown.holed) {
        lines.push_back(holedLine(shown.strokes));
        if (!m_replaying && !m_scorecard) {
            // The order matters: a next player takes this same course before the round moves on,
            // so that case is tested first. Then a round offers its next course, and a single
            // course offers another go.
            lines.push_back(!m_info.nextPlayer.empty() ? kReportKey + toPlay(m_info.nextPlayer)
                            : m_info.count > 0         ? kNextCourse
                                                       : kPlayAgain);
        }
    }
    if (!m_keyTable) {
        lines.push_back(kHelp);
    }
    return lines;
}

std::vector<std::string> PlayerMode::panelLines() const
{
    // The panel has room for one thing, so the first match wins: a question hides the scorecard,
    // and the scorecard hides the key table.
    if (!m_question.empty()) {
        return {m_question};
    }
    if (m_scorecard) {
        return scorecardLines(*m_scorecard);
    }
    if (m_keyTable) {
        return KeyTable::lines(m_replaying);
    }
    return {};
}

TextLayout PlayerMode::layout(int width, int height, const Showing& shown, double now) const
{
    // drawMessage asks again with the same now, so both agree on whether there is a message; a
    // different time could leave it without a box.
    const std::optional<std::string> message = m_messages.current(now);
    return TextLayout(width, height, TextLayout::Block::of(readOutLines(shown)),
                      message ? TextLayout::Block::of({*message}) : TextLayout::Block{},
                      TextLayout::Block::of(panelLines()));
}

void PlayerMode::drawOverlay(bool previewHidden, const std::string& status, double now)
{
    drawCourseMarks(previewHidden);
    drawTexts(showing(status), now);
}

void PlayerMode::drawCourseMarks(bool previewHidden)
{
    CourseMarks::drawFlag(m_holeCenter);
    // The flag stands in every frame, but the preview and its cue make sense only while the ball
    // rests and can still be struck.
    if (previewHidden || m_course->isComplete() || !m_course->isBallStopped()) {
        return;
    }
    const Triple ball = m_course->getBallCenter();
    const Triple stroke = StrokeSimulator::clubStroke(m_club, ball);
    m_preview->aim(ball, stroke);
    m_preview->draw();
    // The ball's centre lowered by its radius: a centre at height 0.5 and a radius of 0.1 put the
    // cue at 0.4.
    const Triple ground(ball.getX(), static_cast<float>(ball.getY() - m_ballRadius), ball.getZ());
    CourseMarks::drawDistanceCue(ground, stroke, m_levelRoll->distance(m_club.getPower()));
}

void PlayerMode::drawTexts(const Showing& shown, double now) const
{
    // Must live until the last text is drawn, because its pixel projection holds only that long.
    const WindowText text;
    const TextLayout placed = layout(text.width(), text.height(), shown, now);
    const std::vector<std::string> lines = readOutLines(shown);
    // The highlighted line is found by its text, so it has to be built from the same strokes as
    // the one in readOutLines.
    const std::string holed = shown.holed ? holedLine(shown.strokes) : std::string();
    const TextLayout::Placed& readOut = placed.readOut();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        StrokeText::writeLine(lines[i], readOut.box, i, readOut.lineHeight,
                              lines[i] == holed ? kHoledColour : kTextColour);
    }
    PowerMeter::draw(placed.meter(), shown.power);
    drawMessage(placed, now);
    drawPanel(placed);
}

void PlayerMode::drawOverStill(double now) const
{
    const WindowText text;
    const TextLayout placed = layout(text.width(), text.height(), showing(""), now);
    drawMessage(placed, now);
    // The read-out and any key table or scorecard belong to the still picture already; here they
    // only help to place the message. A question comes first in panelLines, so the panel drawn is
    // the question's.
    if (!m_question.empty()) {
        drawPanel(placed);
    }
}

void PlayerMode::drawMessage(const TextLayout& placed, double now) const
{
    if (const std::optional<std::string> message = m_messages.current(now)) {
        StrokeText::shade(placed.message().box);
        StrokeText::writeLines({*message}, placed.message().box, placed.message().lineHeight, kMessageColour);
    }
}

void PlayerMode::drawPanel(const TextLayout& placed) const
{
    const std::vector<std::string> panel = panelLines();
    if (!panel.empty()) {
        StrokeText::shade(placed.panel().box);
        StrokeText::writeLines(panel, placed.panel().box, placed.panel().lineHeight, kTextColour);
    }
}

void PlayerMode::keepProportions(int width, int height)
{
    // A window of 800 by 600 gets a square of 600 that starts 100 pixels from the left and 0 from
    // the bottom.
    const int side = std::min(width, height);
    glViewport((width - side) / 2, (height - side) / 2, side, side);
}
