#pragma once

// The C interface of the engine for the web page: the WebAssembly module
// exports these (exports.txt), and the native trace program links them, so
// both run the same calls. One course is in play at a time.
extern "C" {
int mg_load(const char* name, const char* scene, int sceneLength, const char* input, int inputLength,
            const char* card, int cardLength);
const char* mg_error();
const char* mg_course_hash();
int mg_par();
int mg_face_count();
const float* mg_face_data();
void mg_rotate(int degrees);
void mg_power_up();
void mg_power_down();
void mg_drag_power(int x);
void mg_drag_angle(int y);
void mg_hold(int angle, double power);
int mg_strike();
int mg_frame();
void mg_restart();
void mg_view_behind();
void mg_view_above();
int mg_key(int key);
const double* mg_state();
int mg_preview_count();
const float* mg_preview_data();
void mg_round_clear();
void mg_round_begin_course();
void mg_round_report(double minutes);
const char* mg_round_json();
int mg_playback_open(const char* text, const char* name);
int mg_playback_courses();
const char* mg_playback_name(int course);
const char* mg_playback_hash(int course);
int mg_playback_strokes(int course);
const double* mg_playback_stroke(int course, int stroke);
int mg_playback_check(int course, int stroke);
}
