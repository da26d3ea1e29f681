#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/menu/MenuChoice.h"

class Menu;

// The menu in the game's window: its GLUT callbacks turn keys and clicks into
// the menu's, draw it (each paced frame, with --fps), and hand its choice on.
class MenuWindow {
public:
    // Starts the game on a choice, which from then on has the window's
    // callbacks; or says in one line why it cannot, and the menu stays.
    using Start = std::function<std::optional<std::string>(const MenuChoice&)>;

    // Makes the current window show menu until a choice starts the game;
    // Escape in the menu ends the event loop.
    static void open(Menu& menu, Start start);
};
