#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "play/CourseRules.h"

// Completes a course folder that has its scene.txt with what else the game
// reads: a starter course.txt (the course's cup and tee, to be moved to where
// the model has them), a starter input.txt (the ball at rest at the tee), a
// short userguide.txt and relative links to the bundled course's bitmaps and sounds.
// Only files that are missing are made; a file that is there, even a link that
// leads nowhere, is kept as it is.
class CourseStarter {
public:
    // assets names the folder the links lead to: a bundled course; rules are
    // the course's as far as they are known.
    CourseStarter(std::filesystem::path course, std::filesystem::path assets, const CourseRules& rules);

    // Makes what is missing; title heads the user guide. Returns one line for
    // each file saying what was done. Throws CourseProblem naming a file that
    // cannot be made.
    std::vector<std::string> complete(const std::string& title) const;

    // The text of the starter course.txt, input.txt and user guide.
    static std::string courseCard(const CourseRules& rules);
    static std::string startSettings(const CourseRules& rules);
    static std::string userGuide(const std::string& title);

private:
    std::string writeIfMissing(const char* name, const std::string& text) const;
    std::string linkIfMissing(const char* name) const;

    std::filesystem::path m_course;
    std::filesystem::path m_assets;
    CourseRules m_rules;
};
