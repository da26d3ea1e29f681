#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/overlay/TextBox.h"
#include "app/overlay/TextLayout.h"

class Menu;

// Where the menu's texts go in a window: its title and keys in the top left
// corner, its rows in the middle, a message at the bottom, each in its own box
// (TextLayout), so that none covers another at any window size. Finds the row
// under the mouse.
class MenuLayout {
public:
    MenuLayout(int width, int height, const Menu& menu);

    const std::vector<std::string>& headerLines() const { return m_header; }
    const std::vector<std::string>& rows() const { return m_rows; }
    const std::vector<std::string>& messages() const { return m_messages; }
    const TextLayout::Placed& header() const { return m_layout.readOut(); }
    const TextLayout::Placed& panel() const { return m_layout.panel(); }
    const TextLayout::Placed& message() const { return m_layout.message(); }
    // The boxes that hold text, the empty ones left out.
    std::vector<TextBox> boxes() const;

    // The menu's row at a window point counted from the top left corner, as
    // mouse events count it; none outside the rows shown.
    std::optional<std::size_t> rowAt(int x, int yFromTop) const;

private:
    int m_height;
    std::size_t m_firstShown;
    std::vector<std::string> m_header;
    std::vector<std::string> m_rows;
    std::vector<std::string> m_messages;
    TextLayout m_layout;
};
