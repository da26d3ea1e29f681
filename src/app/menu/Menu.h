#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/menu/MenuChoice.h"
#include "app/menu/MenuEntries.h"

// The menu at the start of the player's game, as a state machine: keys and
// clicks in, a choice out. Its rows are the players' row, then what there is
// to play (MenuEntries). The arrows move the highlight, Enter or a click takes
// the highlighted row, 1 to 9 play that entry at once, "n" (or the players'
// row) starts naming the players. While naming, the characters typed make a
// name; Enter adds it (an empty name ends the naming), Backspace takes back a
// character or, from an empty name, the last name added; Escape ends the
// naming. A name that cannot be taken stays as typed with a message saying why.
class Menu {
public:
    enum class Arrow { kUp, kDown };

    static constexpr unsigned char kEnter = '\r';
    static constexpr unsigned char kNewline = '\n';
    static constexpr unsigned char kEscape = 27;
    static constexpr unsigned char kBackspace = 8;
    static constexpr unsigned char kDelete = 127;
    static constexpr unsigned char kNameKey = 'n';
    // The players' row comes first, the entries after it.
    static constexpr std::size_t kPlayersRow = 0;
    // The entries that a number key plays, from 1.
    static constexpr std::size_t kNumberedEntries = 9;

    // players: those named already (on the command line), 2 to 4, or none.
    explicit Menu(MenuEntries entries, std::vector<std::string> players = {});

    void press(unsigned char key);
    void pressArrow(Arrow arrow);
    // A click on row (kPlayersRow or an entry's row); rows past the last do nothing.
    void click(std::size_t row);
    // The program could not start what was chosen: the menu stays, saying why.
    void refuse(const std::string& problem);

    // Set once something to play is chosen.
    const std::optional<MenuChoice>& choice() const { return m_choice; }
    // Escape outside the naming: the player leaves without playing.
    bool hasEnded() const { return m_ended; }

    // What the window shows: at most kShownRows rows from firstShown, which
    // scroll to keep the highlight in view with a row beside it.
    static constexpr std::size_t kShownRows = 24;
    std::size_t rowCount() const { return m_entries.entries().size() + 1; }
    std::size_t highlighted() const { return m_highlighted; }
    std::size_t firstShown() const { return m_firstShown; }
    // The text of each row shown, of one width whichever is highlighted; the
    // first and last are marked when they hide rows above or below.
    std::vector<std::string> rows() const;
    bool isNaming() const { return m_naming; }
    const std::vector<std::string>& players() const { return m_players; }
    const std::string& typing() const { return m_typing; }
    // What went wrong last (a bad name, a choice that cannot be played), or the
    // notes on lists that did not read; none at all when all is well.
    std::vector<std::string> messages() const;

private:
    void take(std::size_t row);
    void play(std::size_t entry);
    void type(unsigned char key);
    // Adds the name being typed, if any; false when it cannot be taken.
    bool finishName();
    void startNaming();
    // Back to choosing, the highlight on the first entry.
    void stopNaming();
    // The rows shown moved, if need be, to show the highlight.
    void scrollToHighlight();

    MenuEntries m_entries;
    std::size_t m_highlighted;
    std::size_t m_firstShown = 0;
    bool m_naming = false;
    std::string m_typing;
    std::vector<std::string> m_players;
    std::optional<std::string> m_problem;
    std::optional<MenuChoice> m_choice;
    bool m_ended = false;
};
