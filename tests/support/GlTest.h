#pragma once

#include <array>

#include <gtest/gtest.h>

#include "support/Rgb.h"

// Opens the one 400x400 double-buffered RGB window with depth that the program
// itself uses, and makes its context current for every test.
class GlWindowEnvironment : public testing::Environment {
public:
    void SetUp() override;
};

constexpr int kGlWindowSize = 400;

using Matrix = std::array<float, 16>;

// Clears colour and depth to black, loads identity into both matrices and
// selects the model-view matrix, so each test starts from a known state.
void resetGlState();

// The pixel at window coordinates (x, y), origin bottom-left, read from the back buffer.
Rgb readPixel(int x, int y);

// The depth buffer's value at window coordinates (x, y), from 0 (near) to 1 (far).
float readDepth(int x, int y);

// Number of pixels in the whole window whose colour is not black.
int countLitPixels();

Matrix currentModelView();
std::array<float, 4> currentColor();

// Sets a projection looking down -z at the origin from distance, as the program's
// 45-degree perspective does, so tests can draw world geometry and find it on screen.
void lookAt(float eyeX, float eyeY, float eyeZ, float centerX, float centerY, float centerZ);
