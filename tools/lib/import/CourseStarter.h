#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Completes a course folder that has its scene.txt with what else the game
// reads: a starter input.txt (the ball at rest at the reset position), a short
// userguide.txt and relative links to the bundled course's bitmaps and sounds.
// Only files that are missing are made; a file that is there, even a link that
// leads nowhere, is kept as it is.
class CourseStarter {
public:
    static constexpr const char* kUserGuideFile = "userguide.txt";
    static constexpr const char* kAssets[] = {"ball.bmp", "club.bmp", "falling.wav", "Complete.wav"};

    // assets names the folder the links lead to: a bundled course.
    CourseStarter(std::filesystem::path course, std::filesystem::path assets);

    // Makes what is missing; title heads the user guide. Returns one line for
    // each file saying what was done. Throws CourseProblem naming a file that
    // cannot be made.
    std::vector<std::string> complete(const std::string& title) const;

    // The text of the starter input.txt and of the user guide.
    static std::string startSettings();
    static std::string userGuide(const std::string& title);

private:
    std::string writeIfMissing(const char* name, const std::string& text) const;
    std::string linkIfMissing(const char* name) const;

    std::filesystem::path m_course;
    std::filesystem::path m_assets;
};
