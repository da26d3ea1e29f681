#pragma once

#include <filesystem>

#include "record/Recording.h"
#include "solve/CourseSolver.h"

// A solver's sequence as a recording of one attempt on the course in folder,
// which the game plays back in the window stroke for stroke.
class SolutionRecording {
public:
    static Recording of(const Solution& solution, const std::filesystem::path& folder);
};
