#pragma once

class Assists;
class Camera;
class Club;
class Course;
class FramePacer;
class PlaySession;
class Round;

// The process-wide objects that every GLUT callback shares.
extern Course* g_course;
extern Camera* g_camera;
extern Club g_club;
extern bool g_firstFrame;
extern int g_attempts;
extern int g_strokes;
extern double g_startTime;
extern int g_mouseButton;
extern int g_mouseState;

// What the command line added to the game; null without those options.
extern Assists* g_assists;
// With --fps: the paced frame loop's pacer; null without.
extern FramePacer* g_pacer;
extern Round* g_round;
// With --player, --record or --replay: the strokes watched, recorded or played back; null without.
extern PlaySession* g_session;
