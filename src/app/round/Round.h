#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/round/Scorecard.h"
#include "play/TurnOrder.h"

// Several course folders played in turn in one window. Every folder is checked
// before anything opens; the game plays each course from its own folder as
// the working directory, its strokes counted over all its attempts, and a
// holed ball's report leads on to the next course. Several players take
// turns on each course (TurnOrder). The scorecard ends it.
class Round {
public:
    // Checks that each folder holds a readable course: "scene.txt" and
    // "input.txt" as the game reads them, and a "course.txt" that reads well if
    // there is one, and that the scorecard file, when there is one, can be
    // written. On a problem returns nothing and sets error to one line naming
    // the file (and the line) and what is wrong. players: the names of those
    // taking turns, from the command line, a menu or a recording (names that
    // PlayerNames refuses are an error too); none for one player.
    static std::optional<Round> prepare(const std::vector<std::filesystem::path>& folders,
                                        std::filesystem::path scorecardFile, std::string& error,
                                        const std::vector<std::string>& players = {});

    // Makes the current course's folder the working directory.
    void enterCourse() const;
    // A stroke on the current course by the player whose turn it is. Its
    // score counts the strokes until the ball is holed: a stroke played on a
    // holed ball (space pressed again before the report) does not count.
    void countStroke(bool ballHoled);
    // The current course was holed, or given up: the next player's turn on
    // it, or the next course (enter it), or the end of the round.
    TurnOrder::Next endTurn();
    bool isOver() const { return m_turns.isOver(); }
    // The current course is given up: it scores as a picked-up ball (PickUp).
    void giveUp();
    const TurnOrder& turns() const { return m_turns; }

    // The courses reached so far, each with its par and strokes.
    Scorecard scorecard() const;
    // Prints the scorecard to out and writes it to the scorecard file when
    // there is one; false (with one line on err) when that cannot be written.
    bool finish(std::ostream& out, std::ostream& err) const;

private:
    struct Hole {
        std::filesystem::path folder;
        std::optional<int> par;
    };

    Round(std::vector<Hole> holes, std::filesystem::path scorecardFile, std::vector<std::string> players);
    static std::optional<Hole> checkFolder(const std::filesystem::path& folder, std::string& error);
    static std::vector<std::optional<int>> pars(const std::vector<Hole>& holes);

    std::vector<Hole> m_holes;
    std::filesystem::path m_scorecardFile;
    TurnOrder m_turns;
};
