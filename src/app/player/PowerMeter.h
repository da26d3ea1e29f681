#pragma once

#include "app/overlay/TextBox.h"

// The power against the club's range, as a bar along the bottom of the
// player's window: a dark track, filled from the left as far as the power
// goes, with a tick at every whole power.
class PowerMeter {
public:
    // In the pixel projection of WindowText.
    static void draw(const TextBox& box, double power);
    // The pixels of the track that the fill covers.
    static int fillWidth(const TextBox& box, double power);
};
