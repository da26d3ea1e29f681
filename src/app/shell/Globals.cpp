/*
 * The club lives here for the whole run, while the pointers start null and refer to objects made
 * elsewhere.
 */
#include "app/shell/Globals.h"

#include "club/Club.h"

Course* g_course = nullptr;
Camera* g_camera = nullptr;
Club g_club;
bool g_firstFrame = true;
int g_attempts = 0;
int g_strokes = 0;
double g_startTime = 0.0;
int g_mouseButton = 0;
int g_mouseState = 0;
Assists* g_assists = nullptr;
FramePacer* g_pacer = nullptr;
Round* g_round = nullptr;
PlaySession* g_session = nullptr;
