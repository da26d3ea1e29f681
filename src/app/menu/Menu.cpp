/*
 * Runs the start menu: keys, arrows and clicks change its state, and the window reads back rows,
 * messages and finally a choice. Input goes one of two ways, depending on whether players are
 * being named: to the typing of a name, or to moving the highlight and playing an entry. Row 0 is
 * the players' row, so entry i stands in row i + 1. Each input first clears the last problem, and
 * changes of the highlight are followed by scrolling it into view.
 */
#include "app/menu/Menu.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "app/menu/NameEntry.h"

namespace {
constexpr const char* kHighlightMark = "> ";
constexpr const char* kPlainMark = "  ";
constexpr const char* kMoreAboveMark = "^ ";
constexpr const char* kMoreBelowMark = "v ";
constexpr const char* kPlayersLabel = "Players: ";
constexpr const char* kNobodyNamed = "one, no name (n: name the players)";
constexpr const char* kNameSeparator = ", ";
constexpr const char* kCursor = "_";
constexpr const char* kTooMany = "Backspace takes back the last name";
// The number of each numbered entry, and the blanks in its place after those.
constexpr const char* kNumberGap = "  ";
// As wide as a digit and kNumberGap together, so that labels line up from the tenth entry on.
constexpr const char* kNoNumber = "   ";
} // namespace

// The highlight is worked out from m_entries, not from the parameter, which has been moved from by
// then; this relies on m_entries being declared first.
Menu::Menu(MenuEntries entries, std::vector<std::string> players)
    : m_entries(std::move(entries)), m_highlighted(m_entries.entries().empty() ? kPlayersRow : kPlayersRow + 1),
      m_players(std::move(players))
{
}

void Menu::press(unsigned char key)
{
    m_problem.reset();
    // Naming is tested first, so that digits, "n", Enter and Escape reach the name instead of
    // acting as menu commands.
    if (m_naming) {
        type(key);
    } else if (key == kEnter || key == kNewline) {
        take(m_highlighted);
    } else if (key == kEscape) {
        m_ended = true;
    } else if (std::tolower(key) == kNameKey) {
        startNaming();
    } else if (key >= '1' && key <= '9') {
        // Key '1' is entry 0 in row 1. A digit past the last entry does nothing, which also keeps
        // play within its range.
        const std::size_t entry = static_cast<std::size_t>(key - '1');
        if (entry < m_entries.entries().size()) {
            m_highlighted = entry + 1;
            play(entry);
        }
    }
    scrollToHighlight();
}

void Menu::pressArrow(Arrow arrow)
{
    m_problem.reset();
    if (m_naming) {
        return;
    }
    if (arrow == Arrow::kUp && m_highlighted > kPlayersRow) {
        --m_highlighted;
    } else if (arrow == Arrow::kDown && m_highlighted + 1 < rowCount()) {
        ++m_highlighted;
    }
    scrollToHighlight();
}

// The row counts from the top of the whole list, not of the shown part, so firstShown has to be
// included by the caller.
void Menu::click(std::size_t row)
{
    m_problem.reset();
    if (row >= rowCount() || (m_naming && row == kPlayersRow)) {
        return;
    }
    if (m_naming) {
        // Clicking an entry while naming first adds the typed name. If that name is refused, the
        // click is dropped and the typing goes on.
        if (!finishName()) {
            return;
        }
        stopNaming();
    }
    // Set after stopNaming, which moves the highlight to the first entry.
    m_highlighted = row;
    take(row);
    scrollToHighlight();
}

void Menu::scrollToHighlight()
{
    if (rowCount() <= kShownRows) {
        m_firstShown = 0;
        return;
    }
    // One row beside the highlight stays in view, so that the way on shows.
    const std::size_t lowest = m_highlighted + 2 > kShownRows ? m_highlighted + 2 - kShownRows : 0;
    // With 30 rows and the highlight on 25, firstShown must lie between 3 and 24: coming from 0 it
    // becomes 3, showing rows 3 to 26. On the last row, 29, the lower bound of 7 is cut to 6
    // below, as no row follows it. The early return keeps that subtraction from wrapping around.
    const std::size_t highest = m_highlighted > 0 ? m_highlighted - 1 : 0;
    m_firstShown = std::min(std::max(m_firstShown, lowest), highest);
    m_firstShown = std::min(m_firstShown, rowCount() - kShownRows);
}

void Menu::refuse(const std::string& problem)
{
    // Clearing the choice makes choice() empty again, so the menu can go on and a new one can be
    // made.
    m_choice.reset();
    m_problem = problem;
}

void Menu::take(std::size_t row)
{
    if (row == kPlayersRow) {
        startNaming();
    } else {
        play(row - 1);
    }
}

// The index is not checked here: press compares it with the entry count, and take passes on a row
// that exists.
void Menu::play(std::size_t entry)
{
    const MenuEntries::Entry& chosen = m_entries.entries()[entry];
    MenuChoice choice;
    for (const std::string& course : chosen.courses) {
        choice.folders.push_back(m_entries.folder() / course);
    }
    choice.round = chosen.round;
    choice.players = m_players;
    m_choice = std::move(choice);
}

// Names already added are kept, so naming again continues the list.
void Menu::startNaming()
{
    m_naming = true;
    m_highlighted = kPlayersRow;
    m_typing.clear();
}

void Menu::type(unsigned char key)
{
    if (key == kEnter || key == kNewline) {
        // Must be read before finishName, which empties m_typing on success; otherwise each added
        // name would look like the empty one that ends the naming.
        const bool lastName = NameEntry::trimmed(m_typing).empty();
        if (finishName() && (lastName || m_players.size() == NameEntry::kMaxPlayers)) {
            stopNaming();
        }
    } else if (key == kEscape) {
        stopNaming();
    } else if (key == kBackspace || key == kDelete) {
        if (!m_typing.empty()) {
            m_typing.pop_back();
        } else if (!m_players.empty()) {
            m_players.pop_back();
        }
    } else if (m_players.size() >= NameEntry::kMaxPlayers) {
        // Reached when the list is already full, for example on naming again. The dereference
        // needs NameEntry::problem to give a message for a full list, whatever has been typed.
        m_problem = *NameEntry::problem(m_typing, m_players) + ": " + kTooMany;
    } else if (const std::optional<std::string> problem = NameEntry::typingProblem(m_typing + static_cast<char>(key))) {
        m_problem = problem;
    } else {
        m_typing += static_cast<char>(key);
    }
}

void Menu::stopNaming()
{
    m_naming = false;
    // An unfinished name is dropped here, while those already in m_players stay.
    m_typing.clear();
    if (!m_entries.entries().empty()) {
        m_highlighted = kPlayersRow + 1;
    }
}

bool Menu::finishName()
{
    const std::string name = NameEntry::trimmed(m_typing);
    // Blanks alone count as no name: they are cleared and reported as success, which lets Enter or
    // a click end the naming.
    if (name.empty()) {
        m_typing.clear();
        return true;
    }
    if (const std::optional<std::string> problem = NameEntry::problem(name, m_players)) {
        m_problem = problem;
        return false;
    }
    m_players.push_back(name);
    m_typing.clear();
    return true;
}

std::vector<std::string> Menu::rows() const
{
    std::string players;
    for (const std::string& name : m_players) {
        players += (players.empty() ? "" : kNameSeparator) + name;
    }
    if (m_naming) {
        players += (players.empty() ? "" : kNameSeparator) + m_typing + kCursor;
    } else if (players.empty()) {
        players = kNobodyNamed;
    }
    std::vector<std::string> all = {kPlayersLabel + players};
    const std::vector<MenuEntries::Entry>& entries = m_entries.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        all.push_back((i < kNumberedEntries ? std::to_string(i + 1) + kNumberGap : kNoNumber) + entries[i].label);
    }
    // The end is exclusive: 30 rows with m_firstShown at 3 give 27, so rows 3 to 26 are shown.
    const std::size_t end = std::min(all.size(), m_firstShown + kShownRows);
    std::vector<std::string> shown;
    for (std::size_t row = m_firstShown; row < end; ++row) {
        const char* mark = kPlainMark;
        // The highlight is tested first and so replaces a scroll mark on the same row. In the
        // example above, row 3 gets "^ " and row 26 "v " unless highlighted.
        if (row == m_highlighted) {
            mark = kHighlightMark;
        } else if (row == m_firstShown && row > 0) {
            mark = kMoreAboveMark;
        } else if (row + 1 == end && end < all.size()) {
            mark = kMoreBelowMark;
        }
        shown.push_back(mark + all[row]);
    }
    return shown;
}

std::vector<std::string> Menu::messages() const
{
    // A current problem hides the notes; they return with the next input that causes none.
    if (m_problem) {
        return {*m_problem};
    }
    return m_entries.notes();
}
