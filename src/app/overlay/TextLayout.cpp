/*
 * Places four boxes in a fixed order: the meter, the read-out, the message and the panel. Each
 * later box takes its room from the earlier ones, so the order of the steps in the constructor
 * matters. A block is first given a line height that fits its room, then a size from that height,
 * then a position. A height of 0 means the block has no place and its box is empty.
 */
#include "app/overlay/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// The read-out's lines are this fraction of the window's smaller side, within bounds.
constexpr double kLinesPerSide = 36.0;
constexpr double kSmallestLine = 12.0;
constexpr double kLargestLine = 40.0;
// A message is written larger than the read-out.
constexpr double kMessageScale = 1.4;
// The gap between boxes and to the window's edge, in lines of the read-out.
constexpr double kMarginLines = 0.5;
// The meter's bar: one line high, as wide as this many lines, at most the window's width.
constexpr double kMeterLines = 1.0;
constexpr double kMeterWidthLines = 16.0;

// Rounded up, so a box is not smaller than the text it holds.
int pixels(double length)
{
    return static_cast<int>(std::ceil(length));
}
} // namespace

// Columns count bytes, which equals characters only for single-byte text.
TextLayout::Block TextLayout::Block::of(const std::vector<std::string>& lines)
{
    Block block;
    block.lines = lines.size();
    for (const std::string& line : lines) {
        block.columns = std::max(block.columns, line.size());
    }
    return block;
}

// A window of 800 by 600 gives 600 / 36, about 16.7; a smaller side under 432 gives 12, and one
// over 1440 gives 40.
double TextLayout::baseLineHeight(int width, int height)
{
    return std::clamp(std::min(width, height) / kLinesPerSide, kSmallestLine, kLargestLine);
}

TextBox TextLayout::blockSize(const Block& block, double lineHeight)
{
    if (block.lines == 0) {
        return {};
    }
    return {0, 0,
            pixels((static_cast<double>(block.columns) * kCharacterWidthPerLine + 2 * kPaddingPerLine) * lineHeight),
            pixels(static_cast<double>(block.lines) * lineHeight)};
}

double TextLayout::fittingLineHeight(const Block& block, double wanted, int roomWidth, int roomHeight)
{
    if (block.lines == 0 || roomWidth <= 0 || roomHeight <= 0) {
        return 0.0;
    }
    // Rounding down keeps the box within the room even after blockSize rounds up. Three lines in
    // 100 pixels allow 33 each; ten lines in 8 pixels allow 0, and the block is left out.
    const double byHeight = std::floor(roomHeight / static_cast<double>(block.lines));
    const double byWidth = std::floor(
        roomWidth / (static_cast<double>(block.columns) * kCharacterWidthPerLine + 2 * kPaddingPerLine));
    return std::max(0.0, std::min({wanted, byHeight, byWidth}));
}

// In a window of 800 by 600 the margin is 9 and the meter ends at 26. A read-out of five short
// lines is 84 high with its bottom at 507. With no message, the panel has 35 to 498, and ten short
// lines, 167 high, start at 183.
TextLayout::TextLayout(int width, int height, const Block& readOut, const Block& message, const Block& panel)
{
    const double line = baseLineHeight(width, height);
    const int margin = pixels(line * kMarginLines);
    const int innerWidth = std::max(0, width - 2 * margin);

    m_meter.height = pixels(line * kMeterLines);
    m_meter.width = std::min(innerWidth, pixels(line * kMeterWidthLines));
    m_meter.left = margin;
    m_meter.bottom = margin;

    // The read-out may take the top half at most.
    const int readOutRoom = std::max(0, height / 2 - 2 * margin);
    m_readOut.lineHeight = fittingLineHeight(readOut, line, innerWidth, readOutRoom);
    m_readOut.box = blockSize(readOut, m_readOut.lineHeight);
    m_readOut.box.left = margin;
    m_readOut.box.bottom = height - margin - m_readOut.box.height;

    const int messageBottom = m_meter.top() + margin;
    const int messageRoom = std::max(0, (m_readOut.box.isEmpty() ? height - margin : m_readOut.box.bottom - margin) -
                                            messageBottom);
    // Only half the free height goes to the message, so that the panel keeps some.
    m_message.lineHeight = fittingLineHeight(message, line * kMessageScale, innerWidth, messageRoom / 2);
    m_message.box = blockSize(message, m_message.lineHeight);
    m_message.box.left = (width - m_message.box.width) / 2;
    m_message.box.bottom = messageBottom;

    // An empty message gives its place to the panel.
    const int panelBottom = m_message.box.isEmpty() ? messageBottom : m_message.box.top() + margin;
    const int panelTop = m_readOut.box.isEmpty() ? height - margin : m_readOut.box.bottom - margin;
    m_panel.lineHeight = fittingLineHeight(panel, line, innerWidth, panelTop - panelBottom);
    m_panel.box = blockSize(panel, m_panel.lineHeight);
    m_panel.box.left = (width - m_panel.box.width) / 2;
    m_panel.box.bottom = panelBottom + (panelTop - panelBottom - m_panel.box.height) / 2;
}

std::vector<TextBox> TextLayout::boxes() const
{
    std::vector<TextBox> all;
    for (const TextBox& box : {m_readOut.box, m_meter, m_message.box, m_panel.box}) {
        if (!box.isEmpty()) {
            all.push_back(box);
        }
    }
    return all;
}
