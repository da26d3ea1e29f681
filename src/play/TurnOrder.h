#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The turns of a round played by several players on one machine: each player
// plays a course out (holed, or given up as a picked-up ball scores, PickUp)
// while the others wait; then the next player tees off; after the last
// player the round goes on to the next course, first player first. One
// player is the game without turns. The fewest strokes over the round win;
// players level on fewest share the lead, a tie.
class TurnOrder {
public:
    // Where a player stands on a course.
    enum class State { Waiting, Playing, Holed, GivenUp };
    // What follows a turn that is over.
    enum class Next { Player, Course, End };

    struct Score {
        int strokes = 0;
        State state = State::Waiting;
    };

    // players: at least one (the names are the caller's to check, PlayerNames);
    // pars: one a course, at least one, nothing for a course without a par.
    TurnOrder(std::vector<std::string> players, std::vector<std::optional<int>> pars);

    // Whose turn it is, and on which course (both from 0).
    std::size_t player() const { return m_player; }
    const std::string& playerName() const { return m_players[m_player]; }
    std::size_t course() const { return m_course; }
    const std::vector<std::string>& players() const { return m_players; }
    std::size_t courseCount() const { return m_pars.size(); }

    // A stroke by the player whose turn it is; none counts once the turn is over.
    void countStroke();
    // The player's ball dropped: the turn is over.
    void hole();
    // The player picks the ball up: the course scores PickUp's score and the turn is over.
    void giveUp();
    bool isTurnOver() const;
    // After a turn that is over: the next player's turn on this course, or the
    // first player's on the next course, or the end of the round.
    Next next();
    bool isOver() const { return m_over; }

    const Score& score(std::size_t player, std::size_t course) const { return m_scores[player][course]; }
    // The strokes of every course the player has reached.
    int total(std::size_t player) const;
    // The players with the fewest strokes in total, in their order: one is
    // the winner once the round is over, more than one a tie.
    std::vector<std::size_t> leaders() const;

private:
    Score& current() { return m_scores[m_player][m_course]; }

    std::vector<std::string> m_players;
    std::vector<std::optional<int>> m_pars;
    // A row a player, a column a course.
    std::vector<std::vector<Score>> m_scores;
    std::size_t m_player = 0;
    std::size_t m_course = 0;
    bool m_over = false;
};
