/*
 * Draws one whole menu frame, from clearing the window to the message. WindowText sets the pixel
 * projection and supplies the viewport's size, MenuLayout turns that size into boxes, and
 * StrokeText draws into them. Swapping buffers is left to the caller.
 */
#include "app/menu/MenuView.h"

#include <GL/gl.h>

#include "app/menu/Menu.h"
#include "app/menu/MenuLayout.h"
#include "app/overlay/WindowText.h"

namespace {
constexpr StrokeText::Colour kTextColour{1.0f, 1.0f, 1.0f};
constexpr StrokeText::Colour kTitleColour{0.5f, 0.9f, 1.0f};
constexpr StrokeText::Colour kHighlightColour{1.0f, 0.9f, 0.1f};
constexpr StrokeText::Colour kMessageColour{1.0f, 0.85f, 0.3f};
// The title is the header's first line.
constexpr std::size_t kTitleLine = 0;
} // namespace

void MenuView::draw(const Menu& menu)
{
    glClearColor(kBackground.red, kBackground.green, kBackground.blue, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Must exist before anything is written: its constructor replaces the matrices and turns off
    // the depth test, texturing and lighting.
    const WindowText text;
    const MenuLayout placed(text.width(), text.height(), menu);

    const TextLayout::Placed& header = placed.header();
    for (std::size_t i = 0; i < placed.headerLines().size(); ++i) {
        StrokeText::writeLine(placed.headerLines()[i], header.box, i, header.lineHeight,
                              i == kTitleLine ? kTitleColour : kTextColour);
    }
    const TextLayout::Placed& panel = placed.panel();
    // Shading comes before the text, since with the depth test off whatever is drawn later covers
    // what is there.
    if (!panel.box.isEmpty()) {
        StrokeText::shade(panel.box);
    }
    // Rows count from the first one shown, the highlight from the menu's first: with 5 as the
    // first shown, a highlight of 7 marks row 2.
    for (std::size_t row = 0; row < placed.rows().size(); ++row) {
        StrokeText::writeLine(placed.rows()[row], panel.box, row, panel.lineHeight,
                              menu.firstShown() + row == menu.highlighted() ? kHighlightColour : kTextColour);
    }
    const TextLayout::Placed& message = placed.message();
    if (!message.box.isEmpty()) {
        StrokeText::shade(message.box);
        StrokeText::writeLines(placed.messages(), message.box, message.lineHeight, kMessageColour);
    }
}
