#pragma once

// One-time rendering and world set-up, run just before the event loop.
void init();
// Attempts, strokes and the time counted from now, as on a new course.
void startScoring();

// The GLUT callbacks. Every display draws one frame and runs one motion step.
void display();
// The display callback of a paced frame loop: draws only the frames that are due.
void pacedDisplay();
void reshape(int width, int height);
void keyboard(unsigned char key, int x, int y);
void mouse(int button, int state, int x, int y);
void motion(int x, int y);
// F1 and the other keys without a character; registered only where one is used.
void specialKey(int key, int x, int y);

// The space bar's stroke, and the report that "r" makes: also made by a recording played back.
void strike();
void newAttempt();
void giveUpHole();
// The ball and the camera back at the tee, as a new attempt starts.
void backToTheTee();
// In a round, what the report of a holed ball leads on to: the program sets it
// to start the next player's turn or load the next course.
void setNextCourse(void (*nextCourse)());

// Camera follow and fall test, then a redisplay request: first in every
// display and last in every key.
void updateFrame();
