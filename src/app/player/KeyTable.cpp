#include "app/player/KeyTable.h"

#include <algorithm>

#include <GL/freeglut.h>

#include "app/overlay/WindowText.h"

namespace {
const std::vector<std::string> kPlayKeys = {
    "Keys",
    "space      strike",
    "4 / 6      aim left / right",
    "2 / 8      more / less power",
    "mouse      left drag: power",
    "           right drag: aim",
    "r          report; next course",
    "           once holed",
};
const std::vector<std::string> kReplayKeys = {
    "Keys (playing back)",
    "+ / -      faster / slower",
    "           (1x, 2x, 4x)",
};
const std::vector<std::string> kCommonKeys = {
    "b          view towards the cup",
    "t          view from above",
    "z / c      camera closer / farther",
    "a / d      swing the camera",
    "q          look at the ball",
    "p          pause",
    "h, F1      this table",
    "Escape     end the game",
};

void* const kFont = GLUT_BITMAP_9_BY_15;
constexpr int kLineHeight = 16;
constexpr int kMargin = 10;
constexpr WindowText::Colour kTextColour{1.0f, 1.0f, 1.0f};
} // namespace

std::vector<std::string> KeyTable::lines(bool replaying)
{
    std::vector<std::string> all = replaying ? kReplayKeys : kPlayKeys;
    all.insert(all.end(), kCommonKeys.begin(), kCommonKeys.end());
    return all;
}

void KeyTable::draw(bool replaying)
{
    drawPanel(lines(replaying));
}

void KeyTable::drawPanel(const std::vector<std::string>& lines)
{
    const WindowText text;
    int widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, WindowText::textWidth(line, kFont));
    }
    const int width = widest + 2 * kMargin;
    const int height = static_cast<int>(lines.size()) * kLineHeight + 2 * kMargin;
    const int left = std::max(0, (text.width() - width) / 2);
    const int bottom = std::max(0, (text.height() - height) / 2);
    text.shade(left, bottom, width, height);
    text.writeLines(lines, kFont, left + kMargin, bottom + height - kMargin, kLineHeight, kTextColour);
}
