#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "support/GlTest.h"

// A rectangle of pixels, origin at the top left as the window system counts.
struct PixelArea {
    int left;
    int top;
    int width;
    int height;
};

// An RGB picture of a window, as the window system shows it.
class Picture {
public:
    Picture(int width, int height, std::vector<Rgb> pixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rgb at(int x, int y) const;
    PixelArea whole() const { return {0, 0, m_width, m_height}; }

    // How many pixels of the area (clipped to the picture) satisfy the test.
    int count(const PixelArea& area, const std::function<bool(const Rgb&)>& test) const;

    bool operator==(const Picture& other) const;
    bool operator!=(const Picture& other) const { return !(*this == other); }

private:
    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels;
};

// Whether a pixel shows colour, allowing for the rounding of colours to bytes.
bool resembles(const Rgb& pixel, const Rgb& colour);

// The size and the number of black pixels: a failure message stays short.
std::ostream& operator<<(std::ostream& out, const Picture& picture);
