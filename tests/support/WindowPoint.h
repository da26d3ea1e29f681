#pragma once

// A point in the window, in pixels. OpenGL counts rows from the bottom, the X
// server from the top: each function that takes or gives one says which.
struct WindowPoint {
    int x;
    int y;
};
