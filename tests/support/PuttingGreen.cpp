/*
 * Builds the text of a course whose level green is a grid of square tiles with one tile lowered as
 * a cup. All corners of the grid are added first, so that a corner's index follows from its column
 * and row; the four corners of the cup's floor come after them. The faces then refer to these
 * indices: two triangles for each tile but the cup's, and two for the floor.
 */
#include "support/PuttingGreen.h"

#include <cmath>

#include "play/CourseRules.h"
#include "support/TestCourse.h"

namespace {

constexpr float kTile = 1.0f;
constexpr const char* kCupFloorText = "0.8 0.7 0.4";

// The tile whose centre is the hole.
int tileUnder(float position, float start)
{
    // With the hole at x = 7 and the green starting at -0.5, 7.5 is floored to column 7, which
    // spans 6.5 to 7.5.
    return static_cast<int>(std::floor((position - start) / kTile));
}

// Two triangles whose fronts face up, on the corners (x0, z0), (x0, z1), (x1, z1), (x1, z0).
void addTile(TestCourse& course, const int (&corners)[4], const char* colour)
{
    course.triangle(corners[0], corners[2], corners[3], colour).triangle(corners[0], corners[1], corners[2], colour);
}

} // namespace

std::string PuttingGreen::scene()
{
    // Rounding keeps a quotient just under a whole number from losing a tile; the result is 9
    // columns and 25 rows.
    const int columns = static_cast<int>(std::lround((kMaxX - kMinX) / kTile));
    const int rows = static_cast<int>(std::lround((kMaxZ - kMinZ) / kTile));
    // Must match the nesting of the vertex loops below: each column holds rows + 1 corners, so
    // with 25 rows column 2, row 3 is 2 * 26 + 3 = 55.
    const auto gridIndex = [rows](int column, int row) { return column * (rows + 1) + row; };

    TestCourse course;
    for (int column = 0; column <= columns; ++column) {
        for (int row = 0; row <= rows; ++row) {
            course.vertex(Triple(kMinX + column * kTile, kGreenHeight, kMinZ + row * kTile));
        }
    }
    const int cupColumn = tileUnder(CourseRules::kDefaultHoleCenter.getX(), kMinX);
    const int cupRow = tileUnder(CourseRules::kDefaultHoleCenter.getZ(), kMinZ);
    const float cupX = kMinX + cupColumn * kTile;
    const float cupZ = kMinZ + cupRow * kTile;
    // Only the first index is kept; floor + 1 to floor + 3 rely on these four calls following one
    // another.
    const int floor = course.vertex(Triple(cupX, kCupFloorHeight, cupZ));
    course.vertex(Triple(cupX, kCupFloorHeight, cupZ + kTile));
    course.vertex(Triple(cupX + kTile, kCupFloorHeight, cupZ + kTile));
    course.vertex(Triple(cupX + kTile, kCupFloorHeight, cupZ));

    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (column != cupColumn || row != cupRow) {
                addTile(course,
                        {gridIndex(column, row), gridIndex(column, row + 1), gridIndex(column + 1, row + 1),
                         gridIndex(column + 1, row)},
                        TestCourse::kGreenText);
            }
        }
    }
    addTile(course, {floor, floor + 1, floor + 2, floor + 3}, kCupFloorText);
    return course.text();
}
