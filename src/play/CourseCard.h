#pragma once

#include <istream>
#include <optional>
#include <string>

#include "play/CourseRules.h"

// What a course folder's "course.txt" says about its course, one line each:
// "par N" with N a whole number from 1 to 1000, "cup X Y Z" (the hole centre) and
// "tee X Y Z" (where a reset puts the ball), the points in world units above
// the fall height. Empty lines and lines beginning with "#" are skipped; what
// the file leaves out, or a folder without it, keeps the course's defaults:
// no par and the fixed cup and tee of CourseRules.
class CourseCard {
public:
    // The pars a card may give: a round's scorecard adds them up, and a
    // thousand strokes is far past any hole.
    static constexpr int kLowestPar = 1;
    static constexpr int kHighestPar = 1000;

    // On a problem returns nothing and sets error to one line naming fileName,
    // the line and what is wrong there.
    static std::optional<CourseCard> parse(std::istream& in, const std::string& fileName, std::string& error);

    std::optional<int> getPar() const { return m_par; }
    const CourseRules& getRules() const { return m_rules; }

private:
    bool readLine(std::istream& words, const std::string& keyword, std::string& problem);

    std::optional<int> m_par;
    std::optional<Triple> m_cup;
    std::optional<Triple> m_tee;
    CourseRules m_rules;
};
