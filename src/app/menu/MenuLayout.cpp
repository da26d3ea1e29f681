/*
 * Takes a snapshot of the menu's texts and lets TextLayout place them, with the header as its
 * read-out and the rows as its panel. Drawing and mouse hits both use these places. After the menu
 * scrolls or changes, or the window is resized, a new layout must be built.
 */
#include "app/menu/MenuLayout.h"

#include <cmath>

#include "app/menu/Menu.h"
#include "app/player/KeyTable.h"

namespace {
constexpr const char* kTitle = "Mini-golf: what shall we play?";
// A pixel row is hit at its middle.
constexpr double kPixelCentre = 0.5;

std::vector<std::string> headerOf()
{
    std::vector<std::string> lines = {kTitle};
    const std::vector<std::string> keys = KeyTable::menuLines();
    lines.insert(lines.end(), keys.begin(), keys.end());
    return lines;
}
} // namespace

// m_layout is declared last because it measures the three text members, which must be filled
// first.
MenuLayout::MenuLayout(int width, int height, const Menu& menu)
    : m_height(height), m_firstShown(menu.firstShown()), m_header(headerOf()), m_rows(menu.rows()),
      m_messages(menu.messages()), m_layout(width, height, TextLayout::Block::of(m_header),
                                            TextLayout::Block::of(m_messages), TextLayout::Block::of(m_rows))
{
}

std::vector<TextBox> MenuLayout::boxes() const
{
    std::vector<TextBox> all;
    for (const TextBox& box : {header().box, panel().box, message().box}) {
        if (!box.isEmpty()) {
            all.push_back(box);
        }
    }
    return all;
}

std::optional<std::size_t> MenuLayout::rowAt(int x, int yFromTop) const
{
    const TextLayout::Placed& placed = panel();
    // Mouse events count down and boxes count up: in a window 600 high, 0 from the top becomes
    // 599.
    const int y = m_height - 1 - yFromTop;
    if (placed.lineHeight <= 0.0 || x < placed.box.left || x >= placed.box.right() || y < placed.box.bottom ||
        y >= placed.box.top()) {
        return std::nullopt;
    }
    // With the top at 400 and lines of 20, y 380 gives 19.5 / 20, row 0, and y 379 gives 20.5 /
    // 20, row 1.
    const auto row = static_cast<std::size_t>(std::floor((placed.box.top() - y - kPixelCentre) / placed.lineHeight));
    // The box's height is rounded up, so its lowest pixel can lie past the last row.
    if (row >= m_rows.size()) {
        return std::nullopt;
    }
    return m_firstShown + row;
}
