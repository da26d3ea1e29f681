#pragma once

class Camera;
class Club;
class Course;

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
