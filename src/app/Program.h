#pragma once

// Opens the window, reads the course and the start settings, builds the game
// and runs the event loop. Returns 0 when the window is closed.
int runProgram(int argc, char** argv);
