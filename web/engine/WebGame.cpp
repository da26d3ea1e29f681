/*
 * Runs one course in play for the page, a frame at a time. load builds the ball, course, camera
 * and preview that the other methods use, so it has to succeed first. strike opens a stroke and
 * starts the club's swing; repeated calls to frame then finish the swing, move the ball and close
 * the stroke through endStroke when it falls, is holed or rests. An engaged m_stroke means a
 * stroke is open, and closed ones gather in m_recorded.
 */
#include "WebGame.h"

#include <sstream>

#include "ball/Movement.h"
#include "camera/CameraKeys.h"
#include "club/ClubKeys.h"
#include "course/SceneReader.h"
#include "play/CourseCard.h"
#include "play/CourseFolder.h"
#include "play/StartSettings.h"
#include "record/CourseHash.h"
#include "play/StrokeSimulator.h"

namespace {
// The camera's ball is only looked at, never drawn.
const Color kUnseenColor(1.0, 1.0, 1.0);
// Floats a face hands the page: three corners, a colour, a normal.
constexpr int kCorners = 3;
} // namespace

bool WebGame::load(const std::string& name, const std::string& scene, const std::optional<std::string>& input,
                   const std::optional<std::string>& card, std::string& error)
{
    // Scene, settings and card are all parsed into locals first, so a failure in one of them
    // returns with the previous course still in play.
    std::istringstream sceneText(scene);
    auto arena = std::make_unique<PolygonArena>();
    SceneReader reader(sceneText, CourseFolder::kSceneFile);
    if (!reader.read(*arena)) {
        error = reader.getError().describe();
        return false;
    }
    std::optional<StartSettings> start;
    if (input) {
        std::istringstream inputText(*input);
        start = StartSettings::parse(inputText, CourseFolder::kSettingsFile, error);
        if (!start) {
            return false;
        }
    }
    std::optional<CourseCard> courseCard;
    if (card) {
        std::istringstream cardText(*card);
        courseCard = CourseCard::parse(cardText, CourseFolder::kCardFile, error);
        if (!courseCard) {
            return false;
        }
    }

    // The old course's play goes before the faces it plays on.
    m_preview.reset();
    // The camera was given the course's address when it was built, so it is released before the
    // course.
    m_camera.reset();
    m_course.reset();
    m_name = name;
    // The hash covers the scene followed by the card, if there is one; the start settings do not
    // enter it.
    m_hash = CourseHash::describe(CourseHash::fnv1a(card ? scene + *card : scene));
    m_par = courseCard ? courseCard->getPar() : std::nullopt;
    m_rules = courseCard ? courseCard->getRules() : CourseRules();
    m_arena = std::move(arena);
    m_faces.clear();
    m_faceData.clear();
    for (std::size_t i = 0; i < m_arena->size(); ++i) {
        Polygon& face = (*m_arena)[i];
        m_faces.push_back(&face);
        const Polygon::Corners& corners = face.getVertices();
        // A face with three or more corners yields 9 corner floats, 3 for colour and 3 for the
        // normal: the 15 by which mg_face_count divides.
        for (int c = 0; c < kCorners && c < static_cast<int>(corners.size()); ++c) {
            m_faceData.insert(m_faceData.end(), {corners[c].getX(), corners[c].getY(), corners[c].getZ()});
        }
        const Color color = face.getColor();
        m_faceData.insert(m_faceData.end(), {static_cast<float>(color.getRed()), static_cast<float>(color.getGreen()),
                                             static_cast<float>(color.getBlue())});
        const Triple normal = face.getNormal();
        m_faceData.insert(m_faceData.end(), {normal.getX(), normal.getY(), normal.getZ()});
    }
    const double radius = start ? start->getRadius() : StartSettings::kDefaultRadius;
    // Without settings the ball starts at the rules' reset position with no velocity.
    const Triple center = start ? start->getCenter() : m_rules.getResetPosition();
    const Triple velocity = start ? start->getVelocity() : Triple();
    m_ball = std::make_unique<Ball>(Sphere(center, radius, kUnseenColor), new Movement(velocity, Triple()));
    m_course = std::make_unique<Course>(m_ball.get(), &m_faces, &m_club, m_rules);
    m_camera = std::make_unique<Camera>(m_ball.get(), m_course.get());
    m_preview = std::make_unique<AimPath>(&m_faces, radius, m_rules, AimPath::Reach::Short);
    // The hook keeps this object's address, so the game must not be moved while the camera lives.
    m_camera->setOnFall([this] { endStroke(StrokeEnding::Fell, m_ball->getCenter()); });
    m_recorded.clear();
    m_stroke.reset();
    m_frames = 0;
    m_strokes = 0;
    m_attempt = 1;
    m_swinging = false;
    viewBehindBall();
    return true;
}

bool WebGame::strike()
{
    if (!isResting() || isHoled()) {
        return false;
    }
    Recording::Stroke stroke;
    stroke.attempt = m_attempt;
    stroke.aim = m_club.getAngle();
    stroke.power = m_club.getPower();
    stroke.from = m_ball->getCenter();
    m_stroke = stroke;
    // Fixed at the moment of the strike and handed to the ball only when the swing is over.
    m_strokeVelocity = StrokeSimulator::clubStroke(m_club, stroke.from);
    m_frames = 0;
    m_swinging = true;
    return true;
}

WebGame::Event WebGame::frame()
{
    if (m_swinging) {
        // While the swing lasts, each call makes one step of it and leaves the ball alone. The
        // call that finds it finished goes on below, so the ball gets its velocity and the course
        // advances in that same call. Only now does the stroke count.
        if (m_club.swingStep()) {
            return Event::Swing;
        }
        m_swinging = false;
        m_course->setBallVelocity(m_strokeVelocity);
        ++m_strokes;
    }
    const FrameEvent event = m_course->advance();
    // The frame in which the ball stops counts as well: two Stepped events and then Stopped make 3
    // frames.
    if (event == FrameEvent::Stepped || event == FrameEvent::Stopped) {
        ++m_frames;
    }
    // As the game's frame ends: the camera follows a moving ball, then looks
    // for a fall, which puts the ball back at the tee and ends the stroke
    // (the camera's fall hook calls endStroke).
    if (!m_course->isBallStopped()) {
        m_camera->follow();
    }
    // Has to be read before the camera's update: a stroke open before it and gone after it was
    // closed by the fall hook, which is how a fall is told from the other endings.
    const bool watched = m_stroke.has_value();
    m_camera->update();
    if (watched && !m_stroke) {
        return Event::Fell;
    }
    if (m_stroke && event == FrameEvent::Captured) {
        endStroke(StrokeEnding::Holed, m_ball->getCenter());
        return Event::Holed;
    }
    // A stroke too weak to move the ball rests at once, in frame 0.
    if (m_stroke && (event == FrameEvent::Stopped || event == FrameEvent::AtRest)) {
        endStroke(StrokeEnding::Rest, m_ball->getCenter());
        return Event::Rest;
    }
    // Reached with Stepped while a stroke runs, but also without a stroke, as when the start
    // settings gave the ball a velocity.
    return event == FrameEvent::Stepped || event == FrameEvent::Stopped ? Event::Moving : Event::None;
}

void WebGame::endStroke(StrokeEnding ending, const Triple& where)
{
    // The last result is set even when no stroke is open, as for a ball that falls after being set
    // moving by the start settings; only an open stroke is recorded.
    m_lastResult.ending = ending;
    m_lastResult.frames = m_frames;
    m_lastResult.position = where;
    m_lastResult.velocity = m_ball->getVelocity();
    if (m_stroke) {
        m_stroke->ending = ending;
        m_stroke->frames = m_frames;
        m_stroke->to = where;
        m_recorded.push_back(*m_stroke);
        m_stroke.reset();
    }
}

const std::vector<Triple>& WebGame::getPreview()
{
    // Aimed anew on each call, from the ball's present centre and the club's present angle and
    // power.
    m_preview->aim(m_ball->getCenter(), StrokeSimulator::clubStroke(m_club, m_ball->getCenter()));
    return m_preview->getPath();
}

void WebGame::restart()
{
    // Refused while the ball is in play, but allowed once it is holed.
    if (!isResting() && !isHoled()) {
        return;
    }
    // The recorded strokes stay: after a restart following 3 strokes, the count is 0 and the next
    // stroke is recorded as the fourth, with the attempt one higher.
    m_strokes = 0;
    ++m_attempt;
    m_course->reset();
}

void WebGame::viewBehindBall()
{
    m_camera->viewBehindBall();
    m_camera->update();
}

bool WebGame::runKey(unsigned char key)
{
    // The club gets the key first, but only at rest; otherwise, or when it has no use for the key,
    // the camera is tried. False means neither took it.
    if (isResting() && ClubKeys::run(m_club, key)) {
        return true;
    }
    if (!CameraKeys::run(*m_camera, key)) {
        return false;
    }
    m_camera->update();
    return true;
}

void WebGame::viewFromAbove()
{
    m_camera->viewFromAbove();
    m_camera->update();
}
