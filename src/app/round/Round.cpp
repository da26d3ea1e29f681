#include "app/round/Round.h"

#include <sstream>

#include "platform/AtomicFile.h"
#include "play/PickUp.h"
#include "platform/OutputPath.h"
#include "play/CourseFolder.h"

namespace fs = std::filesystem;

std::optional<Round::Hole> Round::checkFolder(const fs::path& folder, std::string& error)
{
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
    return Hole{folder, card->getPar(), 0};
}

std::optional<Round> Round::prepare(const std::vector<fs::path>& folders, fs::path scorecardFile, std::string& error)
{
    // The scorecard is written after the last hole: a path it cannot go to is
    // named now rather than losing the round's card.
    if (!scorecardFile.empty()) {
        if (const std::optional<std::string> problem = OutputPath::problem(scorecardFile.string())) {
            error = scorecardFile.string() + ": " + *problem;
            return std::nullopt;
        }
    }
    Round round;
    round.m_scorecardFile = std::move(scorecardFile);
    for (const fs::path& folder : folders) {
        std::optional<Hole> hole = checkFolder(folder, error);
        if (!hole) {
            return std::nullopt;
        }
        round.m_holes.push_back(std::move(*hole));
    }
    return round;
}

void Round::enterCourse() const
{
    fs::current_path(m_holes[m_current].folder);
}

void Round::countStroke(bool ballHoled)
{
    if (!ballHoled) {
        ++m_holes[m_current].strokes;
    }
}

void Round::giveUp()
{
    Hole& hole = m_holes[m_current];
    hole.strokes = PickUp::score(hole.par, hole.strokes);
    hole.givenUp = true;
}

bool Round::nextCourse()
{
    if (m_current + 1 == m_holes.size()) {
        m_over = true;
        return false;
    }
    ++m_current;
    return true;
}

Scorecard Round::scorecard() const
{
    Scorecard card;
    for (std::size_t i = 0; i <= m_current; ++i) {
        const Hole& hole = m_holes[i];
        const bool left = i < m_current || m_over;
        card.add({hole.folder.filename().string(), hole.par, hole.strokes, left && !hole.givenUp, hole.givenUp});
    }
    return card;
}

bool Round::finish(std::ostream& out, std::ostream& err) const
{
    const Scorecard card = scorecard();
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
