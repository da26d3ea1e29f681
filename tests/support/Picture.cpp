/*
 * Stores a captured image as one row-major array of pixels and answers a test's questions about
 * it. The constructor sets the rule that the array holds exactly width x height entries, and at()
 * relies on it to turn a column and a row into an index. count() walks a clipped area through
 * at(), and the stream output uses count() to sum up a picture.
 */
#include "support/Picture.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {
// Largest difference allowed in a channel, inclusive: 100 against 140 still matches, 100 against
// 141 does not.
constexpr int kColourTolerance = 40;
}

Picture::Picture(int width, int height, std::vector<Rgb> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels))
{
    if (m_pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument("a picture needs width x height pixels");
    }
}

Rgb Picture::at(int x, int y) const
{
    // In a picture 10 wide, (3, 2) is entry 23. x must stay below the width, since a larger one
    // lands in a later row.
    return m_pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x));
}

int Picture::count(const PixelArea& area, const std::function<bool(const Rgb&)>& test) const
{
    // An area with left -5 and width 20 covers columns 0 to 14; one wholly outside leaves the
    // loops empty and gives 0.
    const int left = std::max(area.left, 0);
    const int top = std::max(area.top, 0);
    const int right = std::min(area.left + area.width, m_width);
    const int bottom = std::min(area.top + area.height, m_height);
    int matches = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            matches += test(at(x, y)) ? 1 : 0;
        }
    }
    return matches;
}

bool Picture::operator==(const Picture& other) const
{
    return m_width == other.m_width && m_height == other.m_height && m_pixels == other.m_pixels;
}

bool resembles(const Rgb& pixel, const Rgb& colour)
{
    for (std::size_t i = 0; i < pixel.size(); ++i) {
        if (std::abs(pixel[i] - colour[i]) > kColourTolerance) {
            return false;
        }
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Picture& picture)
{
    const int black = picture.count(picture.whole(), [](const Rgb& pixel) { return pixel == Rgb{0, 0, 0}; });
    return out << picture.width() << "x" << picture.height() << " picture, " << black << " black pixels";
}
