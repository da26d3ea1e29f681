#pragma once

#include <filesystem>
#include <string>
#include <vector>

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

    // Started with the arguments, the opening flight over and a first report
    // made, so that the course, the club and the camera are as a new attempt leaves them.
    void startNewAttempt(const std::vector<std::string>& arguments = {})
    {
        start(arguments);
        waitForWindow();
        pressKeys({"r"});
        waitForOutput("Attempt: 1 ");
    }

    // Started with the arguments; returns the view at the end of the opening
    // flight: a picture with the ball in it, still for kStillFrames frames.
    Picture startAfterFlight(const std::vector<std::string>& arguments)
    {
        start(arguments);
        waitForWindow();
        return waitForStillPicture(
            kStillFrames, [](const Picture& p) { return ballPixels(p) > 0; }, "the view after the flight");
    }

    // From the start: aim 255 degrees by a right drag, power 1.6 by a left drag
    // and eight presses of "2", the stroke that holes out.
    void aimIntoTheCup()
    {
        drag(kRightButton, {{200, 100}, {200, 101}, {200, 116}});
        drag(kLeftButton, {{300, 300}, {280, 300}});
        pressKeys({"2", "2", "2", "2", "2", "2", "2", "2"});
    }

    // That stroke, and the ball gone into the hole. Returns the first picture without the ball.
    Picture strikeIntoTheCup()
    {
        aimIntoTheCup();
        pressKeys({"space"});
        return waitUntilHoled();
    }

    // Waits until the ball has been gone for more frames in a row than the
    // club's swing lasts (from power 1.6 about 26 frames, in which the club may
    // hide the ball). Returns the last of those pictures.
    Picture waitUntilHoled()
    {
        int without = 0;
        return waitForPicture(
            [&without](const Picture& p) {
                without = p.count(p.whole(), isBall) == 0 ? without + 1 : 0;
                return without >= kHoledFrames;
            },
            "the ball gone into the hole");
    }

    static int ballPixels(const Picture& picture) { return picture.count(picture.whole(), isBall); }

    static bool isBall(const Rgb& pixel) { return resembles(pixel, kBallColour); }
    static bool isShaft(const Rgb& pixel) { return resembles(pixel, kShaftColour); }
    static bool isGreen(const Rgb& pixel) { return resembles(pixel, kGreenColour); }
    static bool isCupFloor(const Rgb& pixel) { return resembles(pixel, kCupFloorColour); }

private:
    static constexpr int kBitmapSize = 4;
    static constexpr int kHoledFrames = 40;
};
