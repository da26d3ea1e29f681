#pragma once

// A stroke as a player makes it from a club freshly placed at the resting ball:
// the aim in whole degrees (the club holds an int) and the presses of the power
// keys from the starting power, negative for presses of the lowering key. Every
// such stroke can be made again in the game, to the bit.
struct Stroke {
    int angle = 0;
    int powerPresses = 0;
};
