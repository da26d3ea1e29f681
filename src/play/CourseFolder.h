#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "course/Scene.h"
#include "play/CourseCard.h"
#include "play/StartSettings.h"

// A course folder: the names of the files the game and the course command find
// in it, and the reading of its course, the same for every reader: the faces
// with the game's loader (Scene), the start settings and the course card. A
// problem is one line naming the file (and the line) and what is wrong; what
// a missing file means is the caller's to decide.
class CourseFolder {
public:
    static constexpr const char* kSceneFile = "scene.txt";
    static constexpr const char* kSettingsFile = "input.txt";
    static constexpr const char* kCardFile = "course.txt";
    static constexpr const char* kUserGuideFile = "userguide.txt";
    static constexpr const char* kBallBitmap = "ball.bmp";
    static constexpr const char* kClubBitmap = "club.bmp";
    static constexpr const char* kFallingSound = "falling.wav";
    static constexpr const char* kCompleteSound = "Complete.wav";
    // The bitmaps and sounds a course plays with.
    static constexpr const char* kAssets[] = {kBallBitmap, kClubBitmap, kFallingSound, kCompleteSound};

    // The folder; none is the working directory, whose files are named bare ("scene.txt").
    explicit CourseFolder(std::filesystem::path folder = {});

    std::filesystem::path fileOf(const char* name) const;
    // Whether anything can be opened under name: not when it is missing or may not be read.
    bool opens(const char* name) const;
    // Whether anything stands under name (a file that may not be read does).
    bool holds(const char* name) const;

    // The faces of "scene.txt" as the game reads them: on a problem ends the
    // process as the game's start-up does ("File could not be opened" when
    // nothing opens, one line naming the problem otherwise, status 1).
    std::unique_ptr<Scene> loadScene() const;
    // The same, but on a problem returns nothing with problem set to its line.
    std::unique_ptr<Scene> readScene(std::string& problem) const;
    std::optional<StartSettings> readStart(std::string& problem) const;
    // The card of "course.txt"; a folder without one has the default card (no par, the fixed cup and tee).
    std::optional<CourseCard> readCard(std::string& problem) const;

private:
    std::filesystem::path m_folder;
};
