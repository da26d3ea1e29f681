#include "support/PuttingGreen.h"

#include <cmath>
#include <sstream>
#include <vector>

#include "play/CourseRules.h"

namespace {

constexpr float kTile = 1.0f;
constexpr const char* kGreenColour = "0 0.6 0";
constexpr const char* kCupFloorColour = "0.8 0.7 0.4";

// The tile whose centre is the hole.
int tileUnder(float position, float start)
{
    return static_cast<int>(std::floor((position - start) / kTile));
}

struct Quad {
    int corners[4]; // (x0, z0), (x0, z1), (x1, z1), (x1, z0)
    const char* colour;
};

// Two triangles whose fronts face up, as (a, b, c) with normal (b - a) x (c - b).
void writeFaces(std::ostream& out, const Quad& quad)
{
    const int* c = quad.corners;
    out << c[0] << ' ' << c[2] << ' ' << c[3] << ' ' << quad.colour << '\n';
    out << c[0] << ' ' << c[1] << ' ' << c[2] << ' ' << quad.colour << '\n';
}

} // namespace

std::string PuttingGreen::scene()
{
    const int columns = static_cast<int>(std::lround((kMaxX - kMinX) / kTile));
    const int rows = static_cast<int>(std::lround((kMaxZ - kMinZ) / kTile));
    const auto gridIndex = [rows](int column, int row) { return column * (rows + 1) + row; };

    std::ostringstream out;
    out << (columns + 1) * (rows + 1) + 4 << '\n';
    for (int column = 0; column <= columns; ++column) {
        for (int row = 0; row <= rows; ++row) {
            out << kMinX + column * kTile << ' ' << kGreenHeight << ' ' << kMinZ + row * kTile << '\n';
        }
    }
    const int cupColumn = tileUnder(CourseRules::kDefaultHoleCenter.getX(), kMinX);
    const int cupRow = tileUnder(CourseRules::kDefaultHoleCenter.getZ(), kMinZ);
    const float cupX = kMinX + cupColumn * kTile;
    const float cupZ = kMinZ + cupRow * kTile;
    out << cupX << ' ' << kCupFloorHeight << ' ' << cupZ << '\n';
    out << cupX << ' ' << kCupFloorHeight << ' ' << cupZ + kTile << '\n';
    out << cupX + kTile << ' ' << kCupFloorHeight << ' ' << cupZ + kTile << '\n';
    out << cupX + kTile << ' ' << kCupFloorHeight << ' ' << cupZ << '\n';

    std::vector<Quad> quads;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (column != cupColumn || row != cupRow) {
                quads.push_back({{gridIndex(column, row), gridIndex(column, row + 1), gridIndex(column + 1, row + 1),
                                  gridIndex(column + 1, row)},
                                 kGreenColour});
            }
        }
    }
    const int floor = (columns + 1) * (rows + 1);
    quads.push_back({{floor, floor + 1, floor + 2, floor + 3}, kCupFloorColour});

    out << quads.size() * 2 << '\n';
    for (const Quad& quad : quads) {
        writeFaces(out, quad);
    }
    return out.str();
}
