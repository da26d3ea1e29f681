#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// The strokes of a round, course by course, against par. A course without a
// par counts towards the strokes but not towards the difference to par, and
// so does a course left before the ball was holed; a course given up counts
// its pick-up score to both, marked "*" in the table with the rule beneath.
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

    void add(Entry entry) { m_entries.push_back(std::move(entry)); }
    const std::vector<Entry>& getEntries() const { return m_entries; }

    int totalStrokes() const;
    // The pars of the courses that have one.
    std::optional<int> totalPar() const;
    // Strokes minus par over the holed courses that have a par.
    std::optional<int> toPar() const;

    // A table for the console: "Scorecard", a heading, one row a course and the total.
    void writeTable(std::ostream& out) const;
    // The same as CSV with a header line; empty fields where there is no number.
    void writeCsv(std::ostream& out) const;

    // +2, -1, and E (even) as golfers write the difference to par.
    static std::string describeToPar(int difference);

private:
    std::vector<Entry> m_entries;
};
