#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "camera/Camera.h"
#include "club/Club.h"
#include "course/PolygonArena.h"
#include "play/AimPath.h"
#include "play/Course.h"
#include "play/CourseRules.h"
#include "play/StrokeResult.h"
#include "record/Recording.h"

// One course in play for the web page, by the game's own classes: the faces
// read from the bytes of the course's files, the club the player aims, the
// course's frame of play (Course::advance), the camera following the ball as
// the game's frame has it follow, and its preset views. The page draws and
// types; every rule is here, in the engine's code.
class WebGame {
public:
    // What a frame did.
    enum class Event {
        None = 0,     // aiming, or the ball lies in the cup
        Swing = 1,    // the club swung one step towards the ball
        Moving = 2,   // the ball took one motion step
        Rest = 3,     // the ball came to rest
        Holed = 4,    // the ball dropped into the cup
        Fell = 5,     // the ball fell off and is back at the tee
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
    Triple getBallCenter() const { return m_ball->getCenter(); }
    Triple getBallVelocity() const { return m_ball->getVelocity(); }
    double getBallRadius() const { return m_ball->getRadius(); }
    const Camera& getCamera() const { return *m_camera; }
    int getStrokes() const { return m_strokes; }
    // The ball at rest and no swing going on: the club may turn and strike.
    bool isResting() const { return !m_swinging && m_course->isBallStopped(); }
    bool isHoled() const { return m_course->isComplete(); }
    // The last stroke's end; its frames count the motion steps as a recording does.
    const StrokeResult& getLastResult() const { return m_lastResult; }

    // Strikes with the club as it stands; false unless the ball rests and is not holed.
    bool strike();
    // One frame: a step of the swing, or the course's frame of play and the
    // camera's following; the event tells which.
    Event frame();
    // A new attempt: the ball back at the tee at rest, the strokes from 0.
    void restart();
    void viewBehindBall();
    void viewFromAbove();
    // A club key of the game (4, 6, 2, 8) while the ball rests, or a camera
    // key (z, c, a, d, q and the free moves); false for any other key.
    bool runKey(unsigned char key);

    // The short aim preview of the stroke as the club stands: the ball's
    // centres from the ball up to the first face that turns it, or its first second.
    const std::vector<Triple>& getPreview();

    // The strokes made on this course, as a recording holds them.
    const std::vector<Recording::Stroke>& getRecordedStrokes() const { return m_recorded; }

private:
    void endStroke(StrokeEnding ending, const Triple& where);

    std::string m_name;
    std::string m_hash;
    std::optional<int> m_par;
    CourseRules m_rules;
    std::unique_ptr<PolygonArena> m_arena;
    std::vector<Polygon*> m_faces;
    std::vector<float> m_faceData;
    Club m_club;
    std::unique_ptr<Ball> m_ball;
    std::unique_ptr<Course> m_course;
    std::unique_ptr<Camera> m_camera;
    std::unique_ptr<AimPath> m_preview;
    bool m_swinging = false;
    int m_strokes = 0;
    int m_attempt = 1;
    // The stroke being played: as the club held it, the vector taken at the
    // strike, and its motion steps so far; none while a ball that input.txt
    // starts moving rolls.
    std::optional<Recording::Stroke> m_stroke;
    Triple m_strokeVelocity;
    int m_frames = 0;
    StrokeResult m_lastResult;
    std::vector<Recording::Stroke> m_recorded;
};
