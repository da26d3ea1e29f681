#pragma once

#include <cmath>

#include "app/overlay/TextLayout.h"
#include "support/Picture.h"

// Where the player's window, as it opens, writes its read-out's lines, and
// how two pictures of it are compared for their text.
namespace PlayerTexts {

constexpr int kWindowSide = 720;

// The read-out's line number index (from 0), as the layout places it in a window of the player's size.
inline PixelArea readOutLine(int index)
{
    const double line = TextLayout::baseLineHeight(kWindowSide, kWindowSide);
    const int margin = static_cast<int>(std::ceil(line / 2));
    return {0, margin + static_cast<int>(line * index), kWindowSide / 2, static_cast<int>(line)};
}

// Whether the white text of two pictures is the same in area, whatever lies behind it.
inline bool sameTextIn(const Picture& a, const Picture& b, const PixelArea& area)
{
    const Rgb white{255, 255, 255};
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            if (resembles(a.at(x, y), white) != resembles(b.at(x, y), white)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace PlayerTexts
