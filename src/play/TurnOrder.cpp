/*
 * Walks a table of scores, one row a player and one column a course, along the players first and
 * then the courses. The two indices pick the cell that strokes, holing and giving up change, and
 * only while its turn is open; next() moves them on once it is over.
 */
#include "play/TurnOrder.h"

#include <algorithm>
#include <cassert>

#include "play/PickUp.h"

// The table takes its size from the members, as the parameters have been moved from by then; this
// holds while m_players and m_pars are declared before m_scores.
TurnOrder::TurnOrder(std::vector<std::string> players, std::vector<std::optional<int>> pars)
    : m_players(std::move(players)), m_pars(std::move(pars)),
      m_scores(m_players.size(), std::vector<Score>(m_pars.size()))
{
    assert(!m_players.empty() && !m_pars.empty());
    current().state = State::Playing;
}

void TurnOrder::countStroke()
{
    if (!isTurnOver()) {
        ++current().strokes;
    }
}

void TurnOrder::hole()
{
    if (!isTurnOver()) {
        current().state = State::Holed;
    }
}

void TurnOrder::giveUp()
{
    if (!isTurnOver()) {
        Score& score = current();
        score.strokes = PickUp::score(m_pars[m_course], score.strokes);
        score.state = State::GivenUp;
    }
}

bool TurnOrder::isTurnOver() const
{
    const State state = m_scores[m_player][m_course].state;
    return state == State::Holed || state == State::GivenUp;
}

TurnOrder::Next TurnOrder::next()
{
    assert(isTurnOver());
    if (m_player + 1 < m_players.size()) {
        ++m_player;
        current().state = State::Playing;
        return Next::Player;
    }
    if (m_course + 1 < m_pars.size()) {
        m_player = 0;
        ++m_course;
        current().state = State::Playing;
        return Next::Course;
    }
    // Both indices stay on the last cell, so isTurnOver() remains true and further strokes are
    // ignored.
    m_over = true;
    return Next::End;
}

int TurnOrder::total(std::size_t player) const
{
    int total = 0;
    for (const Score& score : m_scores[player]) {
        total += score.strokes;
    }
    return total;
}

std::vector<std::size_t> TurnOrder::leaders() const
{
    std::vector<int> totals;
    for (std::size_t player = 0; player < m_players.size(); ++player) {
        totals.push_back(total(player));
    }
    const int fewest = *std::min_element(totals.begin(), totals.end());
    std::vector<std::size_t> leaders;
    for (std::size_t player = 0; player < totals.size(); ++player) {
        if (totals[player] == fewest) {
            leaders.push_back(player);
        }
    }
    return leaders;
}
