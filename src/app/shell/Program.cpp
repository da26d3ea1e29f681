#include "app/shell/Program.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <GL/freeglut.h>

#include "app/assist/Assists.h"
#include "app/shell/Callbacks.h"
#include "app/shell/CommandLine.h"
#include "app/shell/CourseWatcher.h"
#include "app/shell/FramePacer.h"
#include "app/shell/Globals.h"
#include "app/session/PlaySession.h"
#include "app/round/Round.h"
#include "play/CourseCard.h"
#include "play/CourseFolder.h"
#include "play/StartSettings.h"
#include "ball/Ball.h"
#include "camera/Camera.h"
#include "club/Club.h"
#include "course/Polygon.h"
#include "play/Course.h"
#include "course/Scene.h"
#include "draw/Drawing.h"
#include "sound/WaveSound.h"
#include "platform/ExitStatus.h"

namespace {
constexpr int kWindowSize = 400;
// The player's game: square, and within the height of a laptop's screen.
constexpr int kPlayerWindowSize = 720;
constexpr const char* kWindowTitle = "Test Harness";
const Color kBallColor(1.0, 0.0, 0.0);
constexpr float kViewBack = 2.0f;
constexpr float kViewUp = 3.0f;

[[noreturn]] void stop(const std::string& problem)
{
    std::cerr << problem << std::endl;
    std::exit(ExitStatus::kFailure);
}

// At start-up a missing input.txt ends the program silently; one that cannot
// be read or is malformed with one line naming the problem.
StartSettings startSettings(const CourseFolder& folder)
{
    if (!folder.opens(CourseFolder::kSettingsFile)) {
        std::exit(ExitStatus::kFailure);
    }
    std::string problem;
    const std::optional<StartSettings> settings = folder.readStart(problem);
    if (!settings) {
        stop(problem);
    }
    return *settings;
}

CourseCard startCard(const CourseFolder& folder)
{
    std::string problem;
    const std::optional<CourseCard> card = folder.readCard(problem);
    if (!card) {
        stop(problem);
    }
    return *card;
}

// GLUT's own -geometry, read by glutInit, wins over the size asked for here.
void openWindow(int& argc, char** argv, bool player)
{
    const int size = player ? kPlayerWindowSize : kWindowSize;
    glutInitWindowSize(size, size);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow(kWindowTitle);
    installDrawing();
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

// The ball, the play state and the camera on the scene already read.
void buildCourse(const StartSettings& settings, const CourseCard& card)
{
    const CourseRules& rules = card.getRules();
    const Sphere sphere(settings.getCenter(), settings.getRadius(), kBallColor);
    g_ball = new Ball(sphere, new Movement(settings.getVelocity(), Triple(0.0f, 0.0f, 0.0f)));
    g_faces = g_scene->getPolygons();
    g_course = new Course(g_ball, g_faces, &g_club, rules);
    g_camera = new Camera(g_ball, g_course);
    g_camera->setOnFall([] { playWaveFile(CourseFolder::kFallingSound); });
    if (g_assists != nullptr) {
        g_assists->startCourse(g_faces, g_ball->getRadius(), rules, *g_course, *g_camera);
    }
    if (g_session != nullptr) {
        g_session->startCourse(g_faces, g_ball->getRadius(), card, *g_course, *g_camera);
    }
}

// Builds the game on the course files of the working directory: the faces,
// the ball, the play state and the camera behind the ball.
void loadCourse()
{
    const CourseFolder folder;
    g_scene = folder.loadScene().release();
    const StartSettings settings = startSettings(folder);
    buildCourse(settings, startCard(folder));
    const Triple c = g_course->getBallCenter();
    g_camera->setView(c.getX() - kViewBack, c.getY() + kViewUp, c.getZ(), c.getX(), c.getY(), c.getZ(), 0.0f, 1.0f,
                      0.0f);
}

void unloadCourse()
{
    delete g_camera;
    g_camera = nullptr;
    delete g_course;
    g_course = nullptr;
    delete g_ball;
    g_ball = nullptr;
    g_faces = nullptr;
    delete g_scene;
    g_scene = nullptr;
}

// A round's folders are checked before the window opens, and the first one
// becomes the working directory.
// players: those taking turns, from the command line (or a menu) or the recording played back.
std::optional<Round> prepareRound(const GameOptions& options, const std::vector<std::string>& players)
{
    std::string error;
    const std::vector<std::filesystem::path> folders =
        options.roundFolders.empty() ? std::vector<std::filesystem::path>{std::filesystem::current_path()}
                                     : options.roundFolders;
    std::optional<Round> round = Round::prepare(folders, options.scorecardFile, error, players);
    if (!round) {
        std::cerr << error << std::endl;
        return std::nullopt;
    }
    round->enterCourse();
    return round;
}
PlaySession::Settings sessionSettings(const GameOptions& options)
{
    PlaySession::Settings settings;
    settings.player = options.player;
    settings.recordFile = options.recordFile;
    settings.uniqueRecordFile = options.uniqueRecordFile;
    settings.recordOnceStruck = options.recordOnceStruck;
    settings.replayFile = options.replayFile;
    settings.force = options.force;
    settings.watch = options.watch;
    settings.round = !options.roundFolders.empty();
    settings.aimLine = options.aimLine;
    settings.players = options.players;
    return settings;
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

bool reloadCourse(std::string& problem)
{
    const CourseFolder folder;
    std::unique_ptr<Scene> scene = folder.readScene(problem);
    if (!scene) {
        return false;
    }
    const std::optional<StartSettings> settings = folder.readStart(problem);
    const std::optional<CourseCard> card = settings ? folder.readCard(problem) : std::nullopt;
    if (!card) {
        return false;
    }
    const Triple eye = g_camera->getEye();
    const Triple center = g_camera->getCenter();
    const Triple up = g_camera->getUp();
    unloadCourse();
    g_scene = scene.release();
    buildCourse(*settings, *card);
    g_camera->setView(eye.getX(), eye.getY(), eye.getZ(), center.getX(), center.getY(), center.getZ(), up.getX(),
                      up.getY(), up.getZ());
    g_course->buildHole();
    startScoring();
    return true;
}

void playNextCourse()
{
    const TurnOrder::Next next = g_round->endTurn();
    if (next == TurnOrder::Next::End) {
        if (g_session == nullptr || !g_session->keepScorecard(g_round->scorecard())) {
            glutLeaveMainLoop();
        }
        return;
    }
    if (next == TurnOrder::Next::Player) {
        startScoring();
        if (g_session != nullptr) {
            g_session->startTurn();
        }
        backToTheTee();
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
    // Made first, for the session to draw them under the player's game.
    std::optional<Assists> assists;
    if (options.anyAssist()) {
        const Assists::Choice choice{options.readOut, options.aimLine, options.cameraKeys};
        g_assists = &assists.emplace(choice, g_club, g_strokes);
    }
    std::optional<FramePacer> pacer;
    if (options.framesPerSecond > 0) {
        g_pacer = &pacer.emplace(options.framesPerSecond);
    }
    std::optional<PlaySession> session;
    if (options.watchesStrokes()) {
        session.emplace(sessionSettings(options), Replay::Controls{g_club, strike, newAttempt, giveUpHole}, g_strokes,
                        g_assists);
        std::string error;
        if (!session->prepare(courseFolders(options), error)) {
            std::cerr << error << std::endl;
            return ExitStatus::kFailure;
        }
        g_session = &*session;
    }
    const std::vector<std::string> players = session ? session->players() : options.players;
    std::optional<Round> round;
    if (!options.roundFolders.empty() || !players.empty()) {
        round = prepareRound(options, players);
        if (!round) {
            return ExitStatus::kFailure;
        }
        g_round = &*round;
        if (g_session != nullptr) {
            g_session->followTurns(round->turns());
        }
    }
    setNextCourse(playNextCourse);
    openWindow(commandLine.getGlutArgc(), commandLine.getGlutArgv(), options.player);
    // The player's club never hides the ball or the cup.
    g_club.setSeeThrough(options.player);
    if (g_pacer != nullptr) {
        glutDisplayFunc(pacedDisplay);
    }
    if (g_session != nullptr) {
        glutSpecialFunc(specialKey);
    }
    loadCourse();
    init();
    if (g_pacer != nullptr) {
        g_pacer->start();
    }
    std::optional<CourseWatcher> watcher;
    if (options.watch) {
        watcher.emplace(std::vector<std::filesystem::path>{CourseFolder::kSceneFile, CourseFolder::kSettingsFile,
                                                           CourseFolder::kCardFile},
                        reloadCourse);
        watcher->start();
    }
    glutMainLoop();

    unloadCourse();
    g_assists = nullptr;
    g_pacer = nullptr;
    g_round = nullptr;
    g_session = nullptr;
    const bool replayed = !session || session->finish(std::cout);
    if (!round) {
        return replayed ? ExitStatus::kSuccess : ExitStatus::kFailure;
    }
    return round->finish(std::cout, std::cerr) && replayed ? ExitStatus::kSuccess : ExitStatus::kFailure;
}
