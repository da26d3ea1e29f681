/*
 * Ties the game's frames, keys and reports to the optional parts of a session: recorder, replay,
 * player's screen and list of bests, each a null pointer when not wanted. prepare() comes first,
 * then startCourse() for each course, which sets the course and camera that later calls use. A
 * stroke begins in struck(), is counted in beforeStep() and ends in checkStroke(), which passes
 * the result to recorder, replay and player. attemptReported() then closes the attempt, and
 * keepScorecard() and finish() close the round and the replay.
 */
#include "app/session/PlaySession.h"

#include <algorithm>
#include <iostream>

#include <GL/freeglut.h>

#include "app/assist/Assists.h"
#include "app/player/KeyTable.h"
#include "app/player/PlayerMode.h"
#include "app/recording/Replay.h"
#include "app/round/Round.h"
#include "app/recording/RoundRecorder.h"
#include "camera/Camera.h"
#include "platform/ElapsedTime.h"
#include "play/Course.h"
#include "play/CourseCard.h"
#include "play/TurnOrder.h"
#include "record/BestRounds.h"
#include "record/CourseHash.h"
#include "record/DataFolder.h"

namespace fs = std::filesystem;

namespace {
constexpr unsigned char kEscape = 27;
constexpr unsigned char kHelpKey = 'h';
constexpr unsigned char kPauseKey = 'p';
constexpr unsigned char kFasterKey = '+';
constexpr unsigned char kSlowerKey = '-';
// The player's own keys, which do nothing while a recording plays.
constexpr const char* kPlayerKeys = " r2468g";
constexpr unsigned char kYesKey = 'y';
constexpr const char* kPaused = "Paused: p to play on";
constexpr const char* kFellOff = "Fell off: back to the tee";
constexpr const char* kGivenUp = "Given up: par + 3";
constexpr const char* kEndRound = "End the round? y: yes, n: no";
constexpr const char* kEndGame = "End the game? y: yes, n: no";
constexpr double kMillisecondsPerSecond = 1000.0;

double secondsNow()
{
    return static_cast<double>(elapsedMilliseconds()) / kMillisecondsPerSecond;
}
constexpr const char* kRoundKeySeparator = "+";
// A player's best is kept under the course's or round's key, this, and the name.
constexpr const char* kPlayerKeySeparator = "@";
} // namespace

PlaySession::PlaySession(const Settings& settings, const Replay::Controls& controls, const int& strokes,
                         Assists* assists)
    : m_settings(settings), m_controls(controls), m_assists(assists)
{
    if (!settings.recordFile.empty()) {
        m_recorder = std::make_unique<RoundRecorder>(settings.recordFile,
                                                     settings.uniqueRecordFile ? RoundRecorder::Naming::kUnique
                                                                               : RoundRecorder::Naming::kAsGiven,
                                                     settings.recordOnceStruck);
        m_recorder->setPlayers(settings.players);
    }
    if (settings.player) {
        // Created before the list of bests is opened, as its file lies in this folder.
        DataFolder::create();
        m_player = std::make_unique<PlayerMode>(controls.club, strokes);
        m_player->setReplaying(!settings.replayFile.empty());
        // A played-back round is not the player's, and a watched course changes with every save.
        if (settings.replayFile.empty() && !settings.watch) {
            m_best = std::make_unique<BestRounds>(DataFolder::path() / BestRounds::kFileName);
        }
    }
}

PlaySession::~PlaySession() = default;

bool PlaySession::prepare(const std::vector<fs::path>& folders, std::string& error)
{
    if (!m_settings.replayFile.empty()) {
        // The replay is opened before players() is asked below, because its names replace those of
        // the settings.
        std::optional<Replay> replay = Replay::open(m_settings.replayFile, m_controls, error);
        if (!replay || !replay->checkCourses(folders, m_settings.force, error)) {
            return false;
        }
        m_replay = std::make_unique<Replay>(std::move(*replay));
    }
    // Turns make a round, of the working directory's course when no round is named.
    m_settings.round = m_settings.round || !players().empty();
    // A count of 0 means no round: the round key stays empty, no best round is looked up, and
    // Escape asks about the game instead of the round.
    m_courseCount = m_settings.round ? folders.size() : 0;
    for (std::size_t i = 0; i < m_courseCount; ++i) {
        // The hashes are joined in playing order, so the same courses in another order have a best
        // of their own. The key is appended to, so this must run once per session.
        m_roundKey += (i == 0 ? "" : kRoundKeySeparator) + CourseHash::ofFolder(folders[i]);
    }
    return true;
}

std::vector<std::string> PlaySession::players() const
{
    return m_replay ? m_replay->players() : m_settings.players;
}

int PlaySession::turnPlayer() const
{
    // Without turns the only player is number 0.
    return m_turns != nullptr ? static_cast<int>(m_turns->player()) : 0;
}

std::string PlaySession::turnName(std::size_t later) const
{
    if (m_turns == nullptr || m_turns->players().size() <= 1) {
        return "";
    }
    // There is no wrapping round: with two players, the second one's turnName(1) asks for index 2
    // and gets an empty name, as nobody follows on this course.
    const std::size_t player = m_turns->player() + later;
    return player < m_turns->players().size() ? m_turns->players()[player] : std::string();
}

std::string PlaySession::bestKey(const std::string& key, const std::string& player) const
{
    // Ann's best under key K is kept as K@Ann; without a name the key stays K.
    return player.empty() ? key : key + kPlayerKeySeparator + player;
}

void PlaySession::showBests(PlayerMode::CourseInfo& info) const
{
    if (m_best) {
        // info.player must be filled in before, since it picks whose bests are read.
        info.best = m_best->course(bestKey(m_hash, info.player));
        info.bestRound = m_roundKey.empty() ? std::nullopt : m_best->round(bestKey(m_roundKey, info.player));
    }
}

void PlaySession::startTurn()
{
    if (m_player) {
        // Starts from a copy of the course's info, so name, number and par carry over and only the
        // fields of the turn change.
        PlayerMode::CourseInfo info = m_player->courseInfo();
        info.player = turnName();
        info.nextPlayer = turnName(1);
        showBests(info);
        m_player->startTurn(info);
        // A course given up says so with the turn that follows: "g" was the last action.
        const std::string turn = PlayerMode::toPlay(info.player);
        m_player->messages().show(m_givenUp ? std::string(kGivenUp) + ". " + turn : turn, secondsNow());
    }
}

void PlaySession::startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseCard& card,
                              const Course& course, Camera& camera)
{
    // Only the addresses are kept, so course and camera must live as long as the session may use
    // them.
    m_course = &course;
    m_camera = &camera;
    ++m_courseNumber;
    // Name and hash come from the working directory, which must already be the course's folder.
    const std::string name = fs::current_path().filename().string();
    const std::optional<int> par = card.getPar();
    m_hash = CourseHash::ofFolder(fs::current_path());
    if (m_recorder) {
        m_recorder->startCourse(name, m_hash, par);
    }
    if (m_replay) {
        m_replay->startCourse();
    }
    if (m_player) {
        PlayerMode::CourseInfo info;
        info.name = name;
        info.number = m_courseNumber;
        info.count = m_courseCount;
        info.par = par;
        info.player = turnName();
        info.nextPlayer = turnName(1);
        showBests(info);
        m_player->startCourse(faces, ballRadius, card.getRules(), info, course);
        // The overlay calls back into this object, so the session must outlive the camera's use of
        // it. It is set only with a player, which is why drawOverlay() uses m_player untested.
        camera.setOverlay([this] { drawOverlay(); });
        if (!info.player.empty()) {
            m_player->messages().show(PlayerMode::toPlay(info.player), secondsNow());
        }
    }
}

// The player's game has a read-out of its own: of the assists only the aim line shows.
void PlaySession::drawOverlay()
{
    if (m_assists != nullptr) {
        m_assists->drawAimLine();
    }
    const std::string status = m_replay ? "Replay " + std::to_string(m_replay->getSpeed()) + "x" : std::string();
    const bool swinging = m_assists != nullptr && m_assists->isSwinging();
    m_player->drawOverlay(m_settings.aimLine || swinging || m_watcher.isLive(), status, secondsNow());
}

void PlaySession::showCourse() const
{
    if (m_player) {
        m_camera->viewBehindBall();
    }
}

bool PlaySession::mayStrike() const
{
    // The ball can have stopped while the watcher is still live, until checkStroke() runs.
    // Striking in between would restart the watcher and lose the first stroke's result.
    return !m_watcher.isLive() && m_course->isBallStopped() && !m_course->isComplete();
}

bool PlaySession::mayReport() const
{
    // Waiting for the watcher puts the last stroke into the recording before the attempt it
    // belongs to.
    return !m_watcher.isLive() && !(m_player && m_player->isShowingScorecard());
}

void PlaySession::struck(int angle, double power, const Triple& from)
{
    // Kept until checkStroke(), where the replay needs the starting point along with the result.
    m_from = from;
    if (m_player) {
        m_player->struck(power);
        m_player->messages().acted();
    }
    m_watcher.start();
    if (m_recorder) {
        Recording::Stroke stroke;
        // Attempt and player are noted at the strike; the ending, frames and final position are
        // still unknown, so the stroke waits in m_pending and reaches the recorder only once it
        // has ended.
        stroke.attempt = m_recorder->currentAttempt();
        stroke.player = turnPlayer();
        stroke.aim = angle;
        stroke.power = power;
        stroke.from = from;
        m_pending = stroke;
    }
}

void PlaySession::checkStroke()
{
    // The watcher gives a result once per stroke, so what follows runs once, however many frames
    // the ball then lies still.
    const std::optional<StrokeResult> result = m_watcher.check(*m_course);
    if (!result) {
        return;
    }
    if (m_recorder) {
        Recording::Stroke stroke = m_pending;
        stroke.ending = result->ending;
        stroke.frames = result->frames;
        stroke.to = result->position;
        m_recorder->addStroke(stroke);
    }
    if (m_replay) {
        m_replay->strokeEnded(m_from, *result, std::cerr);
    }
    if (m_player) {
        tellStrokeEnd(*result);
    }
}

void PlaySession::tellStrokeEnd(const StrokeResult& result)
{
    // A ball that simply came to rest gets no message.
    if (result.ending == StrokeEnding::Fell) {
        m_player->messages().show(kFellOff, secondsNow());
    } else if (result.ending == StrokeEnding::Holed) {
        m_player->messages().show(m_player->holedMessage(), secondsNow());
    }
}

bool PlaySession::mayGiveUp() const
{
    // Only in a round, and only when the ball could be struck, so no stroke is cut off by giving
    // up.
    return m_settings.round && mayStrike() && !(m_player && m_player->isShowingScorecard());
}

void PlaySession::attemptReported(int strokes, double minutes, int score, bool holed, bool givenUp)
{
    // Both outlive the attempt: the strokes go to the scorecard screen, and the flag tells the
    // next startTurn() to mention the pick-up.
    m_reportedStrokes = strokes;
    m_givenUp = givenUp;
    if (m_recorder) {
        // Must run before the turn passes on: the attempt, and the best below, are credited to
        // whoever's turn it is now.
        m_recorder->addAttempt({strokes, minutes, score, holed, givenUp, turnPlayer()});
    }
    if (m_best && holed) {
        m_best->offerCourse(bestKey(m_hash, turnName()), strokes);
    }
    if (m_player && givenUp) {
        m_player->messages().show(kGivenUp, secondsNow());
    }
}

void PlaySession::beforeStep()
{
    // A stroke's swing draws frames of its own, which must not act again.
    const bool settled = m_course->isBallStopped() || m_course->isComplete();
    if (m_replay && !m_acting && !m_paused && !m_watcher.isLive() && settled) {
        m_acting = true;
        m_replay->act();
        m_acting = false;
        // The replay may have run out with this action. The flag keeps the summary from being
        // printed again on later frames or in finish().
        if (m_replay->isOver() && !m_summarized) {
            m_summarized = true;
            m_replay->summarize(std::cout);
        }
    }
    // Comes after the replay's action, so a stroke it has just struck has this frame's step
    // counted as its first.
    m_watcher.countStep();
}

int PlaySession::framesPerTick() const
{
    if (m_paused) {
        // No frames are run while paused; otherwise a replay at speed 4 runs four a tick.
        return 0;
    }
    return m_replay ? m_replay->getSpeed() : 1;
}

bool PlaySession::runKey(unsigned char key)
{
    // An open question takes the key before anything else, so pressing p then answers it instead
    // of pausing. True tells the caller that the key was dealt with here.
    if (m_asking) {
        answer(key);
        return true;
    }
    const bool watching = m_player || m_replay;
    if (watching && key == kEscape) {
        if (asksBeforeEnding()) {
            // The game is not stopped by asking; the next key goes to answer().
            m_asking = true;
            m_player->ask(m_courseCount > 0 ? kEndRound : kEndGame);
        } else {
            glutLeaveMainLoop();
        }
        return true;
    }
    if (watching && key == kPauseKey) {
        m_paused = !m_paused;
        if (m_player) {
            m_paused ? m_player->messages().showLasting(kPaused) : m_player->messages().takeDown(kPaused);
        }
        return true;
    }
    if (m_player && key == kHelpKey) {
        m_player->toggleKeyTable();
        return true;
    }
    // The = key is accepted too, as many keyboards have plus on it with shift.
    if (m_replay && (key == kFasterKey || key == '=')) {
        m_replay->faster();
        return true;
    }
    if (m_replay && key == kSlowerKey) {
        m_replay->slower();
        return true;
    }
    // During a replay the player's keys are swallowed: space gives true and does nothing. Without
    // a replay the answer is false.
    return m_replay && key != 0 && std::string(kPlayerKeys).find(static_cast<char>(key)) != std::string::npos;
}

// The player's own game asks; a replay, and a round whose scorecard shows, end at once.
bool PlaySession::asksBeforeEnding() const
{
    return m_player && !m_replay && !m_player->isShowingScorecard();
}

void PlaySession::answer(unsigned char key)
{
    // The question is closed whatever the key, so anything but a small y means no.
    m_asking = false;
    m_player->ask("");
    if (key == kYesKey) {
        glutLeaveMainLoop();
    }
}

void PlaySession::acted()
{
    if (m_player) {
        m_player->messages().acted();
    }
}

void PlaySession::mousePressed()
{
    acted();
}

std::vector<std::string> PlaySession::playersKeys() const
{
    return KeyTable::lines(m_replay != nullptr);
}

bool PlaySession::runSpecialKey(int key)
{
    // GLUT reports function keys apart from characters, so F1 cannot be handled in runKey().
    if (m_player && key == GLUT_KEY_F1) {
        m_player->toggleKeyTable();
        return true;
    }
    return false;
}

bool PlaySession::keepScorecard(const Scorecard& scorecard)
{
    if (!m_player) {
        return false;
    }
    m_player->showScorecard(scorecard, m_reportedStrokes);
    m_player->messages().showLasting(roundOverMessage(scorecard));
    const std::vector<std::string>& players = scorecard.getPlayers();
    // Runs once for a card without names, whose courses are in list 0 and whose best is kept under
    // the plain round key.
    for (std::size_t player = 0; player < std::max<std::size_t>(1, players.size()); ++player) {
        const auto& entries = scorecard.getEntries(player);
        // One course given up keeps the round out of the bests, as its strokes are a set score.
        // Courses not reached have no entry to fail this test, so the card must be that of a
        // finished round.
        const bool allHoled =
            std::all_of(entries.begin(), entries.end(), [](const Scorecard::Entry& entry) { return entry.holed; });
        if (m_best && allHoled) {
            m_best->offerRound(bestKey(m_roundKey, players.empty() ? std::string() : players[player]),
                               scorecard.totalStrokes(player));
        }
    }
    return true;
}

std::string PlaySession::roundOverMessage(const Scorecard& scorecard)
{
    if (scorecard.hasTurns()) {
        return "Round over. " + scorecard.describeLeaders();
    }
    std::string message = "Round over: " + std::to_string(scorecard.totalStrokes()) + " strokes";
    // With 7 strokes against a par of 6 the message ends in "7 strokes (+1)"; without a difference
    // the brackets are left out.
    if (const std::optional<int> difference = scorecard.toPar()) {
        message += " (" + Scorecard::describeToPar(*difference) + ")";
    }
    return message;
}

bool PlaySession::finish(std::ostream& out)
{
    if (!m_replay) {
        return true;
    }
    // A replay left before its end has not been summed up yet.
    if (!m_summarized) {
        m_replay->summarize(out);
    }
    return m_replay->allMatched();
}
