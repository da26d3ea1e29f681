#pragma once

// Installs the drawing of every drawn class of the simulation: the shapes'
// virtual draw (spheres and faces) and the makers of the ball's, the hole's and
// the club's graphics. A front end that draws with OpenGL calls it once, before
// anything is built or drawn.
void installDrawing();
