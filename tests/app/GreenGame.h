#pragma once

#include <filesystem>

#include "support/BitmapFile.h"
#include "support/GameProcess.h"
#include "support/PuttingGreen.h"

// The program on the putting green: the fixture folder (start settings and
// user guide) with the generated course, a red ball and a blue club shaft.
class GreenGame : public GameProcess {
public:
    static constexpr Rgb kBallColour{255, 0, 0};
    static constexpr Rgb kShaftColour{0, 0, 255};
    // The course's green and cup floor, 0 0.6 0 and 0.8 0.7 0.4, as bytes.
    static constexpr Rgb kGreenColour{0, 153, 0};
    static constexpr Rgb kCupFloorColour{204, 178, 102};

    GreenGame() : GameProcess(MINIGOLF_BINARY, folder())
    {
        writeFile("scene.txt", PuttingGreen::scene());
        writeFile("ball.bmp", solidBitmap(kBitmapSize, kBitmapSize, kBallColour));
        writeFile("club.bmp", solidBitmap(kBitmapSize, kBitmapSize, kShaftColour));
    }

    static std::filesystem::path folder()
    {
        return std::filesystem::path(MINIGOLF_TESTS_DIR) / "app/fixtures/putting_green";
    }

    // The program started, the opening flight over and a first report made, so
    // that the course, the club and the camera are as a new attempt leaves them.
    void startNewAttempt()
    {
        start();
        waitForWindow();
        pressKeys({"r"});
        waitForOutput("Attempt: 1 ");
    }

    static int ballPixels(const Picture& picture) { return picture.count(picture.whole(), isBall); }

    static bool isBall(const Rgb& pixel) { return resembles(pixel, kBallColour); }
    static bool isShaft(const Rgb& pixel) { return resembles(pixel, kShaftColour); }
    static bool isGreen(const Rgb& pixel) { return resembles(pixel, kGreenColour); }
    static bool isCupFloor(const Rgb& pixel) { return resembles(pixel, kCupFloorColour); }

private:
    static constexpr int kBitmapSize = 4;
};
