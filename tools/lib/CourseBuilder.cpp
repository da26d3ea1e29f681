/*
 * Turns the text of a layout into coloured triangles for a course file. read takes the lines in
 * order and readLine hands each to the reader for its kind. Walls, triangles and cups become faces
 * at once, while greens and patches wait in m_patches until the last line is read, because a cup
 * further down may still claim a tile of them. Every face passes through addFacing, which turns
 * its front the right way and sets m_collapsed when rounding would take its area. write then hands
 * over the faces gathered in m_sides and m_surfaces.
 */
#include "CourseBuilder.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "geometry/Angles.h"

namespace {

using Point = CourseBuilder::Point;

// Walls are cut into pieces no longer than this, so that no face is a long
// sliver and every bounding sphere stays local.
constexpr double kLongestWallPiece = 2.0;
// Rays 45 degrees apart meet both the middles of the square tile's edges and its corners. A count
// that missed the diagonals would leave the corners uncovered.
constexpr int kCupSides = 8;
// Where the rings of the cup tile lie, from the opening (0) to the tile's edge (1):
// close to the opening the triangles are small.
constexpr double kCupRings[] = {0.0, 0.2, 0.5, 1.0};
// Lengths closer than this count as equal: a green cell fitted to a cup tile
// or to a stripe, a length that is a whole number of cells.
constexpr double kFitTolerance = 1e-6;
// readGreen cuts at multiples of this width and stripeOf colours by it, so the cuts fall where the
// colour changes.
constexpr double kStripeWidth = 1.0;
// Bounds that keep a layout from asking for endless work: every number, and
// the cells of one green or patch.
constexpr double kLargestNumber = 10000.0;
// A double, like the counts it is compared with, so that the check comes before any conversion to
// int.
constexpr double kMostCells = 100000.0;
const char* const kTooSmall = "a face is too small to keep its area with six decimals";

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point operator*(Point a, double s) { return {a.x * s, a.y * s, a.z * s}; }

Point cross(Point a, Point b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(Point a, Point b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(Point a) { return std::sqrt(dot(a, a)); }

// The front of a course face is where (b - a) x (c - b) points.
Point normalOf(Point a, Point b, Point c) { return cross(b - a, c - b); }

Point lerp(Point a, Point b, double f) { return a + (b - a) * f; }

// u runs from corner 0 to corner 1 and v from that edge to the opposite one, so the corners must
// be given in order round the piece.
Point bilinear(const Point (&corners)[4], double u, double v)
{
    return lerp(lerp(corners[0], corners[1], u), lerp(corners[3], corners[2], u), v);
}

// Takes exactly N numbers and leaves the rest of the line in the stream. After a failure the array
// may be partly filled.
template <std::size_t N>
bool readNumbers(std::istream& words, double (&values)[N])
{
    for (double& value : values) {
        if (!(words >> value) || !std::isfinite(value)) {
            return false;
        }
    }
    return true;
}

bool readPoint(std::istream& words, Point& point)
{
    double values[3];
    if (!readNumbers(words, values)) {
        return false;
    }
    point = {values[0], values[1], values[2]};
    return true;
}

bool atEnd(std::istream& words)
{
    std::string extra;
    return !(words >> extra);
}

// How many cells of at most the given size cover the length; a length that is a
// whole number of cells up to rounding gets exactly that number.
double cellsAlong(double extent, double cell)
{
    // A quotient of 3.0000004 gives 3 cells and 3.2 gives 4. The lower bound of 1 covers a length
    // so small that the tolerance would bring it to 0.
    return std::max(1.0, std::ceil(extent / cell - kFitTolerance));
}

// Whether a word of a layout is a number out of bounds (or no number at all,
// like "nan" or "inf", that the stream would still read).
bool isOutOfBounds(const std::string& word)
{
    std::istringstream in(word);
    double value = 0.0;
    // Reaching the end of the word means that all of it was read as a number. A name that merely
    // begins with digits, such as 20000x, passes.
    return (in >> value) && in.eof() && !(std::fabs(value) <= kLargestNumber);
}

// Height is ignored on purpose: two points one above the other have no horizontal heading, and
// headingOf would divide by zero.
bool samePlace(Point a, Point b) { return a.x == b.x && a.z == b.z; }

// The horizontal direction from one wall point to the next, of unit length.
Point headingOf(Point from, Point to)
{
    const double run = std::hypot(to.x - from.x, to.z - from.z);
    return {(to.x - from.x) / run, 0.0, (to.z - from.z) / run};
}

// The left of someone walking along the heading: the side a wall faces.
Point leftOf(Point heading) { return {heading.z, 0.0, -heading.x}; }

// The colour of the stripe a surface point lies in; stripes run across z.
const std::string& stripeOf(const CourseBuilder::Paint& paint, Point point)
{
    // floor keeps the stripes even across zero: z = 0.5 lies in stripe 0 and takes the first
    // colour, z = -0.5 in stripe -1 and takes the second. The test is against 0 because -1 % 2 is
    // -1, not 1.
    const bool odd = static_cast<long long>(std::floor(point.z / kStripeWidth)) % 2 != 0;
    return odd ? paint.second : paint.first;
}

std::string lineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

}  // namespace

// Stops at the first error and returns it with its line number. Faces added before the error stay
// in the builder.
bool CourseBuilder::read(std::istream& in, std::string& error)
{
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Without a '#', find returns npos and substr keeps the whole line.
        if (!readLine(line.substr(0, line.find('#')), number, error)) {
            error = lineError(number, error);
            return false;
        }
        // addFacing has no way to return an error, so its flag is looked at after each line, while
        // the number of the line at fault is still known.
        if (m_collapsed) {
            error = lineError(number, kTooSmall);
            return false;
        }
    }
    // Only now are all cup tiles known, so a cup may stand below the green it cuts into.
    // splitPatch puts the line number into its errors itself.
    for (const Patch& patch : m_patches) {
        if (!splitPatch(patch, error)) {
            return false;
        }
        if (m_collapsed) {
            error = lineError(patch.line, kTooSmall);
            return false;
        }
    }
    // The patches are faces by now; keeping them would split them again on another read.
    m_patches.clear();
    return true;
}

// A line that is blank or holds only a comment is accepted and adds nothing.
bool CourseBuilder::readLine(const std::string& line, int number, std::string& error)
{
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind)) {
        return true;
    }
    // The bounds are checked on a second stream, so that words still stands just after the kind
    // for the reader chosen below.
    std::istringstream check(line);
    for (std::string word; check >> word;) {
        if (isOutOfBounds(word)) {
            error = "numbers must lie between -10000 and 10000";
            return false;
        }
    }
    bool ok = false;
    if (kind == "colour") {
        ok = readColour(words, error);
    } else if (kind == "green") {
        ok = readGreen(words, number, error);
    } else if (kind == "patch") {
        ok = readPatch(words, number, error);
    } else if (kind == "triangle") {
        ok = readTriangle(words, error);
    } else if (kind == "wall") {
        ok = readWall(words, error);
    } else if (kind == "cup") {
        ok = readCup(words, error);
    } else {
        error = "unknown piece \"" + kind + "\"";
        return false;
    }
    // The readers for pieces of fixed length stop after their last number, so extra words are
    // caught here.
    if (ok && !atEnd(words)) {
        error = "unexpected text after the " + kind;
        return false;
    }
    return ok;
}

bool CourseBuilder::readColour(std::istream& words, std::string& error)
{
    std::string name;
    std::vector<double> components;
    double component = 0.0;
    words >> name;
    while (words >> component) {
        components.push_back(component);
    }
    // The loop above ends at the end of the line or at a word that is no number. eof tells the two
    // apart, so a stray word such as green is refused.
    if (name.empty() || !words.eof() || (components.size() != 3 && components.size() != 6)) {
        error = "a colour needs a name and three components, or six for a pair";
        return false;
    }
    for (double value : components) {
        if (!(value >= 0.0 && value <= 1.0)) {
            error = "colour components go from 0 to 1";
            return false;
        }
    }
    // With three components both halves of the pair come from the same numbers. The two colours
    // are then equal, which readGreen takes to mean that there are no stripes.
    const std::size_t second = components.size() == 6 ? 3 : 0;
    m_paints[name] = {SceneWriter::formatColour(components[0], components[1], components[2]),
                      SceneWriter::formatColour(components[second], components[second + 1], components[second + 2])};
    return true;
}

// Colours are looked up as the line is read, so one must be defined above its first use. The paint
// is copied out: redefining a name affects only the lines after it.
bool CourseBuilder::readPaint(std::istream& words, Paint& paint, std::string& error) const
{
    std::string name;
    words >> name;
    const auto found = m_paints.find(name);
    if (found == m_paints.end()) {
        error = "no colour named \"" + name + "\"";
        return false;
    }
    paint = found->second;
    return true;
}

bool CourseBuilder::readGreen(std::istream& words, int line, std::string& error)
{
    Paint paint;
    double values[6];
    if (!readPaint(words, paint, error)) {
        return false;
    }
    if (!readNumbers(words, values)) {
        error = "a green needs x0 z0 x1 z1 y cell";
        return false;
    }
    // The two corners may be given in any order.
    const double x0 = std::min(values[0], values[2]);
    const double x1 = std::max(values[0], values[2]);
    const double z0 = std::min(values[1], values[3]);
    const double z1 = std::max(values[1], values[3]);
    const double y = values[4];
    const double cell = values[5];
    if (x0 == x1 || z0 == z1) {
        error = "a green needs an area";
        return false;
    }
    if (!(cell > 0.0)) {
        error = "the cell size must be positive";
        return false;
    }
    // A striped green is cut along its stripes first, so that no cell spans two.
    const bool striped = paint.first != paint.second;
    double from = z0;
    while (from < z1) {
        // A striped green from z = 0.5 to 2.2 is cut into 0.5 to 1, 1 to 2 and 2 to 2.2. The
        // tolerance makes a start at 0.9999999 count as 1, so that the first cut falls at 2 and no
        // sliver is left.
        const double nextStripe = (std::floor(from / kStripeWidth + kFitTolerance) + 1.0) * kStripeWidth;
        // Without stripes the whole depth is one patch and the loop runs once.
        const double to = striped ? std::min(z1, nextStripe) : z1;
        m_patches.push_back({paint, {{x0, y, from}, {x1, y, from}, {x1, y, to}, {x0, y, to}}, cell, line});
        from = to;
    }
    return true;
}

bool CourseBuilder::readPatch(std::istream& words, int line, std::string& error)
{
    Patch patch{};
    if (!readPaint(words, patch.paint, error)) {
        return false;
    }
    if (!(words >> patch.cell) || !(patch.cell > 0.0)) {
        error = "a patch needs a positive cell size";
        return false;
    }
    for (Point& corner : patch.corners) {
        if (!readPoint(words, corner)) {
            error = "a patch needs four corners x y z";
            return false;
        }
    }
    for (int i = 0; i < 4; ++i) {
        const Point& a = patch.corners[i];
        const Point& b = patch.corners[(i + 1) % 4];
        const Point& c = patch.corners[(i + 2) % 4];
        // A zero here means that the three corners stand upright or lie in a line. The upward
        // direction could then not decide which side is the front.
        if (normalOf(a, b, c).y == 0.0) {
            error = "a patch must not stand upright or fold; use a wall";
            return false;
        }
    }
    // Splitting happens after the last line is read, and its errors still have to name this one.
    patch.line = line;
    m_patches.push_back(patch);
    return true;
}

bool CourseBuilder::readTriangle(std::istream& words, std::string& error)
{
    Paint paint;
    Point corners[3];
    if (!readPaint(words, paint, error)) {
        return false;
    }
    for (Point& corner : corners) {
        if (!readPoint(words, corner)) {
            error = "a triangle needs three corners x y z";
            return false;
        }
    }
    if (normalOf(corners[0], corners[1], corners[2]).y == 0.0) {
        error = "a triangle must not stand upright or have no area; use a wall";
        return false;
    }
    // A triangle is not cut along the stripes; the one its centre lies in colours all of it.
    const Point centre = (corners[0] + corners[1] + corners[2]) * (1.0 / 3.0);
    addFacing(m_surfaces, stripeOf(paint, centre), corners[0], corners[1], corners[2], {0.0, 1.0, 0.0});
    return true;
}

bool CourseBuilder::readWall(std::istream& words, std::string& error)
{
    Paint paint;
    double size[2];
    if (!readPaint(words, paint, error)) {
        return false;
    }
    if (!readNumbers(words, size) || !(size[0] > 0.0) || !(size[1] >= 0.0)) {
        error = "a wall needs a positive height and a thickness of 0 or more";
        return false;
    }
    std::vector<Point> points;
    Point point{};
    while (readPoint(words, point)) {
        points.push_back(point);
    }
    if (!words.eof() || points.size() < 2) {
        error = "a wall needs two or more points x y z";
        return false;
    }
    // Each segment is checked before it is built, because addWallSegment needs a horizontal
    // heading.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (samePlace(points[i], points[i + 1])) {
            error = "two wall points in a row stand at the same place";
            return false;
        }
        addWallSegment(paint, points[i], points[i + 1], size[0], size[1]);
    }
    // A wall without thickness is a single sheet and has no inside to close off.
    if (size[1] > 0.0) {
        addWallEnds(paint, points, size[0], size[1]);
    }
    return true;
}

bool CourseBuilder::readCup(std::istream& words, std::string& error)
{
    Paint paint;
    Paint pitPaint;
    double values[6];
    if (!readPaint(words, paint, error) || !readPaint(words, pitPaint, error)) {
        return false;
    }
    if (!readNumbers(words, values)) {
        error = "a cup needs x z y tile radius floor";
        return false;
    }
    const double x = values[0];
    const double z = values[1];
    const double y = values[2];
    const double half = values[3] / 2.0;
    const double radius = values[4];
    const double floor = values[5];
    // The radius must stay below half the tile so that the rings run outwards from the opening to
    // the edge. A floor below the green gives the pit's sides their height.
    if (!(radius > 0.0) || !(radius < half) || !(floor < y)) {
        error = "a cup needs 0 < radius < tile / 2 and its floor below the green";
        return false;
    }
    // splitPatch leaves out the green cells within this square, since the rings built below cover
    // it.
    m_tiles.push_back({x - half, z - half, x + half, z + half});

    const Point centre{x, y, z};
    Point ring[std::size(kCupRings)][kCupSides];
    for (int k = 0; k < kCupSides; ++k) {
        const double angle = 2.0 * Angles::kPi * k / kCupSides;
        const Point direction{std::cos(angle), 0.0, std::sin(angle)};
        // The tile's edge on the same ray: the diagonal rays end in the tile's corners.
        const double reach = half / std::max(std::abs(direction.x), std::abs(direction.z));
        const Point opening = centre + direction * radius;
        const Point edge = centre + direction * reach;
        for (std::size_t r = 0; r < std::size(kCupRings); ++r) {
            // On the ray along x, a tile of 2 and a radius of 0.2 put the rings at 0.2, 0.36, 0.6
            // and 1.
            ring[r][k] = lerp(opening, edge, kCupRings[r]);
        }
    }
    const Point up{0.0, 1.0, 0.0};
    const Point floorCentre{x, floor, z};
    const Point down{0.0, floor - y, 0.0};
    for (int k = 0; k < kCupSides; ++k) {
        const int next = (k + 1) % kCupSides;
        for (std::size_t r = 0; r + 1 < std::size(kCupRings); ++r) {
            // The colour is taken at the cup's centre, so the whole tile has one colour even where
            // it spans a stripe.
            addQuadFacing(m_surfaces, stripeOf(paint, centre), {ring[r][k], ring[r][next], ring[r + 1][next], ring[r + 1][k]}, up);
        }
        const Point& a = ring[0][k];
        const Point& b = ring[0][next];
        // The pit's sides face its axis, where the ball is, unlike the rings and the floor, which
        // face up.
        addQuadFacing(m_sides, pitPaint.first, {a, b, b + down, a + down}, centre - a);
        addFacing(m_surfaces, pitPaint.second, floorCentre, a + down, b + down, up);
    }
    return true;
}

bool CourseBuilder::splitPatch(const Patch& patch, std::string& error)
{
    const Point (&c)[4] = patch.corners;
    // The longer of two opposite edges sets the count, so that cells along either edge stay within
    // the size asked for.
    const double acrossCells = cellsAlong(std::max(length(c[1] - c[0]), length(c[2] - c[3])), patch.cell);
    const double alongCells = cellsAlong(std::max(length(c[3] - c[0]), length(c[2] - c[1])), patch.cell);
    if (acrossCells * alongCells > kMostCells) {
        error = lineError(patch.line, "the cells are too small: more than 100000 for one piece");
        return false;
    }
    const int across = static_cast<int>(acrossCells);
    const int along = static_cast<int>(alongCells);
    const Point up{0.0, 1.0, 0.0};
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < along; ++j) {
            // The fractions come from whole indices, not from a running sum, so neighbouring cells
            // compute the same points on their shared edge and leave no gap.
            const double u0 = static_cast<double>(i) / across;
            const double u1 = static_cast<double>(i + 1) / across;
            const double v0 = static_cast<double>(j) / along;
            const double v1 = static_cast<double>(j + 1) / along;
            const Point cell[4] = {bilinear(c, u0, v0), bilinear(c, u1, v0), bilinear(c, u1, v1),
                                   bilinear(c, u0, v1)};
            Point low = cell[0];
            Point high = cell[0];
            for (const Point& p : cell) {
                // Only the extent in x and z matters for the tiles; the height of the cell is left
                // out.
                low = {std::min(low.x, p.x), 0.0, std::min(low.z, p.z)};
                high = {std::max(high.x, p.x), 0.0, std::max(high.z, p.z)};
            }
            // A cell within a tile adds no face, and one partly over a tile is an error because
            // cells are not trimmed to fit.
            const TileFit fit = fitToTiles(low, high);
            if (fit == TileFit::Partly) {
                error = lineError(patch.line, "a cell overlaps a cup tile in part; split the green along the tile's edges");
                return false;
            }
            if (fit == TileFit::Outside) {
                addQuadFacing(m_surfaces, stripeOf(patch.paint, lerp(cell[0], cell[2], 0.5)), cell, up);
            }
        }
    }
    return true;
}

// Whether a green cell lies within a cup tile, and is then left out, or overlaps one in part.
CourseBuilder::TileFit CourseBuilder::fitToTiles(Point cellMin, Point cellMax) const
{
    for (const Tile& tile : m_tiles) {
        // Both boxes must overlap by more than the tolerance. A cell ending at 1.0000004 beside a
        // tile that starts at 1 merely touches it.
        const bool overlaps = cellMin.x < tile.maxX - kFitTolerance && cellMax.x > tile.minX + kFitTolerance &&
                              cellMin.z < tile.maxZ - kFitTolerance && cellMax.z > tile.minZ + kFitTolerance;
        if (!overlaps) {
            continue;
        }
        const bool inside = cellMin.x > tile.minX - kFitTolerance && cellMax.x < tile.maxX + kFitTolerance &&
                            cellMin.z > tile.minZ - kFitTolerance && cellMax.z < tile.maxZ + kFitTolerance;
        // The first tile that the cell overlaps decides.
        return inside ? TileFit::Inside : TileFit::Partly;
    }
    return TileFit::Outside;
}

// A ball driven straight at a corner that juts into the course, or at the end
// of a wall, touches neither face there and slips into the wall. A face across
// the inside of the wall there turns it back, and a cap closes each open end.
// Where the wall turns the other way, the wedge left between the outer faces is
// closed.
void CourseBuilder::addWallEnds(const Paint& paint, const std::vector<Point>& points, double height,
                                double thickness)
{
    const std::size_t last = points.size() - 1;
    // A wall that comes back to its first place is a loop: it has no open ends, and its first
    // point becomes a corner too.
    const bool closed = samePlace(points.front(), points.back());
    for (std::size_t i = closed ? 0 : 1; i < last; ++i) {
        // In a loop the last point repeats the first, so the segment arriving at point 0 starts at
        // last - 1.
        const Point before = headingOf(points[i == 0 ? last - 1 : i - 1], points[i]);
        const Point after = headingOf(points[i], points[i + 1]);
        const Point outerBefore = points[i] - leftOf(before) * thickness;
        const Point outerAfter = points[i] - leftOf(after) * thickness;
        // The sign tells which way the wall turns. Heading along +z its left is +x, so going on
        // towards -x gives -1: it turns away from its front and the corner juts out. The new face
        // joins the two outer corners and looks towards that point. A straight run gives 0 and
        // adds nothing.
        if (dot(after, leftOf(before)) < 0.0) {
            addUpright(paint.first, outerAfter, outerBefore, height, leftOf(before) + leftOf(after));
        } else if (dot(after, leftOf(before)) > 0.0) {
            // The two walls part on their outer side: close the wedge between them.
            const Point lift{0.0, height, 0.0};
            addFacing(m_sides, paint.second, points[i] + lift, outerBefore + lift, outerAfter + lift, {0.0, 1.0, 0.0});
            addUpright(paint.first, outerBefore, outerAfter, height, (leftOf(before) + leftOf(after)) * -1.0);
        }
    }
    if (closed) {
        return;
    }
    const Point first = headingOf(points[0], points[1]);
    const Point final = headingOf(points[last - 1], points[last]);
    // Outward points against the heading at the first point and along it at the last, while left
    // is the wall's front at both.
    const WallEnd ends[] = {{points[0], first * -1.0, leftOf(first)}, {points[last], final, leftOf(final)}};
    for (const WallEnd& end : ends) {
        const Point back = end.at - end.left * thickness;
        addUpright(paint.first, end.at, back, height, end.outward);
        // This face slants through the wall from the outer corner of the end to a point on the
        // front, one thickness back from the end, and looks towards the end's front corner.
        addUpright(paint.first, back, end.at - end.outward * thickness, height, end.left + end.outward);
    }
}

// front only chooses the side that counts as the front, so from and to may be swapped freely. It
// must not lie in the plane of the face.
void CourseBuilder::addUpright(const std::string& colour, Point from, Point to, double height, Point front)
{
    const Point lift{0.0, height, 0.0};
    addQuadFacing(m_sides, colour, {from, to, to + lift, from + lift}, front);
}

void CourseBuilder::addWallSegment(const Paint& paint, Point from, Point to, double height, double thickness)
{
    // A wall along +z has its left at +x, so a thickness of 0.2 puts the back at x - 0.2. The
    // points of the layout lie on the front, and the thickness goes behind them.
    const Point left = leftOf(headingOf(from, to));
    const Point up{0.0, 1.0, 0.0};
    const Point lift{0.0, height, 0.0};
    const Point outward = left * -thickness;
    // A run of 5 gives ceil(2.5) = 3 pieces of about 1.67. Only the horizontal run counts; the
    // height of the base is interpolated with it.
    const int pieces = static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.z - from.z) / kLongestWallPiece));
    for (int i = 0; i < pieces; ++i) {
        const Point a = lerp(from, to, static_cast<double>(i) / pieces);
        const Point b = lerp(from, to, static_cast<double>(i + 1) / pieces);
        addUpright(paint.first, a, b, height, left);
        if (thickness == 0.0) {
            continue;
        }
        addQuadFacing(m_sides, paint.second, {a + lift, b + lift, b + lift + outward, a + lift + outward}, up);
        addUpright(paint.first, a + outward, b + outward, height, left * -1.0);
    }
}

void CourseBuilder::addFacing(std::vector<Face>& list, const std::string& colour, Point a, Point b, Point c,
                              Point front)
{
    // For corners (0, 0, 0), (1, 0, 0) and (0, 0, 1) the normal points down; with an upward front,
    // swapping the last two turns it up. If the normal is at right angles to front, the given
    // order stays.
    if (dot(normalOf(a, b, c), front) < 0.0) {
        std::swap(b, c);
    }
    // The file keeps six decimals; a face must not lose its area to them.
    m_collapsed = m_collapsed || !SceneWriter::keepsArea(a, b, c);
    // The face is added even when it has collapsed; read is what turns the flag into an error.
    list.push_back({{a, b, c}, colour});
}

// Corners must go round the quad, which is split along the diagonal from 0 to 2. Each half is
// turned on its own, so both face front even if the quad is not flat.
void CourseBuilder::addQuadFacing(std::vector<Face>& list, const std::string& colour, const Point (&corners)[4],
                                  Point front)
{
    addFacing(list, colour, corners[0], corners[1], corners[2], front);
    addFacing(list, colour, corners[0], corners[2], corners[3], front);
}

void CourseBuilder::write(std::ostream& out) const
{
    SceneWriter writer;
    // Walls with their tops and the pit's sides go to the writer before greens, cup rings and
    // floors. Changing this order changes the order in which the faces are handed over, and with
    // it any numbering based on it.
    for (const std::vector<Face>* list : {&m_sides, &m_surfaces}) {
        for (const Face& face : *list) {
            writer.addFace(face.corners[0], face.corners[1], face.corners[2], face.colour);
        }
    }
    writer.write(out);
}
