#pragma once

#include <cstdint>
#include <vector>

// An image of 8-bit red, green, blue pixels whose row 0 is the bottom row, the
// order in which both a bitmap file and a texture upload store rows.
class RgbImage {
public:
    struct Pixel {
        std::uint8_t red;
        std::uint8_t green;
        std::uint8_t blue;
    };

    RgbImage(int width, int height)
        : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height)
    {
    }

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    Pixel getPixel(int x, int y) const { return m_pixels[index(x, y)]; }
    void setPixel(int x, int y, Pixel pixel) { m_pixels[index(x, y)] = pixel; }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * m_width + x; }

    int m_width;
    int m_height;
    std::vector<Pixel> m_pixels;
};
