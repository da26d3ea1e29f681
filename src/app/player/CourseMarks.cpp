/*
 * Draws two marks with immediate-mode OpenGL, each under its own SavedGlState made before the
 * first state change, so the caller's settings come back on return. The flag leaves the depth test
 * as it finds it, while the distance cue turns it off and so covers whatever was drawn before it.
 */
#include "app/player/CourseMarks.h"

#include <GL/gl.h>

#include "app/overlay/SavedGlState.h"

namespace {
// World units: a pole a course's walls stand well below, and a pennant at its top.
constexpr float kPoleHeight = 1.5f;
constexpr float kFlagLength = 0.6f;
constexpr float kFlagDrop = 0.35f;
constexpr float kPoleWidth = 2.0f;
// Lighter than the course, darker than the window's white text.
constexpr float kPoleGrey = 0.75f;
constexpr float kFlagRed = 1.0f;
constexpr float kFlagGreen = 0.3f;
constexpr float kFlagBlue = 0.7f;

constexpr float kCueHalfWidth = 0.25f;
constexpr float kCueWidth = 4.0f;
constexpr float kCueRed = 0.3f;
constexpr float kCueGreen = 0.6f;
constexpr float kCueBlue = 1.0f;

void vertex(const Triple& point)
{
    glVertex3f(point.getX(), point.getY(), point.getZ());
}
} // namespace

void CourseMarks::drawFlag(const Triple& holeCenter)
{
    const SavedGlState saved;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // The pennant is seen from both sides as the camera moves, so its back faces must be drawn
    // too.
    glDisable(GL_CULL_FACE);
    const Triple top = holeCenter + Triple(0.0f, kPoleHeight, 0.0f);
    glLineWidth(kPoleWidth);
    glColor3f(kPoleGrey, kPoleGrey, kPoleGrey);
    glBegin(GL_LINES);
    vertex(holeCenter);
    vertex(top);
    glEnd();
    glColor3f(kFlagRed, kFlagGreen, kFlagBlue);
    glBegin(GL_TRIANGLES);
    // Two triangles at right angles share the pole edge, one reaching along x and one along z, so
    // from the side at least one is never edge-on.
    vertex(top);
    vertex(top + Triple(kFlagLength, -kFlagDrop / 2, 0.0f));
    vertex(top + Triple(0.0f, -kFlagDrop, 0.0f));
    vertex(top);
    vertex(top + Triple(0.0f, -kFlagDrop / 2, kFlagLength));
    vertex(top + Triple(0.0f, -kFlagDrop, 0.0f));
    glEnd();
}

void CourseMarks::drawDistanceCue(const Triple& ground, const Triple& direction, double distance)
{
    // Dropping y measures the distance on the level; direction needs a horizontal part, or nothing
    // is left to normalize.
    const Triple along = Triple(direction.getX(), 0.0f, direction.getZ()).normalize();
    // A quarter turn in the ground plane: along (1, 0, 0) gives across (0, 0, 1).
    const Triple across(-along.getZ(), 0.0f, along.getX());
    const Triple mark = ground + along * static_cast<float>(distance);
    const SavedGlState saved;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glLineWidth(kCueWidth);
    glColor3f(kCueRed, kCueGreen, kCueBlue);
    glBegin(GL_LINES);
    vertex(mark - across * kCueHalfWidth);
    vertex(mark + across * kCueHalfWidth);
    glEnd();
}
