#include <gtest/gtest.h>

#include "draw/Drawing.h"
#include "support/GlTest.h"

// Drawing tests share one GLUT window per test program; it is opened only when
// tests actually run, so listing the tests needs no display.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    installDrawing();
    testing::AddGlobalTestEnvironment(new GlWindowEnvironment);
    return RUN_ALL_TESTS();
}
