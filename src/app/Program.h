#pragma once

// Opens the window, reads the course and the start settings, builds the game
// and runs the event loop. Returns 0 when the window is closed.
int runProgram(int argc, char** argv);

// In a round, after the report of a holed ball: the next course is loaded and
// flown in to, or after the last one the event loop ends and the scorecard follows.
void playNextCourse();
