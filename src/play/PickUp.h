#pragma once

#include <algorithm>
#include <optional>

// A hole given up scores as mini-golf scores a picked-up ball: par + 3, and
// never fewer than one more than the strokes already played; on a course
// without a par, the strokes played + 3.
struct PickUp {
    static constexpr int kOverPar = 3;

    static int score(std::optional<int> par, int strokesPlayed)
    {
        if (!par) {
            return strokesPlayed + kOverPar;
        }
        return std::max(*par + kOverPar, strokesPlayed + 1);
    }
};
