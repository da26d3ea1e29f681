#pragma once

class Camera;

// The game's camera keys: "z" / "c" closer and farther, "," / "." along the
// line of sight, "a" / "d" around the ball, "i" / "k" forward and back, "j" /
// "l" sideways, "u" / "o" and "w" / "s" turning the view, "q" the ball.
// The window and the web page both run them.
class CameraKeys {
public:
    // Moves camera as key says; false, with nothing done, for any other key.
    static bool run(Camera& camera, unsigned char key);
};
