#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "camera/Camera.h"
#include "club/Club.h"
#include "course/PolygonArena.h"
#include "play/CourseRules.h"
#include "play/StrokeResult.h"
#include "play/StrokeSimulator.h"
#include "record/Recording.h"

// One course in play for the web page, by the game's own classes: the faces
// read from the bytes of the course's files, the club the player aims, the
// ball, the camera's preset views, and each stroke played by the game's
// stroke rules, handed out one frame at a time. The page draws and types;
// every rule is here, in the engine's code.
class WebGame {
public:
    // What a frame did.
    enum class Event {
        None = 0,     // aiming, or nothing left to do
        Swing = 1,    // the club swung one step towards the ball
        Moving = 2,   // the ball took one motion step
        Rest = 3,     // the ball came to rest
        Holed = 4,    // the ball dropped into the cup
        Fell = 5,     // the ball fell off and is back at the tee
        StillMoving = 6, // the ball still moved after the most frames a stroke is followed for
    };

    // Reads the course from its files' bytes; a file that is absent is
    // nothing (input.txt and course.txt may be absent). On a problem returns
    // false and sets error to the game's line for it.
    bool load(const std::string& name, const std::string& scene, const std::optional<std::string>& input,
              const std::optional<std::string>& card, std::string& error);

    const std::string& getName() const { return m_name; }
    const std::string& getHash() const { return m_hash; }
    std::optional<int> getPar() const { return m_par; }
    const CourseRules& getRules() const { return m_rules; }
    // Every face as 9 floats of its corners, 3 of its colour and 3 of its normal.
    const std::vector<float>& getFaceData() const { return m_faceData; }

    Club& getClub() { return m_club; }
    const Club& getClub() const { return m_club; }
    Triple getBallCenter() const { return m_ballCenter; }
    Triple getBallVelocity() const { return m_ballVelocity; }
    double getBallRadius() const { return m_radius; }
    const Camera& getCamera() const { return *m_camera; }
    int getStrokes() const { return m_strokes; }
    bool isResting() const { return m_phase == Phase::Aiming; }
    bool isHoled() const { return m_holed; }
    // The last stroke's end; its frames count the motion steps as a recording does.
    const StrokeResult& getLastResult() const { return m_lastResult; }

    // Strikes with the club as it stands; false unless the ball rests and is not holed.
    bool strike();
    // One frame: a step of the swing, or one motion step of the ball with the
    // fall, capture and rest rules; the event tells which.
    Event frame();
    // A new attempt: the ball back at the tee at rest, the strokes from 0.
    void restart();
    void viewBehindBall();
    void viewFromAbove();
    // A camera key of the game (z, c, a, d, q, and the free moves); false for any other key.
    bool cameraKey(char key);

    // The strokes made on this course, as a recording holds them.
    const std::vector<Recording::Stroke>& getRecordedStrokes() const { return m_recorded; }

private:
    enum class Phase { Aiming, Swinging, Rolling };

    void placeBall(const Triple& center);
    void endStroke();

    std::string m_name;
    std::string m_hash;
    std::optional<int> m_par;
    CourseRules m_rules;
    std::unique_ptr<PolygonArena> m_arena;
    std::vector<Polygon*> m_faces;
    std::vector<float> m_faceData;
    double m_radius = 0.0;
    std::unique_ptr<StrokeSimulator> m_simulator;
    // The ball the camera looks at, kept where the frames put the ball.
    std::unique_ptr<Ball> m_viewBall;
    std::unique_ptr<Camera> m_camera;
    Club m_club;
    Triple m_ballCenter;
    Triple m_ballVelocity;
    Phase m_phase = Phase::Aiming;
    bool m_holed = false;
    int m_strokes = 0;
    int m_attempt = 1;
    // The stroke being played, every frame's centre and velocity computed at
    // the strike, and how far the page has shown it.
    Recording::Stroke m_stroke;
    // False while a ball that input.txt starts moving rolls: no stroke of the player's.
    bool m_struck = false;
    Triple m_strokeVelocity;
    std::vector<Triple> m_framePositions;
    std::vector<Triple> m_frameVelocities;
    std::size_t m_shownFrames = 0;
    StrokeResult m_lastResult;
    std::vector<Recording::Stroke> m_recorded;
};
