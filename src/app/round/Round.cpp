/*
 * Checks folders, scorecard path and names before a round exists, then drives TurnOrder through
 * the courses and turns its scores into a scorecard. The constructor is private, so prepare() is
 * the way in. After that countStroke() and giveUp() act on the current turn, endTurn() passes it
 * on, and enterCourse() follows to the course TurnOrder then names. The pars given to TurnOrder
 * keep the order of m_holes, so one index fits both.
 */
#include "app/round/Round.h"

#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/OutputPath.h"
#include "play/CourseFolder.h"
#include "play/PlayerNames.h"

namespace fs = std::filesystem;

std::optional<Round::Hole> Round::checkFolder(const fs::path& folder, std::string& error)
{
    // With an error code these calls answer false instead of throwing, so a path that cannot be
    // examined also ends as a one-line error.
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        error = folder.string() + (fs::exists(folder, code) ? ": not a folder" : ": no such course folder");
        return std::nullopt;
    }
    const CourseFolder course(folder);
    if (!course.readScene(error) || !course.readStart(error)) {
        return std::nullopt;
    }
    const std::optional<CourseCard> card = course.readCard(error);
    if (!card) {
        return std::nullopt;
    }
    return Hole{folder, card->getPar()};
}

// m_turns reads m_holes after the move into it, so m_holes must stay declared first. No names
// become one player with an empty name, which gives TurnOrder somebody to score.
Round::Round(std::vector<Hole> holes, fs::path scorecardFile, std::vector<std::string> players)
    : m_holes(std::move(holes)), m_scorecardFile(std::move(scorecardFile)),
      m_turns(players.empty() ? std::vector<std::string>{""} : std::move(players), pars(m_holes))
{
}

std::vector<std::optional<int>> Round::pars(const std::vector<Hole>& holes)
{
    std::vector<std::optional<int>> pars;
    for (const Hole& hole : holes) {
        pars.push_back(hole.par);
    }
    return pars;
}

std::optional<Round> Round::prepare(const std::vector<fs::path>& folders, fs::path scorecardFile, std::string& error,
                                    const std::vector<std::string>& players)
{
    // The scorecard is written after the last hole: a path it cannot go to is
    // named now rather than losing the round's card.
    if (!scorecardFile.empty()) {
        if (const std::optional<std::string> problem = OutputPath::problem(scorecardFile.string())) {
            error = scorecardFile.string() + ": " + *problem;
            return std::nullopt;
        }
    }
    if (!players.empty()) {
        if (const std::optional<std::string> problem = PlayerNames::problem(players)) {
            error = "players: " + *problem;
            return std::nullopt;
        }
    }
    std::vector<Hole> holes;
    for (const fs::path& folder : folders) {
        std::optional<Hole> hole = checkFolder(folder, error);
        if (!hole) {
            return std::nullopt;
        }
        holes.push_back(std::move(*hole));
    }
    return Round(std::move(holes), std::move(scorecardFile), players);
}

void Round::enterCourse() const
{
    // Throws when the folder cannot be entered.
    fs::current_path(m_holes[m_turns.course()].folder);
}

void Round::countStroke(bool ballHoled)
{
    if (!ballHoled) {
        m_turns.countStroke();
    }
}

void Round::giveUp()
{
    m_turns.giveUp();
}

TurnOrder::Next Round::endTurn()
{
    // The current score is closed first, because after next() the turn may be another player's.
    m_turns.hole();
    return m_turns.next();
}

Scorecard Round::scorecard() const
{
    // A single name is dropped, so such a card gets the one-player layout.
    Scorecard card(m_turns.players().size() > 1 ? m_turns.players() : std::vector<std::string>{});
    for (std::size_t player = 0; player < m_turns.players().size(); ++player) {
        for (std::size_t i = 0; i < m_holes.size(); ++i) {
            const TurnOrder::Score& score = m_turns.score(player, i);
            // Courses not yet reached stay off the card. One left in the middle goes on it with
            // neither holed nor givenUp set.
            if (score.state == TurnOrder::State::Waiting) {
                continue;
            }
            const bool givenUp = score.state == TurnOrder::State::GivenUp;
            card.add({m_holes[i].folder.filename().string(), m_holes[i].par, score.strokes,
                      score.state == TurnOrder::State::Holed, givenUp},
                     player);
        }
    }
    if (m_turns.isOver()) {
        card.setLeaders(m_turns.leaders());
    }
    return card;
}

bool Round::finish(std::ostream& out, std::ostream& err) const
{
    const Scorecard card = scorecard();
    // The table comes first, so the result is still seen when the file cannot be written.
    card.writeTable(out);
    if (m_scorecardFile.empty()) {
        return true;
    }
    // Whole or not at all: a card cut short (a full disk, another game
    // writing the same file) would read as a round of fewer courses.
    std::ostringstream csv;
    card.writeCsv(csv);
    std::string reason;
    if (!AtomicFile::writeWhole(m_scorecardFile.string(), csv.str(), reason)) {
        err << m_scorecardFile.string() << ": the scorecard cannot be written" << std::endl;
        return false;
    }
    return true;
}
