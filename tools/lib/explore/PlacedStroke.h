#pragma once

#include "geometry/Triple.h"
#include "play/Stroke.h"

// A stroke and the resting ball it is played from.
struct PlacedStroke {
    Triple from;
    Stroke stroke;
};
