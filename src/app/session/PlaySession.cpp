#include "app/session/PlaySession.h"

#include <algorithm>
#include <iostream>

#include <GL/freeglut.h>

#include "app/assist/Assists.h"
#include "app/player/PlayerMode.h"
#include "app/recording/Replay.h"
#include "app/round/Round.h"
#include "app/recording/RoundRecorder.h"
#include "camera/Camera.h"
#include "play/Course.h"
#include "play/CourseCard.h"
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
constexpr const char* kPlayerKeys = " r2468";
constexpr const char* kPaused = "PAUSED (p)";
constexpr const char* kRoundKeySeparator = "+";
} // namespace

PlaySession::PlaySession(const Settings& settings, const Replay::Controls& controls, const int& strokes,
                         Assists* assists)
    : m_settings(settings), m_controls(controls), m_assists(assists)
{
    if (!settings.recordFile.empty()) {
        m_recorder = std::make_unique<RoundRecorder>(
            settings.recordFile, settings.uniqueRecordFile ? RoundRecorder::Naming::kUnique : RoundRecorder::Naming::kAsGiven);
    }
    if (settings.player) {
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
    m_courseCount = m_settings.round ? folders.size() : 0;
    for (std::size_t i = 0; i < m_courseCount; ++i) {
        m_roundKey += (i == 0 ? "" : kRoundKeySeparator) + CourseHash::ofFolder(folders[i]);
    }
    if (m_settings.replayFile.empty()) {
        return true;
    }
    std::optional<Replay> replay = Replay::open(m_settings.replayFile, m_controls, error);
    if (!replay || !replay->checkCourses(folders, m_settings.force, error)) {
        return false;
    }
    m_replay = std::make_unique<Replay>(std::move(*replay));
    return true;
}

void PlaySession::startCourse(std::vector<Polygon*>* faces, double ballRadius, const CourseCard& card,
                              const Course& course, Camera& camera)
{
    m_course = &course;
    m_camera = &camera;
    ++m_courseNumber;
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
        PlayerMode::CourseInfo info{name, m_courseNumber, m_courseCount, par, std::nullopt, std::nullopt};
        if (m_best) {
            info.best = m_best->course(m_hash);
            info.bestRound = m_roundKey.empty() ? std::nullopt : m_best->round(m_roundKey);
        }
        m_player->startCourse(faces, ballRadius, card.getRules(), info, course);
        camera.setOverlay([this] { drawOverlay(); });
    }
}

void PlaySession::drawOverlay()
{
    if (m_assists != nullptr) {
        m_assists->drawOverlay();
    }
    std::string status;
    if (m_paused) {
        status = kPaused;
    } else if (m_replay) {
        status = "Replay " + std::to_string(m_replay->getSpeed()) + "x";
    }
    const bool swinging = m_assists != nullptr && m_assists->isSwinging();
    m_player->drawOverlay(m_settings.aimLine || swinging || m_watcher.isLive(), status);
}

void PlaySession::showCourse() const
{
    if (m_player) {
        m_camera->viewBehindBall();
    }
}

bool PlaySession::mayStrike() const
{
    return !m_watcher.isLive() && m_course->isBallStopped() && !m_course->isComplete();
}

bool PlaySession::mayReport() const
{
    return !m_watcher.isLive() && !(m_player && m_player->isShowingScorecard());
}

void PlaySession::struck(int angle, double power, const Triple& from)
{
    m_from = from;
    m_watcher.start();
    if (m_recorder) {
        Recording::Stroke stroke;
        stroke.attempt = m_recorder->currentAttempt();
        stroke.aim = angle;
        stroke.power = power;
        stroke.from = from;
        m_pending = stroke;
    }
}

void PlaySession::checkStroke()
{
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
}

void PlaySession::attemptReported(int strokes, double minutes, int score, bool holed)
{
    if (m_recorder) {
        m_recorder->addAttempt({strokes, minutes, score, holed});
    }
    if (m_best && holed) {
        m_best->offerCourse(m_hash, strokes);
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
        if (m_replay->isOver() && !m_summarized) {
            m_summarized = true;
            m_replay->summarize(std::cout);
        }
    }
    m_watcher.countStep();
}

int PlaySession::framesPerTick() const
{
    if (m_paused) {
        return 0;
    }
    return m_replay ? m_replay->getSpeed() : 1;
}

bool PlaySession::runKey(unsigned char key)
{
    const bool watching = m_player || m_replay;
    if (watching && key == kEscape) {
        glutLeaveMainLoop();
        return true;
    }
    if (watching && key == kPauseKey) {
        m_paused = !m_paused;
        return true;
    }
    if (m_player && key == kHelpKey) {
        m_player->toggleKeyTable();
        return true;
    }
    if (m_replay && (key == kFasterKey || key == '=')) {
        m_replay->faster();
        return true;
    }
    if (m_replay && key == kSlowerKey) {
        m_replay->slower();
        return true;
    }
    return m_replay && key != 0 && std::string(kPlayerKeys).find(static_cast<char>(key)) != std::string::npos;
}

bool PlaySession::runSpecialKey(int key)
{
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
    m_player->showScorecard(scorecard);
    const auto& entries = scorecard.getEntries();
    const bool allHoled =
        std::all_of(entries.begin(), entries.end(), [](const Scorecard::Entry& entry) { return entry.holed; });
    if (m_best && allHoled) {
        m_best->offerRound(m_roundKey, scorecard.totalStrokes());
    }
    return true;
}

bool PlaySession::finish(std::ostream& out)
{
    if (!m_replay) {
        return true;
    }
    if (!m_summarized) {
        m_replay->summarize(out);
    }
    return m_replay->allMatched();
}
