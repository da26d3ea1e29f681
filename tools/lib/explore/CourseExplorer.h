#pragma once

#include <optional>
#include <vector>

#include "explore/FaceCrossings.h"
#include "explore/PlacedStroke.h"
#include "geometry/Triple.h"
#include "play/StrokeResult.h"

class CourseInput;
class ProgressBar;

// What many strokes over a course show a course maker.
struct CourseFindings {
    // A face the ball's centre went through, the first stroke found to do it
    // (for a pass from the front, the weakest) and how many strokes did.
    struct Pass {
        FaceCrossing crossing;
        PlacedStroke stroke;
        int strokes = 0;
    };
    // A place where the ball rests and no stroke takes it more than a little away.
    struct StuckSpot {
        Triple where;
        // Nothing for the start.
        std::optional<PlacedStroke> reachedBy;
    };

    // A ball at rest with no face under its centre, standing on the plane of
    // a face whose bounding sphere reaches past the face's edge.
    struct RestInAir {
        Triple where;
        PlacedStroke stroke;
        // The face whose plane holds it, or -1 when none is found.
        int face = -1;
    };
    // How the ball given at the start comes to rest when let go.
    struct StartSettling {
        StrokeEnding ending = StrokeEnding::Moving;
        int frames = 0;
        Triple where;
        // The face it came to rest on, or -1.
        int face = -1;
    };

    // One a face, in face order.
    std::vector<Pass> passedFromBehind;
    std::vector<Pass> passedFromFront;
    std::vector<StuckSpot> stuckSpots;
    // One a face holding the ball, in the order the strokes were played.
    std::vector<RestInAir> restsInAir;
    StartSettling start;
    int strokes = 0;
    int places = 0;
};

// Plays fans of strokes over a course, on every core and by the game's rules:
// from the start, then from a spread of the places where those came to rest,
// and watches every motion step for a centre that goes through a face. Each
// place where balls came to rest is tried with strokes of the whole ladder to
// see whether the ball can leave it. A stroke that went through a face from
// the front has left the course as it was meant to be played: what it does
// afterwards (going through the far side of a wall from behind, resting out
// of bounds, leaving a closed pit) counts for nothing. The findings do not
// depend on the number of cores.
class CourseExplorer {
public:
    // The ball must move no further than this from a stuck spot.
    static constexpr double kStuckDistance = 0.1;
    // A ball let go at the start must come to rest within this many frames.
    static constexpr int kSettleFrames = 50;

    // progress, when given, shows each stage's work as it is done.
    explicit CourseExplorer(CourseInput& course, ProgressBar* progress = nullptr);
    CourseExplorer(const CourseExplorer&) = delete;
    CourseExplorer& operator=(const CourseExplorer&) = delete;

    CourseFindings explore();

private:
    CourseInput& m_course;
    FaceCrossings m_crossings;
    ProgressBar* m_progress;
};
