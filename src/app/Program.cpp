#include "app/Program.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <optional>
#include <string>
#include <vector>

#include <GL/freeglut.h>

#include "app/Assists.h"
#include "app/Callbacks.h"
#include "app/CommandLine.h"
#include "app/Globals.h"
#include "app/PlaySession.h"
#include "app/Round.h"
#include "play/StartSettings.h"
#include "ball/Ball.h"
#include "camera/Camera.h"
#include "course/Polygon.h"
#include "play/Course.h"
#include "course/Scene.h"
#include "text/TextFile.h"

namespace {
constexpr int kWindowSize = 400;
constexpr const char* kWindowTitle = "Test Harness";
constexpr const char* kSceneFile = "scene.txt";
constexpr const char* kSettingsFile = "input.txt";
const Color kBallColor(1.0, 0.0, 0.0);
constexpr float kViewBack = 2.0f;
constexpr float kViewUp = 3.0f;

[[noreturn]] void stop(const FileError& error)
{
    std::cerr << error.describe() << std::endl;
    std::exit(EXIT_FAILURE);
}

// A missing file ends start-up silently; one that cannot be read or is
// malformed with one line naming the problem.
StartSettings readStartSettings()
{
    TextFile file(kSettingsFile);
    if (file.isMissing()) {
        std::exit(EXIT_FAILURE);
    }
    std::string text;
    FileError error;
    if (!file.read(text, error)) {
        stop(error);
    }
    std::istringstream in(text);
    const std::optional<StartSettings> settings = StartSettings::parse(in, kSettingsFile, error);
    if (!settings) {
        stop(error);
    }
    return *settings;
}

void openWindow(int& argc, char** argv)
{
    glutInitWindowSize(kWindowSize, kWindowSize);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(kWindowTitle);
    // Closing the window returns from the event loop, so the game is torn down in order.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
}
// The ball and the faces of the course being played: the play state only points
// to them. The scene owns the faces; the face list is the scene's.
Ball* g_ball = nullptr;
Scene* g_scene = nullptr;
std::vector<Polygon*>* g_faces = nullptr;

// Builds the game on the course files of the working directory: the faces,
// the ball, the play state and the camera behind the ball.
void loadCourse()
{
    g_scene = new Scene(kSceneFile);
    g_scene->load();
    const StartSettings settings = readStartSettings();

    const Sphere sphere(settings.getCenter(), settings.getRadius(), kBallColor);
    g_ball = new Ball(sphere, new Movement(settings.getVelocity(), Triple(0.0f, 0.0f, 0.0f)));
    g_faces = g_scene->getPolygons();
    g_course = new Course(g_ball, g_faces, &g_club);
    g_camera = new Camera(g_ball, g_course);
    const Triple c = g_course->getBallCenter();
    g_camera->setView(c.getX() - kViewBack, c.getY() + kViewUp, c.getZ(), c.getX(), c.getY(), c.getZ(), 0.0f, 1.0f,
                      0.0f);
    if (g_assists != nullptr) {
        g_assists->startCourse(g_faces, g_ball->getRadius(), *g_camera);
    }
    if (g_session != nullptr) {
        g_session->startCourse(g_faces, g_ball->getRadius(), *g_camera);
    }
}

void unloadCourse()
{
    delete g_camera;
    g_camera = nullptr;
    delete g_course;
    g_course = nullptr;
    delete g_ball;
    g_ball = nullptr;
    delete g_scene;
    g_scene = nullptr;
    delete g_faces;
    g_faces = nullptr;
}

// A round's folders are checked before the window opens, and the first one
// becomes the working directory.
std::optional<Round> prepareRound(const GameOptions& options)
{
    std::string error;
    std::optional<Round> round = Round::prepare(options.roundFolders, options.scorecardFile, error);
    if (!round) {
        std::cerr << error << std::endl;
        return std::nullopt;
    }
    round->enterCourse();
    return round;
}
// The courses a recording is checked against: the round's, or the working directory's.
std::vector<std::filesystem::path> courseFolders(const GameOptions& options)
{
    if (!options.roundFolders.empty()) {
        return options.roundFolders;
    }
    return {std::filesystem::current_path()};
}
} // namespace

void playNextCourse()
{
    if (!g_round->nextCourse()) {
        if (g_session == nullptr || !g_session->keepScorecard(g_round->scorecard())) {
            glutLeaveMainLoop();
        }
        return;
    }
    unloadCourse();
    g_round->enterCourse();
    loadCourse();
    init();
    g_firstFrame = true;
}

int runProgram(int argc, char** argv)
{
    CommandLine commandLine(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
    if (const std::optional<int> status = commandLine.getExitStatus()) {
        return *status;
    }
    const GameOptions& options = commandLine.getOptions();
    std::optional<PlaySession> session;
    if (options.watchesStrokes()) {
        session.emplace(options);
        std::string error;
        if (!session->prepare(courseFolders(options), error)) {
            std::cerr << error << std::endl;
            return EXIT_FAILURE;
        }
        g_session = &*session;
    }
    std::optional<Round> round;
    if (!options.roundFolders.empty()) {
        round = prepareRound(options);
        if (!round) {
            return EXIT_FAILURE;
        }
        g_round = &*round;
    }
    std::optional<Assists> assists;
    if (options.anyAssist()) {
        g_assists = &assists.emplace(options);
    }

    openWindow(commandLine.getGlutArgc(), commandLine.getGlutArgv());
    if (g_assists != nullptr && g_assists->isPaced()) {
        glutDisplayFunc(pacedDisplay);
    }
    if (g_session != nullptr) {
        glutSpecialFunc(specialKey);
    }
    loadCourse();
    init();
    if (g_assists != nullptr) {
        g_assists->startPacing();
    }
    glutMainLoop();

    unloadCourse();
    g_assists = nullptr;
    g_round = nullptr;
    g_session = nullptr;
    const bool replayed = !session || session->finish(std::cout);
    if (!round) {
        return replayed ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    if (!round->isOver()) {
        round->countStrokes(g_strokes);
    }
    return round->finish(std::cout, std::cerr) && replayed ? EXIT_SUCCESS : EXIT_FAILURE;
}
