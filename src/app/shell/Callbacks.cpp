// The order of one frame and of one stroke, across the classes that run them.
// The rules of a frame of play are playFrame's (play/PlayFrame.h): the fall
// test, the capture test, the rest test, then one motion step; the window, the
// headless stroke and the stroke watcher all take them from there.
//
// One frame, from GLUT's display callback (pacedDisplay first, with --fps):
//   display
//     updateFrame
//       PlaySession::checkStroke  with --player, --record or --replay: the
//                             stroke under way ends here, before a fallen
//                             ball is put back (the frame's tests, judgeFrame)
//       Camera::follow        while the ball moves: the eye keeps its distance
//       Camera::update        records the ball's centre; a ball that fell
//                             (judgeFrame): Camera::ballFell sounds
//                             "falling.wav", then Course::reset and
//                             Camera::resetView
//     Camera::flyIn           first frame only: the opening flight, each move
//                             drawn with Camera::update and Camera::drawFrame
//     PlaySession::beforeStep a played-back stroke or report; the stroke's
//                             frames counted
//     Camera::drawFrame
//       Course::draw          hole, faces, club; then, unless already holed,
//                             Course::advance (playFrame): a captured ball is
//                             set on the hole centre and "Complete.wav" plays
//                             (no step in that frame); otherwise the ball is
//                             drawn and, unless it rests, Physics::step moves
//                             it, and a ball that comes to rest brings the
//                             club beside it
//       overlay               the assists' read-out and aim line, or the
//                             player's game's, if any
//
// One stroke, from GLUT's keyboard callback on the space key:
//   keyboard
//     strike
//       StrokeSimulator::clubStroke   the vector from the club head, taken first
//       Club::swingStep + display     the swing, one whole frame drawn per step
//       Course::setBallVelocity, ++g_strokes
//       PlaySession::struck           the stroke watched from here
//     runKey, then updateFrame; the following frames roll the ball as above.
#include "app/shell/Callbacks.h"

#include <cctype>
#include <string>

#include <GL/freeglut.h>
#include <GL/glu.h>

#include "app/assist/Assists.h"
#include "app/shell/FramePacer.h"
#include "app/shell/Globals.h"
#include "app/player/PlayerMode.h"
#include "app/session/PlaySession.h"
#include "app/shell/Report.h"
#include "app/round/Round.h"
#include "camera/Camera.h"
#include "camera/CameraKeys.h"
#include "club/Club.h"
#include "club/ClubKeys.h"
#include "play/AttemptScore.h"
#include "play/Course.h"
#include "play/StrokeSimulator.h"
#include "window/CloseRequest.h"

namespace {

// The keys that aim, power or strike, or start the attempt anew.
constexpr const char* kClubKeys = " 2468r";

void (*s_nextCourse)() = nullptr;

} // namespace

void setNextCourse(void (*nextCourse)())
{
    s_nextCourse = nextCourse;
}

// The stroke sends the ball from the club head through its centre; the swing
// only animates, with a whole frame drawn per step.
void strike()
{
    if (g_session != nullptr && !g_session->mayStrike()) {
        return;
    }
    if (g_round != nullptr) {
        g_round->countStroke(g_course->isBallInHole());
    }
    const int angle = g_club.getAngle();
    const double power = g_club.getPower();
    const Triple from = g_course->getBallCenter();
    const Triple stroke = StrokeSimulator::clubStroke(g_club, from);
    if (g_assists != nullptr) {
        g_assists->setSwinging(true);
    }
    while (g_club.swingStep()) {
        display();
    }
    if (g_assists != nullptr) {
        g_assists->setSwinging(false);
    }
    g_course->setBallVelocity(stroke);
    ++g_strokes;
    if (g_session != nullptr) {
        g_session->struck(angle, power, from);
    }
}

// In a round, the report of a holed ball leads on to the next player or course.
void newAttempt()
{
    if (g_session != nullptr && !g_session->mayReport()) {
        return;
    }
    const bool holed = g_course->isBallInHole();
    if (g_session != nullptr) {
        const double minutes = attemptMinutes();
        g_session->attemptReported(g_strokes, minutes, AttemptScore::of(g_strokes, minutes, g_attempts + 1), holed);
    }
    reportAttempt();
    if (g_round != nullptr && holed) {
        s_nextCourse();
        return;
    }
    backToTheTee();
}

void backToTheTee()
{
    g_course->reset();
    g_camera->resetView();
    if (g_session != nullptr) {
        g_session->showCourse();
    }
}

// In a round of the player's game: the course scores as a picked-up ball and
// the next player or course follows; the report says how far the attempt went.
void giveUpHole()
{
    if (g_round == nullptr || g_session == nullptr || !g_session->mayGiveUp()) {
        return;
    }
    const double minutes = attemptMinutes();
    g_session->attemptReported(g_strokes, minutes, AttemptScore::of(g_strokes, minutes, g_attempts + 1), false, true);
    reportAttempt();
    g_round->giveUp();
    s_nextCourse();
}

namespace {

void runKey(unsigned char key)
{
    if (key == 'r') {
        newAttempt();
    } else if (key == 'g') {
        if (g_session != nullptr && g_session->takesGiveUpKey()) {
            giveUpHole();
        }
    } else if (!ClubKeys::run(g_club, key)) {
        CameraKeys::run(*g_camera, key);
    }
}
} // namespace

void init()
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(Camera::kFieldOfView, Camera::kAspectRatio, Camera::kNearPlane, Camera::kFarPlane);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glEnable(GL_DEPTH_TEST);
    g_club.buildGraphics();
    g_course->buildHole();
    if (g_session != nullptr && g_session->hasPlayersGuide()) {
        printPlayerGuide(g_session->playersKeys());
    } else {
        printUserGuide();
    }
    startScoring();
}

void startScoring()
{
    g_attempts = 0;
    g_startTime = presentSeconds();
    g_strokes = 0;
}

void display()
{
    updateFrame();
    if (g_firstFrame) {
        // The flight runs inside this one callback, so a close of the window
        // is looked for between its frames: it may take minutes on a large course.
        g_camera->flyIn(CloseRequest::isPending);
        g_firstFrame = false;
        if (g_session != nullptr) {
            g_session->showCourse();
        }
    }
    if (g_session != nullptr) {
        g_session->beforeStep();
    }
    g_camera->drawFrame();
}

void pacedDisplay()
{
    if (!g_pacer->takeFrame()) {
        return;
    }
    const int frames = g_session != nullptr ? g_session->framesPerTick() : 1;
    if (frames == 0 && g_session->drawsWhilePaused()) {
        g_course->holdStill(true);
        g_camera->drawFrame();
        g_course->holdStill(false);
        return;
    }
    for (int i = 0; i < frames; ++i) {
        display();
    }
}

// The projection keeps its aspect ratio of 1, so a non-square window stretches the picture.
void reshape(int width, int height)
{
    if (g_session != nullptr && g_session->keepsProportions()) {
        PlayerMode::keepProportions(width, height);
        return;
    }
    glViewport(0, 0, width, height);
}

void updateFrame()
{
    if (g_session != nullptr) {
        g_session->checkStroke();
    }
    if (!g_course->isBallStopped()) {
        g_camera->follow();
    }
    g_camera->update();
    glutPostRedisplay();
}

void keyboard(unsigned char key, int, int)
{
    key = static_cast<unsigned char>(std::tolower(key));
    if (g_session != nullptr && g_session->runKey(key)) {
        glutPostRedisplay();
        return;
    }
    if (g_session != nullptr && std::string(kClubKeys).find(static_cast<char>(key)) != std::string::npos) {
        g_session->acted();
    }
    if (key == ' ') {
        strike();
    }
    if (g_assists != nullptr) {
        g_assists->runKey(key);
    }
    runKey(key);
    glutPostRedisplay();
    updateFrame();
}

void mouse(int button, int state, int x, int)
{
    g_mouseButton = button;
    g_mouseState = state;
    if (g_session != nullptr && state == GLUT_DOWN) {
        g_session->mousePressed();
        if (g_session->startsDragsAfresh()) {
            g_club.forgetDrag();
        }
    }
    if (g_course->isBallStopped() && button == GLUT_LEFT_BUTTON && state == GLUT_DOWN) {
        g_club.dragPower(static_cast<float>(x));
    }
    glutPostRedisplay();
}

void motion(int x, int y)
{
    if (g_mouseState == GLUT_DOWN) {
        if (g_mouseButton == GLUT_LEFT_BUTTON) {
            g_club.dragPower(static_cast<float>(x));
        } else if (g_mouseButton == GLUT_RIGHT_BUTTON) {
            g_club.dragAngle(static_cast<float>(y));
        }
    }
    glutPostRedisplay();
}

void specialKey(int key, int, int)
{
    if (g_session != nullptr && g_session->runSpecialKey(key)) {
        glutPostRedisplay();
    }
}
