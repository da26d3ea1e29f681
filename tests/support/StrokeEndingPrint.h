#pragma once

#include <ostream>

#include "play/StrokeResult.h"
#include "record/StrokeEndingName.h"

// A stroke's ending shows in a failed expectation by its recording name.
inline void PrintTo(StrokeEnding ending, std::ostream* out)
{
    *out << StrokeEndingName::of(ending);
}
