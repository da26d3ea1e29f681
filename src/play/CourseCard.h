#pragma once

#include <istream>
#include <optional>
#include <string>

// What a course folder's "course.txt" says about its course: for now only its
// par, on a line "par N" with N a whole number from 1 up. Empty lines and
// lines beginning with "#" are skipped; a folder without the file has no par.
class CourseCard {
public:
    static constexpr const char* kFileName = "course.txt";

    // On a problem returns nothing and sets error to one line naming fileName,
    // the line and what is wrong there.
    static std::optional<CourseCard> parse(std::istream& in, const std::string& fileName, std::string& error);

    std::optional<int> getPar() const { return m_par; }

private:
    std::optional<int> m_par;
};
