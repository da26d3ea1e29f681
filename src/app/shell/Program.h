#pragma once

#include <string>

// Opens the window, reads the course and the start settings, builds the game
// and runs the event loop. Returns 0 when the window is closed.
int runProgram(int argc, char** argv);

// In a round, after the report of a holed ball: the next course is loaded and
// flown in to, or after the last one the event loop ends and the scorecard follows.
void playNextCourse();

// The course files of the working directory read anew while the game runs: a
// new course with the ball at its start, the camera kept where it is and no
// opening flight. A file that does not read leaves the course as it was and
// sets problem to one line naming the file, the line and what is wrong.
bool reloadCourse(std::string& problem);
