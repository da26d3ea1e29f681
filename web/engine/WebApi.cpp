// The C interface the page calls (through the WebAssembly module's exports)
// and the native trace program links: one course in play at a time, one
// recording of the round the page plays, one recording opened for playback.
#include <optional>
#include <vector>
#include <string>

#include "WebApi.h"
#include "WebGame.h"
#include "play/AttemptScore.h"
#include "record/RecordingReader.h"
#include "record/RecordingWriter.h"

namespace {
WebGame g_game;
Recording g_round;
Recording g_playback;
std::string g_text;
std::vector<float> g_preview;
// The state the page reads after every frame, as doubles; the order is WebApi.js's.
double g_state[32];
constexpr int kFaceFloats = 15;

std::optional<std::string> bytes(const char* data, int length)
{
    if (length < 0) {
        return std::nullopt;
    }
    return std::string(data, static_cast<std::size_t>(length));
}

int put(double* at, const Triple& t)
{
    at[0] = t.getX();
    at[1] = t.getY();
    at[2] = t.getZ();
    return 3;
}

const Recording::Course* playbackCourse(int course)
{
    return course >= 0 && static_cast<std::size_t>(course) < g_playback.courses.size() ? &g_playback.courses[course]
                                                                                     : nullptr;
}
} // namespace

extern "C" {

// A length of -1 stands for a file the course folder does not have.
int mg_load(const char* name, const char* scene, int sceneLength, const char* input, int inputLength,
            const char* card, int cardLength)
{
    g_text.clear();
    return g_game.load(name, std::string(scene, static_cast<std::size_t>(sceneLength)), bytes(input, inputLength),
                       bytes(card, cardLength), g_text)
               ? 1
               : 0;
}

const char* mg_error() { return g_text.c_str(); }
const char* mg_course_hash() { return g_game.getHash().c_str(); }
int mg_par() { return g_game.getPar().value_or(0); }
int mg_face_count() { return static_cast<int>(g_game.getFaceData().size() / kFaceFloats); }
const float* mg_face_data() { return g_game.getFaceData().data(); }

void mg_rotate(int degrees) { g_game.isResting() ? g_game.getClub().rotate(degrees) : void(); }
void mg_power_up() { g_game.isResting() ? g_game.getClub().increasePower() : void(); }
void mg_power_down() { g_game.isResting() ? g_game.getClub().decreasePower() : void(); }
// The club's own drags, by pixels as the game's mouse gives them: the page
// hands it one position that goes on from drag to drag.
void mg_drag_power(int x) { g_game.isResting() ? g_game.getClub().dragPower(static_cast<float>(x)) : void(); }
void mg_drag_angle(int y) { g_game.isResting() ? g_game.getClub().dragAngle(static_cast<float>(y)) : void(); }
void mg_hold(int angle, double power) { g_game.isResting() ? g_game.getClub().hold(angle, power) : void(); }
int mg_strike() { return g_game.strike() ? 1 : 0; }
int mg_frame() { return static_cast<int>(g_game.frame()); }
void mg_restart() { g_game.restart(); }
void mg_view_behind() { g_game.viewBehindBall(); }
void mg_view_above() { g_game.viewFromAbove(); }
int mg_key(int key) { return g_game.runKey(static_cast<unsigned char>(key)) ? 1 : 0; }

// ball centre 0-2, velocity 3-5, radius 6, club head 7-9, angle 10, power 11,
// strokes 12, resting 13, holed 14, camera eye 15-17, centre 18-20, up 21-23,
// cup 24-26, last stroke's frames 27, ending 28.
const double* mg_state()
{
    double* at = g_state;
    at += put(at, g_game.getBallCenter());
    at += put(at, g_game.getBallVelocity());
    *at++ = g_game.getBallRadius();
    at += put(at, g_game.getClub().getHeadPosition());
    *at++ = g_game.getClub().getAngle();
    *at++ = g_game.getClub().getPower();
    *at++ = g_game.getStrokes();
    *at++ = g_game.isResting() ? 1 : 0;
    *at++ = g_game.isHoled() ? 1 : 0;
    at += put(at, g_game.getCamera().getEye());
    at += put(at, g_game.getCamera().getCenter());
    at += put(at, g_game.getCamera().getUp());
    at += put(at, g_game.getRules().getHoleCenter());
    *at++ = g_game.getLastResult().frames;
    *at++ = static_cast<double>(g_game.getLastResult().ending);
    return g_state;
}

// The short aim preview's centres, x y z after one another, and how many there are.
int mg_preview_count()
{
    g_preview.clear();
    for (const Triple& center : g_game.getPreview()) {
        g_preview.insert(g_preview.end(), {center.getX(), center.getY(), center.getZ()});
    }
    return static_cast<int>(g_preview.size() / 3);
}
const float* mg_preview_data() { return g_preview.data(); }

// The round: a course begins when the page loads it; its strokes are the
// game's so far; an attempt ends at a report.
void mg_round_clear() { g_round = Recording(); }
void mg_round_begin_course()
{
    Recording::Course course;
    course.name = g_game.getName();
    course.hash = g_game.getHash();
    course.par = g_game.getPar();
    g_round.courses.push_back(course);
}
void mg_round_report(double minutes)
{
    if (g_round.courses.empty()) {
        return;
    }
    Recording::Course& course = g_round.courses.back();
    course.strokes = g_game.getRecordedStrokes();
    Recording::Attempt attempt;
    attempt.strokes = g_game.getStrokes();
    attempt.minutes = minutes;
    attempt.score = AttemptScore::of(attempt.strokes, minutes, static_cast<int>(course.attempts.size() + 1));
    attempt.holed = g_game.isHoled();
    course.attempts.push_back(attempt);
}
const char* mg_round_json()
{
    if (!g_round.courses.empty()) {
        g_round.courses.back().strokes = g_game.getRecordedStrokes();
    }
    g_text = RecordingWriter::toJson(g_round);
    return g_text.c_str();
}

// Playback of a recording: its courses and strokes, each checked as it ends.
int mg_playback_open(const char* text, const char* name)
{
    g_text.clear();
    std::optional<Recording> recording = RecordingReader::parse(text, name, g_text);
    if (!recording) {
        return 0;
    }
    g_playback = *recording;
    return 1;
}
int mg_playback_courses() { return static_cast<int>(g_playback.courses.size()); }
const char* mg_playback_name(int course) { return playbackCourse(course) ? playbackCourse(course)->name.c_str() : ""; }
const char* mg_playback_hash(int course) { return playbackCourse(course) ? playbackCourse(course)->hash.c_str() : ""; }
int mg_playback_strokes(int course)
{
    return playbackCourse(course) ? static_cast<int>(playbackCourse(course)->strokes.size()) : 0;
}
// 0-2 from, 3 aim, 4 power, 5 attempt, 6 ending, 7 frames, 8-10 to.
const double* mg_playback_stroke(int course, int stroke)
{
    const Recording::Course* recorded = playbackCourse(course);
    if (recorded == nullptr || stroke < 0 || static_cast<std::size_t>(stroke) >= recorded->strokes.size()) {
        return nullptr;
    }
    const Recording::Stroke& s = recorded->strokes[static_cast<std::size_t>(stroke)];
    double* at = g_state;
    at += put(at, s.from);
    *at++ = s.aim;
    *at++ = s.power;
    *at++ = s.attempt;
    *at++ = static_cast<double>(s.ending);
    *at++ = s.frames;
    put(at, s.to);
    return g_state;
}
// Whether the last stroke started where the recorded one did and ended as it did.
int mg_playback_check(int course, int stroke)
{
    const Recording::Course* recorded = playbackCourse(course);
    if (recorded == nullptr || stroke < 0 || static_cast<std::size_t>(stroke) >= recorded->strokes.size() ||
        g_game.getRecordedStrokes().empty()) {
        return 0;
    }
    const Recording::Stroke& s = recorded->strokes[static_cast<std::size_t>(stroke)];
    return s.from == g_game.getRecordedStrokes().back().from && s.endsAs(g_game.getLastResult()) ? 1 : 0;
}
}
