#pragma once

#include <string>
#include <vector>

#include "app/overlay/SavedGlState.h"

// Text over the finished frame in window pixels, with GLUT's bitmap fonts: a
// dark copy one pixel down and right keeps light text readable on any course.
// While it lives, the projection counts pixels from the viewport's bottom left
// corner and the depth test, texturing and lighting are off; every piece of
// OpenGL state is put back when it goes.
class WindowText {
public:
    struct Colour {
        float red;
        float green;
        float blue;
    };

    WindowText();
    int width() const { return m_width; }
    int height() const { return m_height; }

    void write(const std::string& text, void* font, int x, int y, const Colour& colour) const;
    // Lines down from (x, top), one lineHeight apart; returns the y of the last.
    int writeLines(const std::vector<std::string>& lines, void* font, int x, int top, int lineHeight,
                   const Colour& colour) const;
    // A dark translucent panel behind text, in the same pixels.
    void shade(int left, int bottom, int width, int height) const;

    static int textWidth(const std::string& text, void* font);

private:
    SavedGlState m_saved;
    int m_width = 0;
    int m_height = 0;
};
