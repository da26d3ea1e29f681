#include "app/shell/Program.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <GL/freeglut.h>

#include "app/assist/Assists.h"
#include "app/menu/Menu.h"
#include "app/menu/MenuChoice.h"
#include "app/menu/MenuEntries.h"
#include "app/player/KeyTable.h"
#include "app/shell/Callbacks.h"
#include "app/shell/CommandLine.h"
#include "app/shell/CourseWatcher.h"
#include "app/shell/FramePacer.h"
#include "app/shell/Globals.h"
#include "app/shell/MenuWindow.h"
#include "app/shell/Report.h"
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
}

// The game's own callbacks, in place of a menu's when one came first.
void installCallbacks()
{
    glutDisplayFunc(g_pacer != nullptr ? pacedDisplay : display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutMouseFunc(mouse);
    glutMotionFunc(motion);
    glutSpecialFunc(g_session != nullptr ? specialKey : nullptr);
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

namespace {
// What the command line adds to the game, made once the courses to play are known.
struct Game {
    std::optional<Assists> assists;
    std::optional<FramePacer> pacer;
    std::optional<PlaySession> session;
    std::optional<Round> round;
    std::optional<CourseWatcher> watcher;
};

void makePacer(Game& game, const GameOptions& options)
{
    if (options.framesPerSecond > 0 && !game.pacer) {
        g_pacer = &game.pacer.emplace(options.framesPerSecond);
    }
}

// What prepareGame made, undone, so that the menu can try another choice.
void forgetGame(Game& game)
{
    g_round = nullptr;
    game.round.reset();
    g_session = nullptr;
    game.session.reset();
    g_assists = nullptr;
    game.assists.reset();
}

// Before the course is shown: the assists, the session with its recording
// checked, and a round's folders, the first of them the working directory.
// On a problem nothing is kept, and error is one line naming it.
bool prepareGame(Game& game, const GameOptions& options, std::string& error)
{
    // Made first, for the session to draw them under the player's game.
    if (options.anyAssist()) {
        const Assists::Choice choice{options.readOut, options.aimLine, options.cameraKeys};
        g_assists = &game.assists.emplace(choice, g_club, g_strokes);
    }
    makePacer(game, options);
    if (options.watchesStrokes()) {
        game.session.emplace(sessionSettings(options), Replay::Controls{g_club, strike, newAttempt, giveUpHole},
                             g_strokes, g_assists);
        if (!game.session->prepare(courseFolders(options), error)) {
            forgetGame(game);
            return false;
        }
        g_session = &*game.session;
    }
    // A replay's players are the recording's.
    const std::vector<std::string> players = game.session ? game.session->players() : options.players;
    if (!options.roundFolders.empty() || !players.empty()) {
        std::optional<Round> round = Round::prepare(courseFolders(options), options.scorecardFile, error, players);
        if (!round) {
            forgetGame(game);
            return false;
        }
        g_round = &game.round.emplace(std::move(*round));
        g_round->enterCourse();
        if (g_session != nullptr) {
            g_session->followTurns(g_round->turns());
        }
    }
    return true;
}

// In the open window: the game's callbacks, the course and its start.
void beginGame(Game& game, const GameOptions& options)
{
    setNextCourse(playNextCourse);
    installCallbacks();
    // The player's club never hides the ball or the cup.
    g_club.setSeeThrough(options.player);
    loadCourse();
    init();
    if (g_pacer != nullptr) {
        g_pacer->start();
    }
    if (options.watch) {
        game.watcher.emplace(std::vector<std::filesystem::path>{CourseFolder::kSceneFile, CourseFolder::kSettingsFile,
                                                                CourseFolder::kCardFile},
                             reloadCourse);
        game.watcher->start();
    }
}

// After the event loop: the course let go, then the replay's summary and the round's scorecard.
int finishGame(Game& game)
{
    unloadCourse();
    g_assists = nullptr;
    g_pacer = nullptr;
    g_round = nullptr;
    g_session = nullptr;
    const bool replayed = !game.session || game.session->finish(std::cout);
    if (!game.round) {
        return replayed ? ExitStatus::kSuccess : ExitStatus::kFailure;
    }
    return game.round->finish(std::cout, std::cerr) && replayed ? ExitStatus::kSuccess : ExitStatus::kFailure;
}

// The game on what the menu chose, started in the menu's window; or, when it
// cannot start, why not, with the courses named from the menu's folder.
std::optional<std::string> startChoice(Game& game, const GameOptions& options, const MenuChoice& choice)
{
    GameOptions chosen = options;
    std::string error;
    std::error_code entered;
    chosen.roundFolders = choice.round ? choice.folders : std::vector<std::filesystem::path>{};
    chosen.takePlayers(choice.players, choice.folders.front());
    if (!choice.round && Round::prepare(choice.folders, {}, error)) {
        // A course is checked as a round's are, so that one which does not
        // read leaves the menu up rather than ending the game.
        std::filesystem::current_path(choice.folders.front(), entered);
        if (entered) {
            error = choice.folders.front().string() + ": " + entered.message();
        }
    }
    if (error.empty() && prepareGame(game, chosen, error)) {
        beginGame(game, chosen);
        reshape(glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT));
        return std::nullopt;
    }
    const std::string prefix = (options.menuFolder / "").string();
    for (std::size_t at = error.find(prefix); at != std::string::npos; at = error.find(prefix, at)) {
        error.erase(at, prefix.size());
    }
    std::cerr << error << std::endl;
    return error;
}

// The menu's keys in the terminal, as its window shows them, and the lists that did not read.
void openMenu(Menu& menu, Game& game, const GameOptions& options, const MenuEntries& entries)
{
    printMenuGuide(KeyTable::menuLines());
    for (const std::string& note : entries.notes()) {
        std::cerr << note << std::endl;
    }
    MenuWindow::open(menu, [&game, &options](const MenuChoice& choice) { return startChoice(game, options, choice); });
    if (g_pacer != nullptr) {
        g_pacer->start();
    }
}
} // namespace

int runProgram(int argc, char** argv)
{
    CommandLine commandLine(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
    if (const std::optional<int> status = commandLine.getExitStatus()) {
        return *status;
    }
    const GameOptions& options = commandLine.getOptions();
    Game game;
    std::optional<Menu> menu;
    if (options.menuFolder.empty()) {
        std::string error;
        if (!prepareGame(game, options, error)) {
            std::cerr << error << std::endl;
            return ExitStatus::kFailure;
        }
        openWindow(commandLine.getGlutArgc(), commandLine.getGlutArgv(), options.player);
        beginGame(game, options);
    } else {
        makePacer(game, options);
        openWindow(commandLine.getGlutArgc(), commandLine.getGlutArgv(), options.player);
        MenuEntries entries = MenuEntries::read(options.menuFolder);
        openMenu(menu.emplace(entries, options.players), game, options, entries);
    }
    glutMainLoop();
    return finishGame(game);
}
