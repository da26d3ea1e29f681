#pragma once

// The window manager's request to close the current GLUT window (its close
// button), looked for while the program is busy outside GLUT's event loop.
class CloseRequest {
public:
    // Whether the request has come. Only looks: every event stays queued in
    // its order, the request too, for GLUT's event loop to handle; no key,
    // mouse or other event is taken or handled here.
    static bool isPending();
};
