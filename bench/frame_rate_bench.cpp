// Frames per second of the program's own frame loop on a course. The window,
// the course, the ball, the club and the camera are built as the program builds
// them, and each iteration is one turn of the GLUT event loop: one frame drawn
// and shown, one motion step. The course is courses/classic, or the folder
// named by MINIGOLF_COURSE; with MINIGOLF_GENERATED_FACES=n its faces are
// replaced by a bumpy floor of about n faces spread round the tee at the
// green's height. It needs an X display:
//
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/frame_rate_bench
//   MINIGOLF_GENERATED_FACES=100000 xvfb-run -a -s "-screen 0 1024x768x24" build/bench/frame_rate_bench
//
// The last benchmark gives the frames a second of the paced loop of --fps 60.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <sys/resource.h>

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include "app/shell/Callbacks.h"
#include "app/shell/FramePacer.h"
#include "app/shell/Globals.h"
#include "play/CourseFolder.h"
#include "play/StartSettings.h"
#include "ball/Ball.h"
#include "ball/Movement.h"
#include "camera/Camera.h"
#include "course/Scene.h"
#include "draw/Drawing.h"
#include "play/Course.h"
#include "support/OwnedFaces.h"

namespace {

constexpr int kWindowSize = 400;
constexpr const char* kDefaultCourse = "courses/classic";
const Color kBallColor(1.0, 0.0, 0.0);
constexpr float kViewBack = 2.0f;
constexpr float kViewUp = 3.0f;
// The untouched club's stroke from the start, five times as hard: a roll of some
// 60 frames that stays on the bundled courses.
const Triple kStroke(0.0f, 0.0f, 2.0f);
// The height of the bundled courses' green: a ball of radius 0.05 rests on it at the tee.
constexpr float kGreenHeight = 0.02f;

std::filesystem::path courseFolder()
{
    const char* chosen = std::getenv("MINIGOLF_COURSE");
    if (chosen != nullptr) {
        return chosen;
    }
    return std::filesystem::path(MINIGOLF_SOURCE_DIR) / kDefaultCourse;
}

// How many faces the course has, once the game is built.
std::size_t g_faceCount = 0;

// The course's faces: those of the folder's scene.txt, or a generated floor.
std::vector<Polygon*>* courseFaces()
{
    const char* generated = std::getenv("MINIGOLF_GENERATED_FACES");
    if (generated == nullptr) {
        static const std::unique_ptr<Scene> scene = CourseFolder().loadScene();
        return scene->getPolygons();
    }
    static OwnedFaces floor;
    const long count = std::atol(generated);
    const float half = static_cast<float>(floorSide(count) / 2);
    addBumpyFloor(floor, count, Triple(-half, kGreenHeight, -half));
    return &floor.list();
}

// The program's start-up up to its event loop, once for the whole benchmark
// program; the user guide it prints is kept off the console.
void buildGame()
{
    static bool built = false;
    if (built) {
        return;
    }
    built = true;
    std::filesystem::current_path(courseFolder());

    int argc = 1;
    char name[] = "frame_rate_bench";
    char* argv[] = {name, nullptr};
    glutInitWindowSize(kWindowSize, kWindowSize);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("Test Harness");
    installDrawing();
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);

    std::vector<Polygon*>* faces = courseFaces();
    g_faceCount = faces->size();
    std::string error;
    const std::optional<StartSettings> settings = CourseFolder().readStart(error);
    if (!settings) {
        throw std::runtime_error(error);
    }
    const Sphere sphere(settings->getCenter(), settings->getRadius(), kBallColor);
    Ball* ball = new Ball(sphere, new Movement(settings->getVelocity(), Triple(0.0f, 0.0f, 0.0f)));
    g_course = new Course(ball, faces, &g_club);
    g_camera = new Camera(ball, g_course);
    const Triple c = g_course->getBallCenter();
    g_camera->setView(c.getX() - kViewBack, c.getY() + kViewUp, c.getZ(), c.getX(), c.getY(), c.getZ(), 0.0f, 1.0f,
                      0.0f);

    std::ostringstream guide;
    std::streambuf* console = std::cout.rdbuf(guide.rdbuf());
    init();
    std::cout.rdbuf(console);
}

// The first frame flies the camera in from the hole, some 850 frames drawn
// within one turn of the loop; it can be measured only once per process.
void BM_OpeningFlight(benchmark::State& state)
{
    buildGame();
    if (!g_firstFrame) {
        state.SkipWithError("the opening flight has already been flown");
        return;
    }
    for (auto _ : state) {
        glutMainLoopEvent();
    }
}
BENCHMARK(BM_OpeningFlight)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The processor time of the whole process in milliseconds, the renderer's
// drawing threads included: less disturbed than the wall clock when other
// programs share the machine.
double processMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double kMillisecondsPerSecond = 1000.0;
    const double kMicrosecondsPerMillisecond = 1000.0;
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * kMillisecondsPerSecond +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / kMicrosecondsPerMillisecond;
}

void countFrames(benchmark::State& state, double startMilliseconds)
{
    const double frames = static_cast<double>(state.iterations());
    state.counters["faces"] = static_cast<double>(g_faceCount);
    state.counters["process_ms_per_frame"] = (processMilliseconds() - startMilliseconds) / frames;
    state.SetItemsProcessed(state.iterations());
}

void flyIn()
{
    buildGame();
    if (g_firstFrame) {
        glutMainLoopEvent();
    }
}

void BM_FrameBallAtRest(benchmark::State& state)
{
    flyIn();
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    g_course->reset();
    g_camera->resetView();
    const double start = processMilliseconds();
    for (auto _ : state) {
        glutMainLoopEvent();
    }
    countFrames(state, start);
}
BENCHMARK(BM_FrameBallAtRest)->MinTime(3.0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The ball is struck again from the start, straight ahead in z, whenever it has come to rest.
void BM_FrameBallRolling(benchmark::State& state)
{
    flyIn();
    const double start = processMilliseconds();
    for (auto _ : state) {
        if (g_course->isBallStopped() || g_course->isComplete()) {
            g_course->reset();
            g_camera->resetView();
            // As between two strokes of the game, the camera has seen the ball
            // resting where the stroke starts; otherwise it would follow the
            // first move by the whole jump of the reset.
            g_camera->update();
            g_camera->update();
            g_course->setBallVelocity(kStroke);
        }
        glutMainLoopEvent();
    }
    countFrames(state, start);
}
BENCHMARK(BM_FrameBallRolling)->MinTime(3.0)->UseRealTime()->Unit(benchmark::kMillisecond);

// The frames a second that --fps N gives, counted as they are drawn while
// GLUT's own event loop runs for a few seconds, sleeping between frames as the
// game does. The loop ends GLUT, so this comes last and runs once.
int g_pacedFrames = 0;
constexpr unsigned int kPacedMilliseconds = 5000;
constexpr int kTimerValue = 0;

void BM_PacedFrameRate(benchmark::State& state)
{
    flyIn();
    g_course->reset();
    g_camera->resetView();
    FramePacer pacer(static_cast<int>(state.range(0)));
    g_pacer = &pacer;
    glutDisplayFunc(pacedDisplay);
    g_camera->setOverlay([] { ++g_pacedFrames; });
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
    for (auto _ : state) {
        pacer.start();
        glutTimerFunc(
            kPacedMilliseconds, [](int) { glutLeaveMainLoop(); }, kTimerValue);
        glutMainLoop();
    }
    g_pacer = nullptr;
    const double kMillisecondsPerSecond = 1000.0;
    state.counters["frames_per_second"] = g_pacedFrames * kMillisecondsPerSecond / kPacedMilliseconds;
}
BENCHMARK(BM_PacedFrameRate)->Arg(60)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
