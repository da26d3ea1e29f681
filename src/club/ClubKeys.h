#pragma once

class Club;

// The game's club keys: "4" / "6" turn the aim 10 degrees one way and the
// other, "2" / "8" raise and lower the power a step. The window and the web
// page both run them.
class ClubKeys {
public:
    static constexpr int kAimStep = 10;

    // Sets club as key says; false, with nothing done, for any other key.
    static bool run(Club& club, unsigned char key);
};
