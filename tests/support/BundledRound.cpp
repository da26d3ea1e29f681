/*
 * Reads course names from list files and joins two such lists into one sequence. A list that
 * cannot be opened or yields no name throws, so the joined sequence is never returned with one
 * half absent.
 */
#include "support/BundledRound.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<std::string> BundledRound::courses(const std::filesystem::path& coursesFolder, const char* listName)
{
    const std::filesystem::path list = coursesFolder / listName;
    std::ifstream in(list);
    if (!in) {
        throw std::runtime_error(list.string() + ": cannot be read");
    }
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string name;
        // Extraction skips leading blanks and stops at the next one: "  mesa x" gives "mesa", "  #
        // x" is dropped, and a blank line fails to extract.
        if (words >> name && name[0] != '#') {
            names.push_back(name);
        }
    }
    if (names.empty()) {
        throw std::runtime_error(list.string() + ": names no course");
    }
    return names;
}

std::vector<std::string> BundledRound::allCourses(const std::filesystem::path& coursesFolder)
{
    std::vector<std::string> names = courses(coursesFolder);
    const std::vector<std::string> back = courses(coursesFolder, kBackNineFileName);
    names.insert(names.end(), back.begin(), back.end());
    return names;
}
