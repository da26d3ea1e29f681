#pragma once

// π twice over: the game's geometry has always used 3.14159, and its roundings
// are part of how a course plays, so the game keeps that value; the tools that
// draw and synthesise want the true one.
namespace Angles {

// π as the game's geometry uses it (club aim, face frames).
constexpr double kGamePi = 3.14159;
// π to double precision, for the tools' pictures and sounds.
constexpr double kPi = 3.14159265358979323846;

}
