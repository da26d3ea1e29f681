#pragma once

#include "assets/RgbImage.h"

// The game's two textures, painted from formulas so that they can be made again
// byte for byte. Row 0 is texture coordinate t = 0.

// The sizes the bundled textures are made in, in pixels a side.
constexpr int kBallTextureSize = 128;
constexpr int kClubTextureSize = 64;

// A white golf ball with rows of shaded dimples, laid out for the longitude (s)
// and latitude (t) coordinates that a sphere quadric gives: rows near the poles
// hold fewer dimples, so that they keep their round shape on the sphere.
RgbImage paintBallTexture(int size);

// A club shaft for a cylinder quadric, whose t runs from the thick end (the
// grip, t = 0) to the thin end at the head (t = 1): a dark ribbed rubber grip,
// a ferrule, then brushed chrome steel with a highlight running along it.
RgbImage paintClubTexture(int size);
