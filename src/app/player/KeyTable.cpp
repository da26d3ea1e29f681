/*
 * Holds the key help as ready-made rows and hands out copies: the rows of the current mode
 * followed by the shared ones, or the menu's rows alone. No key is read here, so a changed row
 * alters only the help and has to be kept in step with the code that handles the keys.
 */
#include "app/player/KeyTable.h"

namespace {
// The aim keys named by the way the stroke line turns on the screen.
const std::vector<std::string> kPlayKeys = {
    "Keys",
    "space       strike",
    "4 / 6       turn the aim right / left",
    "2 / 8       more / less power",
    "left drag   power: left more, right less",
    "right drag  aim: up right, down left",
    "r           once holed: next course",
    "            else: back to the tee",
    "g           in a round, give up: par + 3",
};
// Stands in for the play keys during a replay, so striking and aiming are not listed then.
const std::vector<std::string> kReplayKeys = {
    "Keys (playing back)",
    "+ / -       faster / slower (1x 2x 4x)",
};
const std::vector<std::string> kCommonKeys = {
    "b           view towards the cup",
    "t           view from above",
    "z / c       camera closer / farther",
    ", / .       camera forward / back",
    "a / d       swing the camera",
    "i / k       move the camera forward / back",
    "j / l       slide the camera left / right",
    "u / o       turn the view left / right",
    "w / s       tilt the view up / down",
    "q           look at the ball",
    "p           pause",
    "h, F1       this table",
    "Escape      end the game (asks first)",
};
// The indented rows are the keys that count while names are being typed.
const std::vector<std::string> kMenuKeys = {
    "Up / Down   choose a line (or the wheel)",
    "Enter       play it (or click it)",
    "1 - 9       play that line",
    "n           name the players (1 to 4)",
    "  Enter     add the name; empty: done",
    "  Backspace take back a letter or name",
    "Escape      leave (naming: stop naming)",
};
} // namespace

std::vector<std::string> KeyTable::lines(bool replaying)
{
    // A copy, so that appending the common rows leaves the constant tables as they are.
    std::vector<std::string> all = replaying ? kReplayKeys : kPlayKeys;
    all.insert(all.end(), kCommonKeys.begin(), kCommonKeys.end());
    return all;
}

std::vector<std::string> KeyTable::menuLines()
{
    return kMenuKeys;
}
