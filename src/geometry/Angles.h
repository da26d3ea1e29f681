#pragma once

// π twice over: the game's geometry has always used 3.14159, and its roundings
// are part of how a course plays, so the game keeps that value; the tools that
// draw and synthesise want the true one. A full turn is named for its unit:
// degrees, the game's radians, or true radians.
namespace Angles {

// π as the game's geometry uses it (club aim, face frames).
constexpr double kGamePi = 3.14159;
// π to double precision, for the tools' pictures and sounds.
constexpr double kPi = 3.14159265358979323846;

// A full turn in whole degrees, the unit of the club's aim.
constexpr int kFullTurnDegrees = 360;
// Half a turn in degrees, for converting between degrees and radians.
constexpr double kHalfTurnDegrees = 180.0;
// A full turn in radians with the game's π: 6.28318.
constexpr double kGameFullTurn = 2.0 * kGamePi;
// A full turn in radians to double precision.
constexpr double kFullTurn = 2.0 * kPi;

} // namespace Angles
