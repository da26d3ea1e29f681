#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The strokes of a round, course by course, against par. A course without a
// par counts towards the strokes but not towards the difference to par, and
// so does a course left before the ball was holed; a course given up counts
// its pick-up score to both, marked "*" in the table with the rule beneath.
// With several players (turns) each has a column of strokes, a total and a
// difference to par, and the round's end names the winner or the tie.
class Scorecard {
public:
    struct Entry {
        std::string course;
        std::optional<int> par;
        int strokes = 0;
        bool holed = false;
        // Given up: scored as a picked-up ball, and counted to par as holed courses are.
        bool givenUp = false;
    };

    // players: the names of a round played in turns; none (or one) for one player's card.
    explicit Scorecard(std::vector<std::string> players = {});

    // A course played by the player (from 0), in the order of the courses.
    void add(Entry entry, std::size_t player = 0) { m_entries[player].push_back(std::move(entry)); }
    const std::vector<Entry>& getEntries(std::size_t player = 0) const { return m_entries[player]; }
    const std::vector<std::string>& getPlayers() const { return m_players; }
    bool hasTurns() const { return m_players.size() > 1; }

    int totalStrokes(std::size_t player = 0) const;
    // The pars of the courses that have one.
    std::optional<int> totalPar(std::size_t player = 0) const;
    // Strokes minus par over the holed courses that have a par.
    std::optional<int> toPar(std::size_t player = 0) const;

    // The round is over and these players (by number) had the fewest strokes:
    // one is the winner, more a tie. A card with turns names them beneath.
    void setLeaders(std::vector<std::size_t> leaders) { m_leaders = std::move(leaders); }
    // "Winner: Ann, 7 strokes" or "Tie: Ann and Bob, 7 strokes each"; empty
    // before the round is over or without turns.
    std::string describeLeaders() const;

    // A table for the console: "Scorecard", a heading, one row a course and the total.
    void writeTable(std::ostream& out) const;
    // The same as CSV with a header line; empty fields where there is no number
    // (with turns: the course, its par and each player's strokes).
    void writeCsv(std::ostream& out) const;

    // +2, -1, and E (even) as golfers write the difference to par.
    static std::string describeToPar(int difference);

private:
    void writeOnePlayer(std::ostream& out) const;
    void writeTurns(std::ostream& out) const;
    // A row a course: its name, its par and each player's strokes; a total row.
    void writeTurnsCsv(std::ostream& out) const;

    std::vector<std::string> m_players;
    // A list of courses a player.
    std::vector<std::vector<Entry>> m_entries;
    std::vector<std::size_t> m_leaders;
};
