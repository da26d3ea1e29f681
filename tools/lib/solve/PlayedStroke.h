#pragma once

#include <vector>

#include "geometry/Triple.h"
#include "play/Stroke.h"
#include "play/StrokeResult.h"

// One stroke of a sequence as it was played: where it started, how it ended
// and, when asked for, the ball's centre at the start and after every frame.
struct PlayedStroke {
    Stroke stroke;
    Triple from;
    StrokeResult result;
    std::vector<Triple> path;
};
