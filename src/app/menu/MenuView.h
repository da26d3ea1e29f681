#pragma once

#include "app/overlay/StrokeText.h"

class Menu;

// Draws the menu over a cleared window: the title and the keys, the rows with
// the highlighted one marked, and the message, where MenuLayout puts them.
class MenuView {
public:
    // A dark green behind the menu, so that its shaded boxes stand out.
    static constexpr StrokeText::Colour kBackground{0.05f, 0.3f, 0.12f};

    static void draw(const Menu& menu);
};
