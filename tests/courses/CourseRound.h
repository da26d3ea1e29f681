#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ball/Ball.h"
#include "ball/Movement.h"
#include "ball/Physics.h"
#include "course/Polygon.h"
#include "input/CourseInput.h"
#include "play/CourseRules.h"
#include "play/StartSettings.h"
#include "play/Stroke.h"
#include "play/StrokeResult.h"
#include "play/StrokeSimulator.h"
#include "support/OwnedFaces.h"

// One attempt at a course, played without a window the way the game plays it:
// the faces read from the course file by the game's loader, the ball resting
// at the tee, and each stroke played by the game's rules (the course's own cup
// and tee when the course.txt beside the course file names them), from where
// the last one left the ball (the tee again after a fall).
class CourseRound {
public:
    static constexpr double kBallRadius = StartSettings::kDefaultRadius;

    explicit CourseRound(const std::string& sceneFile)
        : m_faces(OwnedFaces::ofSceneFile(sceneFile)),
          m_rules(CourseInput::readRules(std::filesystem::path(sceneFile).parent_path())),
          m_simulator(&m_faces.list(), kBallRadius, m_rules), m_ballCenter(start())
    {
    }
    CourseRound(const CourseRound&) = delete;
    CourseRound& operator=(const CourseRound&) = delete;

    StrokeEnding stroke(const Stroke& stroke) { return play(stroke).ending; }

    // The stroke's whole result: its ending, and the motion steps it took.
    StrokeResult play(const Stroke& stroke)
    {
        const StrokeResult result = m_simulator.play(m_ballCenter, stroke);
        m_ballCenter = result.ending == StrokeEnding::Fell ? start() : result.position;
        return result;
    }

    // One motion step of a ball resting at the start: true when the step finds
    // it at rest, that is held by a face; center is where the step leaves it.
    bool stepAtTheStart(Triple& center)
    {
        Ball ball(Sphere(start(), kBallRadius, Color(1.0, 0.0, 0.0)), new Movement(Triple(), Triple()));
        Physics physics(&ball, &m_faces.list());
        const bool atRest = physics.step();
        center = ball.getCenter();
        return atRest;
    }

    Triple getBallCenter() const { return m_ballCenter; }

    // The bundled courses start the ball where a reset puts it.
    Triple start() const { return m_rules.getResetPosition(); }

private:
    OwnedFaces m_faces;
    CourseRules m_rules;
    StrokeSimulator m_simulator;
    Triple m_ballCenter;
};
