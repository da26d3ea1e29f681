#pragma once

#include <memory>

#include "geometry/Graphics.h"
#include "geometry/Triple.h"

// The player's club: an aim angle about the vertical and a power that is both
// the head's distance from the ball and the stroke's strength.
class Club {
public:
    // A club placed at the ball aims this way with this power; each press of a
    // power key changes the power by one step.
    static constexpr int kStartAngle = 270;
    static constexpr double kStartPower = 0.2;
    static constexpr double kPowerStep = 0.05;
    // The keys keep the aim within a turn either way (-359 to 359); drags turn
    // it with no remainder, in single precision, which holds every whole degree
    // up to 2^24 either way: the aims a club can be brought to and held.
    static constexpr int kMaxAngle = 1 << 24;

    Club();
    Club(const Club&) = delete;
    Club& operator=(const Club&) = delete;
    ~Club();

    // Loads "club.bmp" from the working directory and compiles the club
    // (draw/ClubGraphics), in place of what an earlier call built; needs the
    // rendering context and the front end's maker. A club never built draws nothing.
    void buildGraphics();
    void draw();
    // Drawn through a checkerboard stipple, the club hides half its pixels:
    // the ball and the cup behind it stay in sight (the player's game).
    void setSeeThrough(bool seeThrough) { m_seeThrough = seeThrough; }
    bool isSeeThrough() const { return m_seeThrough; }

    // Places the club at the ball with the starting aim (270 degrees) and power (0.2).
    void reset(Triple ballPosition);
    void rotate(int degrees);
    void increasePower();
    void decreasePower();
    void dragPower(float x);
    void dragAngle(float y);
    // Forgets where the last drag ended, so that the next one starts from where it is pressed.
    void forgetDrag();
    // Holds the club at this angle (degrees) and power, as a recorded stroke had it.
    void hold(int angle, double power);
    Triple getHeadPosition() const;
    // One step of the swing animation; true while the swing goes on.
    bool swingStep();

    double getPower() const { return m_power; }
    int getAngle() const { return m_angle; }
    Triple getBallPosition() const { return m_ballPosition; }

private:
    double m_power;
    Triple m_ballPosition;
    int m_angle;
    int m_lastMouseX;
    int m_lastMouseY;
    std::unique_ptr<Graphics> m_graphics;
    bool m_seeThrough = false;
};
