#pragma once

#include <functional>

#include "camera/GroundTurn.h"
#include "geometry/Triple.h"
#include "play/CourseRules.h"

class Ball;
class Course;

// The one viewpoint: keyboard moves, following the ball, the fall test and the
// opening fly-in from the hole to the ball. The course's rules give the cup.
class Camera {
public:
    // course gives the cup; a camera without one (a view alone) sees the default cup.
    Camera(Ball* ball, Course* course);

    void setView(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ, float upX, float upY,
                 float upZ);
    // The view as gluLookAt (draw/CameraDrawing.cpp, as are drawFrame and the fly-in).
    void apply() const;
    void update();
    void follow();
    void turn(float angle, float axisX, float axisY, float axisZ);
    void turn(float angle, const Triple& axis) { turn(angle, axis.getX(), axis.getY(), axis.getZ()); }
    void strafe(float step);
    void moveForward(float step);
    void orbitY(float angle);
    void orbitZ(float angle);
    void zoom(float divisor);
    void dolly(float divisor);
    void lookAtBall();
    void resetView();
    // The ball fell below the course: the attempt starts again, seen anew.
    void ballFell();
    // Run when the ball has fallen, before the attempt starts again: the
    // window sounds the fall there.
    void setOnFall(std::function<void()> onFall);
    // The opening flight from the hole to the ball, one drawn frame per move.
    // After every frame cutShort, when given, is asked whether to end the
    // flight there (the window is being closed).
    void flyIn(const std::function<bool()>& cutShort = nullptr);
    void flyInStep();
    // Draws one whole frame from the current view: the course shifted down by
    // half a unit, then the buffers swapped. Runs one motion step.
    void drawFrame();
    // Drawn over every frame, after the course and before the buffers are
    // swapped; without one a frame is the course alone.
    void setOverlay(std::function<void()> overlay);

    // The eye behind the ball on the line from the cup, looking over the ball
    // towards the cup with both in view.
    void viewBehindBall();
    // Straight down from above the middle of ball and cup, both in view, the
    // cup towards the top of the window.
    void viewFromAbove();

    Triple getEye() const { return m_eye; }
    Triple getCenter() const { return m_center; }
    Triple getUp() const { return m_up; }
    Triple getRight() const { return m_right; }
    Triple getBallPosition() const { return m_ballPosition; }

    // A fly-in phase that has not ended after this many redraws is cut short,
    // so the opening flight ends on every course, whatever its ball's start.
    static constexpr int kMaxFlyInSteps = 1000;

    // The axes the view turns about: the world's vertical, to turn left and
    // right, and the camera's own side axis, to tilt up and down. The side axis
    // moves with the view, so turn takes any axis whose x is exactly 1 for it.
    static inline const Triple kVerticalAxis{0.0f, 1.0f, 0.0f};
    static inline const Triple kSideAxis{1.0f, 0.0f, 0.0f};

    // The perspective every view is seen through: the field of view in degrees
    // from top to bottom, the aspect ratio and the near and far planes.
    static constexpr double kFieldOfView = 45.0;
    static constexpr double kAspectRatio = 1.0;
    static constexpr double kNearPlane = 1.0;
    static constexpr double kFarPlane = 100.0;
    // Every frame draws the scene shifted down by this much (world units).
    static constexpr float kSceneShift = -0.5f;

private:
    void setView(const Triple& eye, const Triple& center, const Triple& up);
    Triple headingToCup(const Triple& ball) const;
    // orbitZ about the flight's own z axis, which turn takes to the world's.
    void orbitAcross(float angle, const GroundTurn& turn);
    // False when cut short.
    template <typename Condition, typename Move>
    bool flyInPhase(Condition condition, Move move, const std::function<bool()>& cutShort);

    Ball* m_ball;
    Course* m_course;
    CourseRules m_rules;
    Triple m_eye;
    Triple m_center;
    Triple m_prevBallPosition;
    Triple m_ballPosition;
    Triple m_up;
    Triple m_right;
    std::function<void()> m_overlay;
    std::function<void()> m_onFall;
};
