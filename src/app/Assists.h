#pragma once

#include <memory>
#include <vector>

#include "app/GameOptions.h"

class AimLine;
class Camera;
class CourseRules;
class FramePacer;
class Polygon;

// The player's assists that the command line switched on: the read-out, the
// aim line, the camera keys and the paced frame loop. None of them changes the
// play; each only adds to what the window shows or to when frames are drawn.
class Assists {
public:
    explicit Assists(const GameOptions& options);
    ~Assists();
    Assists(const Assists&) = delete;
    Assists& operator=(const Assists&) = delete;

    // A course was loaded: the aim line rolls its strokes over these faces with
    // a ball of this radius by the course's rules, and camera draws the assists
    // over every frame.
    void startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseRules& rules, Camera& camera);

    // Drawn over each finished frame: the aim line while the ball rests, then the read-out.
    void drawOverlay();
    // The aim line alone, for a game whose read-out is its own.
    void drawAimLine();
    // The camera keys; keys that are not among them, or all keys without the option, do nothing.
    void runKey(unsigned char key);
    // While the club swings, the aim line would follow the club's shrinking
    // power: it hides from the swing's start until the ball rests again.
    void setSwinging(bool swinging) { m_swinging = swinging; }
    bool isSwinging() const { return m_swinging; }

    // Starts the timer of a paced frame loop; nothing without one.
    void startPacing();
    bool isPaced() const { return m_pacer != nullptr; }
    // In a paced loop, whether the display callback should draw a frame now.
    bool takeFrame();

    static constexpr unsigned char kBehindBallKey = 'b';
    static constexpr unsigned char kFromAboveKey = 't';

private:
    GameOptions m_options;
    std::unique_ptr<AimLine> m_aimLine;
    std::unique_ptr<FramePacer> m_pacer;
    bool m_swinging = false;
};
