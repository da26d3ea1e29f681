#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/Picture.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"
#include "support/VirtualDisplay.h"
#include "support/WindowPoint.h"

// The real program, run in a temporary copy of a course folder on an X server
// of its own, driven by key and mouse events as a player drives it; window
// points count from the top left, as the X server does. Every wait
// has a deadline and fails the test with what the program printed so far; the
// program is killed when the object goes, whatever happened.
class GameProcess {
public:
    static constexpr auto kDeadline = std::chrono::seconds(60);
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 3;
    // Every step of the opening flight moves the camera; a window still for this
    // many frames in a row has ended it.
    static constexpr int kStillFrames = 10;

    // Copies the course folder; the program (binary) starts only with start().
    GameProcess(std::filesystem::path binary, const std::filesystem::path& courseFolder);
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Changes the copy before the start: writes a file, removes one, or puts
    // something that cannot be read like a file in its place.
    void writeFile(const std::string& name, const std::string& content) const;
    void removeFile(const std::string& name) const;
    // Replaces a file whole while the program runs, as an editor saves it: the
    // new text is written beside it and renamed over it.
    void replaceFile(const std::string& name, const std::string& content) const;
    void replaceWithUnreadable(const std::string& name, Unreadable kind) const;

    // Runs the program in the copy with these command-line arguments.
    void start(const std::vector<std::string>& arguments = {});
    // The same without any X display to reach, so that a program that tried to
    // open its window would fail in GLUT.
    void startWithoutDisplay(const std::vector<std::string>& arguments);

    // The copy of the course folder, and the temporary folder that holds it
    // (and whatever else a test puts beside it).
    const std::filesystem::path& courseCopy() const { return m_folder; }
    const std::filesystem::path& scratch() const { return m_dir.path(); }
    // The value of DISPLAY that reaches the program's X server.
    const std::string& displayName() const { return m_display.name(); }

    // Waits for the program to end and returns its exit status.
    int waitForExit();
    bool running();
    // Sends the program a signal (SIGKILL, say).
    void signal(int number) const;

    std::string output() const;
    std::string errors() const;
    // Waits until standard output holds text at or after offset from; returns
    // all of it.
    std::string waitForOutput(const std::string& text, std::size_t from = 0);
    // The same for standard error.
    std::string waitForErrors(const std::string& text);

    // Waits for the window "Test Harness" and places it wholly on the screen.
    void waitForWindow();

    // Key names as xdotool knows them: "r", "R", "space", "2".
    void pressKeys(const std::vector<std::string>& keys) const;
    // Presses button at the path's first point, moves through the others, releases.
    void drag(int button, const std::vector<WindowPoint>& path) const;

    // The window as shown after a few more frames, so that everything handled
    // before the call is in it.
    Picture settledPicture();
    // Photographs the window every frame until the test holds; returns that picture.
    Picture waitForPicture(const std::function<bool(const Picture&)>& test, const std::string& what);
    // Photographs the window every frame until it has shown one picture for
    // frames frames in a row and the test holds for it; returns that picture.
    // The opening flight moves the camera every frame: a still window shows
    // that it is over and that the next event meets the settled game.
    Picture waitForStillPicture(int frames, const std::function<bool(const Picture&)>& test, const std::string& what);

    // Closes the window as a window manager's close button does.
    void closeWindow() const;
    // The same, then waits for the program to end; returns how many frames the
    // window showed after the request.
    int closeWindowCountingFrames();

    // Waits until count more frames have been shown; fails when the program ends.
    void awaitFrames(int count);

private:
    std::string waitForText(std::string (GameProcess::*stream)() const, const std::string& text, std::size_t from);
    std::string describe() const;
    void launch(const std::vector<std::string>& arguments, const std::string& display);

    std::filesystem::path m_binary;
    TempDir m_dir;
    std::filesystem::path m_folder;
    VirtualDisplay m_display;
    std::unique_ptr<ChildProcess> m_game;
    unsigned long m_window = 0;
};
