#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/overlay/TextBox.h"

// Where each piece of the player's window text goes, so that none covers
// another at any window size: the read-out in the top left corner, the power
// meter along the bottom, a message just above it, and a panel (the key table,
// the scorecard, a question) in the space left between them. Text grows with
// the window; a block that would not fit its place is written smaller.
class TextLayout {
public:
    // A block of text: its number of lines and its longest line, in characters
    // of the monospaced font.
    struct Block {
        std::size_t lines = 0;
        std::size_t columns = 0;

        static Block of(const std::vector<std::string>& lines);
    };

    // A block's place and the height of its lines there, in pixels.
    struct Placed {
        TextBox box;
        double lineHeight = 0.0;
    };

    // A character's advance in the monospaced font, for each pixel of line height.
    static constexpr double kCharacterWidthPerLine = 0.62;
    // Room on either side of a block's text, for each pixel of line height:
    // strokes and their shadows reach a little past a character's advance.
    static constexpr double kPaddingPerLine = 0.25;

    TextLayout(int width, int height, const Block& readOut, const Block& message, const Block& panel);

    const Placed& readOut() const { return m_readOut; }
    const TextBox& meter() const { return m_meter; }
    const Placed& message() const { return m_message; }
    const Placed& panel() const { return m_panel; }
    // Every box laid out, the empty ones left out.
    std::vector<TextBox> boxes() const;

    // The read-out's line height in a window this size, before any shrinking to fit.
    static double baseLineHeight(int width, int height);

private:
    // The block at the largest line height up to wanted that fits within room.
    static double fittingLineHeight(const Block& block, double wanted, int roomWidth, int roomHeight);
    static TextBox blockSize(const Block& block, double lineHeight);

    Placed m_readOut;
    TextBox m_meter;
    Placed m_message;
    Placed m_panel;
};
