#pragma once

#include <filesystem>
#include <string>

#include "record/Recording.h"
#include "solve/CourseSolver.h"

class CourseInput;

// A solver's sequence as a recording of one attempt on a course, which the
// game plays back in the window stroke for stroke.
class SolutionRecording {
public:
    // The course is known by its folder's name and hash; par is its card's.
    static Recording of(const Solution& solution, const std::filesystem::path& folder, std::optional<int> par);
    // Writes the recording of the solution on course to file, whole or not at
    // all; a problem throws CourseProblem naming the file.
    static void save(const Solution& solution, const CourseInput& course, const std::string& file);
};
