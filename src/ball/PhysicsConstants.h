#pragma once

// The fixed values of the motion step, the same on every course. Lengths are
// world units (those of scene.txt); time is counted in the step's own time
// units, kTimeSlice of them per drawn frame. Their types and roundings are part
// of how a course plays: each is used exactly as written here.
namespace PhysicsConstants {

// The time one step covers: one drawn frame (time units).
constexpr double kTimeSlice = 0.05;
// Downward acceleration (world units per time unit squared); on a slope the
// face's normal times this pulls the ball each frame.
constexpr double kGravity = 3.0;
// Speed taken off per frame while a face supports the ball (world units per time unit).
constexpr double kRollingFriction = 0.01;
// Below this speed a supported ball stops, and a bounce leaves no velocity
// (world units per time unit).
constexpr double kRestSpeed = 0.3;
// Below this speed a bounce halves the reflected velocity; from it up the
// damping applies (world units per time unit).
constexpr double kSlowBounceLimit = 0.8;
// What a slow bounce divides the reflected velocity by (a pure number).
constexpr float kSlowBounceDivisor = 2.0f;
// The share of its speed a fast bounce keeps (a pure number).
constexpr double kBounceDamping = 0.7;

// A contact time later than any a step can accept (time units).
constexpr float kNoContactYet = 10.0f;
// Bound for a normal speed, a height above a face (world units) and a contact
// time (time units) that count as zero.
constexpr double kNearlyZero = 0.001;
// The height a ball lifted onto a face is given (world units); deliberately not
// below kNearlyZero.
constexpr float kLiftedHeight = 0.001f;
// A contact slightly in the past is still taken, so a ball that sank a little
// is pushed out (time units).
constexpr double kEarliestContactTime = -0.01;
// How far the angles a point subtends at a triangle's corners may miss a full
// turn for the point to count as inside (radians).
constexpr double kAngleSumTolerance = 0.01;

} // namespace PhysicsConstants
