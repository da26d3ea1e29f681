#include "app/Program.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include <GL/freeglut.h>

#include "app/Callbacks.h"
#include "app/Globals.h"
#include "app/StartSettings.h"
#include "ball/Ball.h"
#include "camera/Camera.h"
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
} // namespace

int runProgram(int argc, char** argv)
{
    openWindow(argc, argv);

    Scene scene(kSceneFile);
    scene.load();
    const StartSettings settings = readStartSettings();

    const Sphere sphere(settings.getCenter(), settings.getRadius(), kBallColor);
    Ball* ball = new Ball(sphere, new Movement(settings.getVelocity(), Triple(0.0f, 0.0f, 0.0f)));
    g_course = new Course(ball, scene.getPolygons(), &g_club);
    g_camera = new Camera(ball, g_course);
    const Triple c = g_course->getBallCenter();
    g_camera->setView(c.getX() - kViewBack, c.getY() + kViewUp, c.getZ(), c.getX(), c.getY(), c.getZ(), 0.0f, 1.0f,
                      0.0f);
    init();
    glutMainLoop();

    delete g_camera;
    g_camera = nullptr;
    delete g_course;
    g_course = nullptr;
    return EXIT_SUCCESS;
}
