#include "WebGame.h"

#include <sstream>

#include "ball/Movement.h"
#include "course/SceneReader.h"
#include "play/CourseCard.h"
#include "play/StartSettings.h"
#include "record/CourseHash.h"

namespace {
constexpr const char* kSceneFile = "scene.txt";
constexpr const char* kInputFile = "input.txt";
// The camera's ball is only looked at, never drawn.
const Color kUnseenColor(1.0, 1.0, 1.0);
// The camera keys' steps, as the game's keys take them.
constexpr float kDollyDivisor = 10.0f;
constexpr float kZoomDivisor = 10.0f;
constexpr float kOrbitAngle = 0.04f;
constexpr float kMoveStep = 0.05f;
constexpr float kTurnAngle = 0.05f;
// Floats a face hands the page: three corners, a colour, a normal.
constexpr int kCorners = 3;
} // namespace

bool WebGame::load(const std::string& name, const std::string& scene, const std::optional<std::string>& input,
                   const std::optional<std::string>& card, std::string& error)
{
    std::istringstream sceneText(scene);
    auto arena = std::make_unique<PolygonArena>();
    SceneReader reader(sceneText, kSceneFile);
    if (!reader.read(*arena)) {
        error = reader.getError().describe();
        return false;
    }
    std::optional<StartSettings> start;
    if (input) {
        std::istringstream inputText(*input);
        start = StartSettings::parse(inputText, kInputFile, error);
        if (!start) {
            return false;
        }
    }
    std::optional<CourseCard> courseCard;
    if (card) {
        std::istringstream cardText(*card);
        courseCard = CourseCard::parse(cardText, CourseCard::kFileName, error);
        if (!courseCard) {
            return false;
        }
    }

    m_name = name;
    m_hash = CourseHash::describe(CourseHash::fnv1a(card ? scene + *card : scene));
    m_par = courseCard ? courseCard->getPar() : std::nullopt;
    m_rules = courseCard ? courseCard->getRules() : CourseRules();
    m_arena = std::move(arena);
    m_faces.clear();
    m_faceData.clear();
    for (std::size_t i = 0; i < m_arena->size(); ++i) {
        Polygon& face = (*m_arena)[i];
        m_faces.push_back(&face);
        const std::vector<Triple>& corners = face.getVertices();
        for (int c = 0; c < kCorners && c < static_cast<int>(corners.size()); ++c) {
            m_faceData.insert(m_faceData.end(), {corners[c].getX(), corners[c].getY(), corners[c].getZ()});
        }
        const Color color = face.getColor();
        m_faceData.insert(m_faceData.end(), {static_cast<float>(color.getRed()), static_cast<float>(color.getGreen()),
                                             static_cast<float>(color.getBlue())});
        const Triple normal = face.getNormal();
        m_faceData.insert(m_faceData.end(), {normal.getX(), normal.getY(), normal.getZ()});
    }
    m_radius = start ? start->getRadius() : StartSettings::kDefaultRadius;
    m_simulator = std::make_unique<StrokeSimulator>(&m_faces, m_radius, m_rules);
    const Triple center = start ? start->getCenter() : m_rules.getResetPosition();
    m_viewBall = std::make_unique<Ball>(Sphere(center, m_radius, kUnseenColor), new Movement(Triple(), Triple()));
    m_camera = std::make_unique<Camera>(m_viewBall.get(), nullptr);
    m_recorded.clear();
    m_strokes = 0;
    m_attempt = 1;
    m_holed = false;
    placeBall(center);
    const Triple velocity = start ? start->getVelocity() : Triple();
    if (velocity.length() != 0.0f) {
        // A course whose ball starts moving rolls it first, as the game does.
        m_struck = false;
        m_strokeVelocity = velocity;
        m_phase = Phase::Swinging;
        m_club.hold(m_club.getAngle(), 0.0);
    }
    viewBehindBall();
    return true;
}

void WebGame::placeBall(const Triple& center)
{
    m_ballCenter = center;
    m_ballVelocity = Triple();
    m_viewBall->setCenter(center);
    m_club.reset(center);
    m_phase = Phase::Aiming;
}

bool WebGame::strike()
{
    if (m_phase != Phase::Aiming || m_holed) {
        return false;
    }
    m_stroke = Recording::Stroke();
    m_stroke.attempt = m_attempt;
    m_stroke.aim = m_club.getAngle();
    m_stroke.power = m_club.getPower();
    m_stroke.from = m_ballCenter;
    m_struck = true;
    m_strokeVelocity = StrokeSimulator::clubStroke(m_club, m_ballCenter);
    ++m_strokes;
    m_phase = Phase::Swinging;
    return true;
}

WebGame::Event WebGame::frame()
{
    if (m_phase == Phase::Aiming) {
        return Event::None;
    }
    if (m_phase == Phase::Swinging) {
        if (m_club.swingStep()) {
            return Event::Swing;
        }
        m_framePositions.clear();
        m_frameVelocities.clear();
        m_shownFrames = 0;
        m_lastResult = m_simulator->roll(m_ballCenter, m_strokeVelocity, StrokeSimulator::kDefaultMaxFrames,
                                         [this](int, const Triple& position, const Triple& velocity) {
                                             m_framePositions.push_back(position);
                                             m_frameVelocities.push_back(velocity);
                                         });
        m_phase = Phase::Rolling;
    }
    if (m_shownFrames < m_framePositions.size()) {
        m_ballCenter = m_framePositions[m_shownFrames];
        m_ballVelocity = m_frameVelocities[m_shownFrames];
        m_viewBall->setCenter(m_ballCenter);
        // The camera follows the ball as the game's frame has it follow; a
        // ball below the fall height is the game's to put back, in endStroke.
        if (!CourseRules::hasFallen(m_ballCenter)) {
            m_camera->follow();
            m_camera->update();
        }
        ++m_shownFrames;
        return Event::Moving;
    }
    const StrokeEnding ending = m_lastResult.ending;
    endStroke();
    switch (ending) {
    case StrokeEnding::Holed:
        return Event::Holed;
    case StrokeEnding::Fell:
        return Event::Fell;
    case StrokeEnding::Rest:
        return Event::Rest;
    case StrokeEnding::Moving:
        break;
    }
    return Event::StillMoving;
}

void WebGame::endStroke()
{
    if (m_struck) {
        m_stroke.ending = m_lastResult.ending;
        m_stroke.frames = m_lastResult.frames;
        m_stroke.to = m_lastResult.position;
        m_recorded.push_back(m_stroke);
    }
    switch (m_lastResult.ending) {
    case StrokeEnding::Holed:
        m_holed = true;
        placeBall(m_rules.getHoleCenter());
        break;
    case StrokeEnding::Fell:
        placeBall(m_rules.getResetPosition());
        m_camera->resetView();
        m_camera->update();
        break;
    case StrokeEnding::Rest:
    case StrokeEnding::Moving:
        placeBall(m_lastResult.position);
        break;
    }
}

void WebGame::restart()
{
    if (m_phase != Phase::Aiming) {
        return;
    }
    m_holed = false;
    m_strokes = 0;
    ++m_attempt;
    placeBall(m_rules.getResetPosition());
}

void WebGame::viewBehindBall()
{
    m_camera->viewBehindBall();
    m_camera->update();
}

bool WebGame::cameraKey(char key)
{
    Camera& camera = *m_camera;
    switch (key) {
    case ',': camera.dolly(kDollyDivisor); break;
    case '.': camera.dolly(-kDollyDivisor); break;
    case 'a': camera.orbitY(kOrbitAngle); break;
    case 'c': camera.zoom(-kZoomDivisor); break;
    case 'd': camera.orbitY(-kOrbitAngle); break;
    case 'i': camera.moveForward(kMoveStep); break;
    case 'j': camera.strafe(-kMoveStep); break;
    case 'k': camera.moveForward(-kMoveStep); break;
    case 'l': camera.strafe(kMoveStep); break;
    case 'o': camera.turn(-kTurnAngle, Camera::kVerticalAxis); break;
    case 'q': camera.lookAtBall(); break;
    case 's': camera.turn(-kTurnAngle, Camera::kSideAxis); break;
    case 'u': camera.turn(kTurnAngle, Camera::kVerticalAxis); break;
    case 'w': camera.turn(kTurnAngle, Camera::kSideAxis); break;
    case 'z': camera.zoom(kZoomDivisor); break;
    default: return false;
    }
    camera.update();
    return true;
}

void WebGame::viewFromAbove()
{
    m_camera->viewFromAbove();
    m_camera->update();
}
