#include "layout/PieceMesher.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <utility>
#include <variant>

#include "layout/OpenEdges.h"
#include "layout/SceneFormat.h"
#include "geometry/Angles.h"

namespace {

// Walls are cut into pieces no longer than this, so that no face is a long
// sliver and every bounding sphere stays local.
constexpr double kLongestWallPiece = 2.0;
// How far behind its playing side a backed wall's backing stands, and how far
// along each stretch from the corner's point the face across a corner reaches.
constexpr double kBackingDepth = 0.005;
constexpr double kCornerChord = 0.1;
// Half the width of the face across a corner's point that juts towards the
// playing side, or across the edge of a wall's end: as far to each side as a
// ball's radius, so that it meets a ball coming at the point from any side.
constexpr double kCapHalfWidth = 0.05;
constexpr int kCupSides = 8;
// Where the rings of the cup tile lie, from the opening (0) to the tile's edge (1):
// close to the opening the triangles are small.
constexpr double kCupRings[] = {0.0, 0.2, 0.5, 1.0};
// Lengths closer than this count as equal: a green cell fitted to a cup tile
// or to a stripe, a length that is a whole number of cells.
constexpr double kFitTolerance = 1e-6;
constexpr double kStripeWidth = 1.0;
// The cells of one green or patch, beyond which a layout asks for endless work.
constexpr double kMostCells = 100000.0;
const char* const kTooSmall = "a face is too small to keep its area with six decimals";
const LayoutPoint kUp{0.0, 1.0, 0.0};

LayoutPoint bilinear(const LayoutPoint (&corners)[4], double u, double v)
{
    return lerp(lerp(corners[0], corners[1], u), lerp(corners[3], corners[2], u), v);
}

// Cell (i, j) of a quad cut in n cells from its first corner to its second
// and m from its first to its fourth.
struct Cell {
    LayoutPoint corners[4];
};
Cell cellOf(const LayoutPoint (&quad)[4], int i, int n, int j, int m)
{
    const double u0 = static_cast<double>(i) / n;
    const double u1 = static_cast<double>(i + 1) / n;
    const double v0 = static_cast<double>(j) / m;
    const double v1 = static_cast<double>(j + 1) / m;
    return {{bilinear(quad, u0, v0), bilinear(quad, u1, v0), bilinear(quad, u1, v1), bilinear(quad, u0, v1)}};
}

// How many cells of at most the given size cover the length; a length that is a
// whole number of cells up to rounding gets exactly that number.
double cellsAlong(double extent, double cell)
{
    return std::max(1.0, std::ceil(extent / cell - kFitTolerance));
}

// The horizontal direction from one wall point to the next, of unit length.
LayoutPoint headingOf(LayoutPoint from, LayoutPoint to)
{
    const double run = std::hypot(to.x - from.x, to.z - from.z);
    return {(to.x - from.x) / run, 0.0, (to.z - from.z) / run};
}

// A bevelled green's bevel, and the small cells along its open sides: their
// planes hold a ball past the edge less far than the bevel is wide, and the
// bevel falls less than a ball's radius (0.05) across it, steeply enough
// (3 · 0.15 against a rest speed of 0.3) that no ball rolls to rest on it.
// The bevel is one cell across and long along the edge, so that its faces'
// spheres reach a landing ball's step end; its slope pulls off any ball its
// planes hold past its outer edge.
constexpr double kBevelWidth = 0.3;
constexpr double kBevelDrop = 0.045;
constexpr double kBevelCellAlong = 1.5;
constexpr double kEdgeCell = 0.5;
// A bevelled green's cells reach this far past its open sides, over the top
// of its bevel: a ball coming down just past the edge meets neither the
// green (its lowest point lies past the green) nor the bevel (the slope puts
// its lowest point on the green's side), and would sink through the bevel.
constexpr double kEdgeOverhang = 0.01;
// Where an open side meets a surface going on from the green (the foot of a
// bridge), the bevel widens to this and narrows back over this length: a
// ball rolling off the green there lands on it instead of flying into the
// side of the bridge below its deck, where no face meets it.
constexpr double kMouthWidth = 1.0;
constexpr double kMouthLength = 1.5;
constexpr double kMouthCell = 2.0;
// A skirt just under each bevel's outer edge, from this far inside it to this
// far past it, this far below it and falling outward: a ball that lands
// softly on the bevel's outer edge stops with its centre past the edge, and
// the skirt is the face under it.
constexpr double kSkirtInside = 0.02;
constexpr double kSkirtOutside = 0.02;
constexpr double kSkirtDepth = 0.03;
constexpr double kSkirtSlope = 0.5;
constexpr double kSkirtCell = 2.0;

// How far past a green's edge the planes of its cells of the given size hold a
// ball: a cell's triangle reaches sqrt(5)/3 of the cell from its centroid, a
// third of the cell from the edge, and the ball's radius more.
double edgeReach(double cell)
{
    constexpr double kBallRadius = 0.05;
    return (std::sqrt(5.0) - 1.0) / 3.0 * cell + kBallRadius;
}

// The piece a layout line's shape is, for the source map.
FaceSource::Piece pieceOf(const LayoutPiece::Shape& shape)
{
    constexpr FaceSource::Piece kInShapeOrder[] = {FaceSource::Piece::Green, FaceSource::Piece::Patch,
                                                   FaceSource::Piece::Triangle, FaceSource::Piece::Wall,
                                                   FaceSource::Piece::Cup};
    return kInShapeOrder[shape.index()];
}

// The left of someone walking along the heading: the side a wall faces.
LayoutPoint leftOf(LayoutPoint heading)
{
    return {heading.z, 0.0, -heading.x};
}

// The colour of the stripe a surface point lies in; stripes run across z.
const std::string& stripeOf(const LayoutPiece::Paint& paint, LayoutPoint point)
{
    const bool odd = static_cast<long long>(std::floor(point.z / kStripeWidth)) % 2 != 0;
    return odd ? paint.second : paint.first;
}

} // namespace

PieceMesher::PieceMesher(std::string layoutName) : m_error{std::move(layoutName), FileError::kNoLine, std::string()} {}

bool PieceMesher::mesh(const std::vector<LayoutPiece>& pieces, std::vector<MeshFace>& faces)
{
    const OpenEdges open(pieces);
    for (const LayoutPiece& piece : pieces) {
        m_source = {piece.line, pieceOf(piece.shape), FaceSource::Part::Cell};
        const auto* green = std::get_if<LayoutPiece::Green>(&piece.shape);
        if (green && green->bevel) {
            cutBevelled(*green, piece, open);
        } else {
            std::visit([this, &piece](const auto& shape) { cut(shape, piece.line); }, piece.shape);
        }
        if (m_collapsed) {
            return fail(piece.line, kTooSmall);
        }
    }
    for (const PatchOnLine& patch : m_patches) {
        m_source = {patch.line, patch.piece, patch.part};
        if (!splitPatch(patch)) {
            return false;
        }
        if (m_collapsed) {
            return fail(patch.line, kTooSmall);
        }
    }
    faces.insert(faces.end(), m_sides.begin(), m_sides.end());
    faces.insert(faces.end(), m_surfaces.begin(), m_surfaces.end());
    return true;
}

// A striped green is cut along its stripes first, so that no cell spans two.
void PieceMesher::cut(const LayoutPiece::Green& green, int line)
{
    const bool striped = green.paint.first != green.paint.second;
    double from = green.z0;
    while (from < green.z1) {
        const double nextStripe = (std::floor(from / kStripeWidth + kFitTolerance) + 1.0) * kStripeWidth;
        const double to = striped ? std::min(green.z1, nextStripe) : green.z1;
        const LayoutPiece::Patch stripe{
            green.paint,
            {{green.x0, green.y, from}, {green.x1, green.y, from}, {green.x1, green.y, to}, {green.x0, green.y, to}},
            green.cell};
        m_patches.push_back({stripe, line, FaceSource::Piece::Green, FaceSource::Part::Cell});
        from = to;
    }
}

// Cut in squares of at most its cell whatever its colours, each square
// painted by the stripe its centre lies in.
void PieceMesher::cutSquare(const LayoutPiece::Green& green, int line)
{
    const LayoutPiece::Patch whole{green.paint,
                                   {{green.x0, green.y, green.z0},
                                    {green.x1, green.y, green.z0},
                                    {green.x1, green.y, green.z1},
                                    {green.x0, green.y, green.z1}},
                                   green.cell};
    m_patches.push_back({whole, line, FaceSource::Piece::Green, FaceSource::Part::Cell});
}

void PieceMesher::cut(const LayoutPiece::Patch& patch, int line)
{
    m_patches.push_back({patch, line, FaceSource::Piece::Patch, FaceSource::Part::Cell});
}

void PieceMesher::cut(const LayoutPiece::Triangle& triangle, int)
{
    const LayoutPoint(&c)[3] = triangle.corners;
    const LayoutPoint centre = (c[0] + c[1] + c[2]) * (1.0 / 3.0);
    addFacing(m_surfaces, stripeOf(triangle.paint, centre), c[0], c[1], c[2], kUp, FaceSource::Part::Face);
}

void PieceMesher::cut(const LayoutPiece::Wall& wall, int)
{
    for (std::size_t i = 0; i + 1 < wall.points.size(); ++i) {
        addWallSegment(wall.paint, wall.points[i], wall.points[i + 1], wall.height, wall.thickness);
    }
    if (wall.thickness > 0.0) {
        addWallEnds(wall.paint, wall.points, wall.height, wall.thickness);
    }
    if (wall.backed) {
        addBacking(wall);
    }
}

// A fast ball can slip between two upright faces where they join, or past
// the point of a corner that turns towards the playing side, because neither
// face's bounding sphere reaches where its step ends. A backed wall has a
// second face just behind each stretch, cut so that its joints fall midway
// between the front's, and a short face across each such corner just behind
// its point: where the front lets a ball through, the backing meets it.
void PieceMesher::addBacking(const LayoutPiece::Wall& wall)
{
    m_source.part = FaceSource::Part::Backing;
    const std::vector<LayoutPoint>& points = wall.points;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const LayoutPoint left = leftOf(headingOf(points[i], points[i + 1]));
        const LayoutPoint behind = left * -kBackingDepth;
        const double run = std::hypot(points[i + 1].x - points[i].x, points[i + 1].z - points[i].z);
        double from = 0.0;
        for (double to = std::min(run, kLongestWallPiece / 2.0); from < run;
             from = to, to = std::min(run, to + kLongestWallPiece)) {
            addUpright(wall.paint.first, lerp(points[i], points[i + 1], from / run) + behind,
                       lerp(points[i], points[i + 1], to / run) + behind, wall.height, left, FaceSource::Part::Backing);
        }
    }
    const std::size_t last = points.size() - 1;
    const bool closed = samePlace(points.front(), points.back());
    for (std::size_t i = closed ? 0 : 1; i < last; ++i) {
        const LayoutPoint before = headingOf(points[i == 0 ? last - 1 : i - 1], points[i]);
        const LayoutPoint after = headingOf(points[i], points[i + 1]);
        const LayoutPoint inward = leftOf(before) + leftOf(after);
        if (dot(after, leftOf(before)) > 0.0) {
            const LayoutPoint behind = inward * (-kBackingDepth / length(inward));
            addUpright(wall.paint.first, points[i] - before * kCornerChord + behind,
                       points[i] + after * kCornerChord + behind, wall.height, inward, FaceSource::Part::Backing);
        } else if (dot(after, leftOf(before)) < 0.0) {
            addCap(wall, points[i], inward);
        }
    }
    if (!closed && wall.thickness > 0.0) {
        const LayoutPoint first = headingOf(points[0], points[1]);
        const LayoutPoint final = headingOf(points[last - 1], points[last]);
        addCap(wall, points[0], leftOf(first) - first);
        addCap(wall, points[last], leftOf(final) + final);
    }
}

// A ball driven at the point of a corner that juts towards it, or at the
// edge where a wall's front meets its end, touches neither face there and
// is met a frame late with its centre past them. A short face across the
// point just behind it, square to the way the corner points, meets it first.
void PieceMesher::addCap(const LayoutPiece::Wall& wall, LayoutPoint point, LayoutPoint pointing)
{
    const LayoutPoint out = pointing * (1.0 / length(pointing));
    const LayoutPoint across = leftOf(out) * kCapHalfWidth;
    const LayoutPoint centre = point - out * kBackingDepth;
    addUpright(wall.paint.first, centre + across, centre - across, wall.height, out, FaceSource::Part::Cap);
}

void PieceMesher::cut(const LayoutPiece::Cup& cup, int)
{
    const double half = cup.tile / 2.0;
    m_tiles.push_back({cup.x - half, cup.z - half, cup.x + half, cup.z + half});

    const LayoutPoint centre{cup.x, cup.y, cup.z};
    LayoutPoint ring[std::size(kCupRings)][kCupSides];
    for (int k = 0; k < kCupSides; ++k) {
        const double angle = Angles::kFullTurn * k / kCupSides;
        const LayoutPoint direction{std::cos(angle), 0.0, std::sin(angle)};
        // The tile's edge on the same ray: the diagonal rays end in the tile's corners.
        const double reach = half / std::max(std::abs(direction.x), std::abs(direction.z));
        const LayoutPoint opening = centre + direction * cup.radius;
        const LayoutPoint edge = centre + direction * reach;
        for (std::size_t r = 0; r < std::size(kCupRings); ++r) {
            ring[r][k] = lerp(opening, edge, kCupRings[r]);
        }
    }
    const LayoutPoint floorCentre{cup.x, cup.floor, cup.z};
    const LayoutPoint down{0.0, cup.floor - cup.y, 0.0};
    for (int k = 0; k < kCupSides; ++k) {
        const int next = (k + 1) % kCupSides;
        for (std::size_t r = 0; r + 1 < std::size(kCupRings); ++r) {
            addQuadFacing(m_surfaces, stripeOf(cup.paint, centre),
                          {ring[r][k], ring[r][next], ring[r + 1][next], ring[r + 1][k]}, kUp, FaceSource::Part::Tile);
        }
        const LayoutPoint& a = ring[0][k];
        const LayoutPoint& b = ring[0][next];
        addQuadFacing(m_sides, cup.pitPaint.first, {a, b, b + down, a + down}, centre - a, FaceSource::Part::PitSide);
        addFacing(m_surfaces, cup.pitPaint.second, floorCentre, a + down, b + down, kUp, FaceSource::Part::PitFloor);
    }
}

// A green that bevels itself: along each side that is open anywhere, a
// border of small cells, whose planes reach past the edge less than the
// bevel is wide, reaching a little past the edge; along each open stretch, a
// bevel that falls less than a ball's radius across that reach and steeply
// enough that no ball rests on it, mitred where two open sides meet, widened
// where the stretch ends at a surface that goes on from the green, with a
// skirt under its outer edge.
void PieceMesher::cutBevelled(const LayoutPiece::Green& green, const LayoutPiece& piece, const OpenEdges& open)
{
    const double y = green.y;
    const BevelSide sides[4] = {{{green.x0, y, green.z0}, {green.x1, y, green.z0}, {0.0, 0.0, -1.0}},
                                {{green.x1, y, green.z0}, {green.x1, y, green.z1}, {1.0, 0.0, 0.0}},
                                {{green.x1, y, green.z1}, {green.x0, y, green.z1}, {0.0, 0.0, 1.0}},
                                {{green.x0, y, green.z1}, {green.x0, y, green.z0}, {-1.0, 0.0, 0.0}}};
    std::vector<std::pair<double, double>> parts[4];
    double border[4];
    for (int i = 0; i < 4; ++i) {
        parts[i] = open.openParts(sides[i].from, sides[i].to, sides[i].outward, &piece);
        const double across = i % 2 == 0 ? green.z1 - green.z0 : green.x1 - green.x0;
        border[i] = parts[i].empty() || green.cell <= kEdgeCell ? 0.0 : std::min(edgeReach(green.cell), across / 2.0);
    }
    LayoutPiece::Green grown = green;
    grown.z0 -= parts[0].empty() ? 0.0 : kEdgeOverhang;
    grown.x1 += parts[1].empty() ? 0.0 : kEdgeOverhang;
    grown.z1 += parts[2].empty() ? 0.0 : kEdgeOverhang;
    grown.x0 -= parts[3].empty() ? 0.0 : kEdgeOverhang;
    const double edgeCell = std::min(green.cell, kEdgeCell);
    LayoutPiece::Green inner = grown;
    inner.z0 += border[0];
    inner.x1 -= border[1];
    inner.z1 -= border[2];
    inner.x0 += border[3];
    const LayoutPiece::Green borders[4] = {{green.paint, grown.x0, grown.z0, grown.x1, inner.z0, y, edgeCell, false},
                                           {green.paint, inner.x1, inner.z0, grown.x1, inner.z1, y, edgeCell, false},
                                           {green.paint, grown.x0, inner.z1, grown.x1, grown.z1, y, edgeCell, false},
                                           {green.paint, grown.x0, inner.z0, inner.x0, inner.z1, y, edgeCell, false}};
    if (inner.x0 < inner.x1 && inner.z0 < inner.z1) {
        cutSquare(inner, piece.line);
    }
    for (const LayoutPiece::Green& strip : borders) {
        if (strip.x0 < strip.x1 && strip.z0 < strip.z1) {
            cutSquare(strip, piece.line);
        }
    }
    for (int i = 0; i < 4; ++i) {
        const bool openBefore = !parts[(i + 3) % 4].empty() && parts[(i + 3) % 4].back().second == 1.0;
        const bool openAfter = !parts[(i + 1) % 4].empty() && parts[(i + 1) % 4].front().first == 0.0;
        for (const auto& [from, to] : parts[i]) {
            addBevel(green.paint, sides[i], from, to, from == 0.0 && openBefore, to == 1.0 && openAfter, piece, open);
        }
    }
}

// The bevel along one open stretch of a side, from and to as fractions of
// its length; mitred at an end where the next side is open too.
void PieceMesher::addBevel(const LayoutPiece::Paint& paint, const BevelSide& side, double from, double to,
                           bool mitreFrom, bool mitreTo, const LayoutPiece& piece, const OpenEdges& open)
{
    const LayoutPoint along = headingOf(side.from, side.to);
    const LayoutPoint a = lerp(side.from, side.to, from);
    const LayoutPoint b = lerp(side.from, side.to, to);
    const LayoutPoint fall = side.outward * kBevelWidth + LayoutPoint{0.0, -kBevelDrop, 0.0};
    const LayoutPoint mitreA = mitreFrom ? along * -kBevelWidth : LayoutPoint{0.0, 0.0, 0.0};
    const LayoutPoint mitreB = mitreTo ? along * kBevelWidth : LayoutPoint{0.0, 0.0, 0.0};
    const LayoutPoint bevel[4] = {a, b, b + fall + mitreB, a + fall + mitreA};
    addStrip(paint, bevel, kBevelCellAlong, kBevelWidth, FaceSource::Part::Bevel);
    addSkirt(paint, bevel[3], bevel[2], side.outward);

    // An end at a surface that goes on from the green, seen just past the
    // end and just outside the side: the green there turns a corner inward.
    const double run = (to - from) * length(side.to - side.from);
    const double mouthLength = std::min(kMouthLength, run);
    const LayoutPoint probe = side.outward * OpenEdges::kBeyond;
    const struct {
        LayoutPoint at;
        LayoutPoint inward;
    } ends[2] = {{a, along}, {b, along * -1.0}};
    for (const auto& end : ends) {
        if (!open.isSurface(end.at - end.inward * OpenEdges::kBeyond + probe, &piece)) {
            continue;
        }
        const LayoutPoint wide =
            side.outward * kMouthWidth + LayoutPoint{0.0, -kBevelDrop * kMouthWidth / kBevelWidth, 0.0};
        const LayoutPoint mouth[4] = {end.at, end.at + end.inward * mouthLength,
                                      end.at + end.inward * mouthLength + fall, end.at + wide};
        addStrip(paint, mouth, kMouthCell, kMouthCell, FaceSource::Part::Mouth);
        addSkirt(paint, mouth[3], mouth[2], side.outward);
    }
}

// Under the outer edge from a to b, a skirt that falls away outward.
void PieceMesher::addSkirt(const LayoutPiece::Paint& paint, LayoutPoint a, LayoutPoint b, LayoutPoint outward)
{
    const LayoutPoint down{0.0, -kSkirtDepth, 0.0};
    const LayoutPoint fall{0.0, -(kSkirtInside + kSkirtOutside) * kSkirtSlope, 0.0};
    const LayoutPoint skirt[4] = {a - outward * kSkirtInside + down, b - outward * kSkirtInside + down,
                                  b + outward * kSkirtOutside + down + fall, a + outward * kSkirtOutside + down + fall};
    addStrip(paint, skirt, kSkirtCell, kSkirtCell, FaceSource::Part::Skirt);
}

// A quad whose first two corners are its inner edge, cut in cells of at most
// cellAlong along that edge and cellAcross across it, each facing up.
void PieceMesher::addStrip(const LayoutPiece::Paint& paint, const LayoutPoint (&corners)[4], double cellAlong,
                           double cellAcross, FaceSource::Part part)
{
    const int alongCells = static_cast<int>(
        cellsAlong(std::max(length(corners[1] - corners[0]), length(corners[2] - corners[3])), cellAlong));
    const int acrossCells = static_cast<int>(
        cellsAlong(std::max(length(corners[3] - corners[0]), length(corners[2] - corners[1])), cellAcross));
    for (int i = 0; i < alongCells; ++i) {
        for (int j = 0; j < acrossCells; ++j) {
            const Cell cell = cellOf(corners, i, alongCells, j, acrossCells);
            addQuadFacing(m_surfaces, stripeOf(paint, lerp(cell.corners[0], cell.corners[2], 0.5)), cell.corners, kUp,
                          part);
        }
    }
}

bool PieceMesher::splitPatch(const PatchOnLine& patch)
{
    const LayoutPoint(&c)[4] = patch.patch.corners;
    const double cell = patch.patch.cell;
    const double acrossCells = cellsAlong(std::max(length(c[1] - c[0]), length(c[2] - c[3])), cell);
    const double alongCells = cellsAlong(std::max(length(c[3] - c[0]), length(c[2] - c[1])), cell);
    if (acrossCells * alongCells > kMostCells) {
        return fail(patch.line, "the cells are too small: more than 100000 for one piece");
    }
    const int across = static_cast<int>(acrossCells);
    const int along = static_cast<int>(alongCells);
    for (int i = 0; i < across; ++i) {
        for (int j = 0; j < along; ++j) {
            const Cell square = cellOf(c, i, across, j, along);
            const LayoutPoint(&corners)[4] = square.corners;
            LayoutPoint low = corners[0];
            LayoutPoint high = corners[0];
            for (const LayoutPoint& p : corners) {
                low = {std::min(low.x, p.x), 0.0, std::min(low.z, p.z)};
                high = {std::max(high.x, p.x), 0.0, std::max(high.z, p.z)};
            }
            Tile tile{};
            const TileFit fit = fitToTiles(low, high, tile);
            if (fit == TileFit::Partly) {
                return fail(patch.line, partlyOnTile(low, high, tile));
            }
            if (fit == TileFit::Outside) {
                addQuadFacing(m_surfaces, stripeOf(patch.patch.paint, lerp(corners[0], corners[2], 0.5)), corners, kUp,
                              m_source.part);
            }
        }
    }
    return true;
}

// Whether a green cell lies within a cup tile, and is then left out, or overlaps one in part.
PieceMesher::TileFit PieceMesher::fitToTiles(LayoutPoint cellMin, LayoutPoint cellMax, Tile& met) const
{
    for (const Tile& tile : m_tiles) {
        const bool overlaps = cellMin.x < tile.maxX - kFitTolerance && cellMax.x > tile.minX + kFitTolerance &&
                              cellMin.z < tile.maxZ - kFitTolerance && cellMax.z > tile.minZ + kFitTolerance;
        if (!overlaps) {
            continue;
        }
        const bool inside = cellMin.x > tile.minX - kFitTolerance && cellMax.x < tile.maxX + kFitTolerance &&
                            cellMin.z > tile.minZ - kFitTolerance && cellMax.z < tile.maxZ + kFitTolerance;
        met = tile;
        return inside ? TileFit::Inside : TileFit::Partly;
    }
    return TileFit::Outside;
}

// What the course maker changes: the cell, and the lines to split the green along.
std::string PieceMesher::partlyOnTile(LayoutPoint cellMin, LayoutPoint cellMax, const Tile& tile)
{
    std::ostringstream text;
    text << "a cell (x " << cellMin.x << " to " << cellMax.x << ", z " << cellMin.z << " to " << cellMax.z
         << ") overlaps a cup tile (x " << tile.minX << " to " << tile.maxX << ", z " << tile.minZ << " to "
         << tile.maxZ << ") in part; split the green along the tile's edges x = " << tile.minX << ", x = " << tile.maxX
         << ", z = " << tile.minZ << " and z = " << tile.maxZ << ", and leave the part under the tile to the cup";
    return text.str();
}

// A ball driven straight at a corner that juts into the course, or at the end
// of a wall, touches neither face there and slips into the wall. A face across
// the inside of the wall there turns it back, and a cap closes each open end.
// Where the wall turns the other way, the wedge left between the outer faces is
// closed.
void PieceMesher::addWallEnds(const LayoutPiece::Paint& paint, const std::vector<LayoutPoint>& points, double height,
                              double thickness)
{
    const std::size_t last = points.size() - 1;
    const bool closed = samePlace(points.front(), points.back());
    for (std::size_t i = closed ? 0 : 1; i < last; ++i) {
        const LayoutPoint before = headingOf(points[i == 0 ? last - 1 : i - 1], points[i]);
        const LayoutPoint after = headingOf(points[i], points[i + 1]);
        const LayoutPoint outerBefore = points[i] - leftOf(before) * thickness;
        const LayoutPoint outerAfter = points[i] - leftOf(after) * thickness;
        if (dot(after, leftOf(before)) < 0.0) {
            addUpright(paint.first, outerAfter, outerBefore, height, leftOf(before) + leftOf(after),
                       FaceSource::Part::Corner);
        } else if (dot(after, leftOf(before)) > 0.0) {
            // The two walls part on their outer side: close the wedge between them.
            const LayoutPoint lift{0.0, height, 0.0};
            addFacing(m_sides, paint.second, points[i] + lift, outerBefore + lift, outerAfter + lift, kUp,
                      FaceSource::Part::Corner);
            addUpright(paint.first, outerBefore, outerAfter, height, (leftOf(before) + leftOf(after)) * -1.0,
                       FaceSource::Part::Corner);
        }
    }
    if (closed) {
        return;
    }
    struct WallEnd {
        LayoutPoint at;
        LayoutPoint outward; // along the wall, away from it
        LayoutPoint left;    // towards the course
    };
    const LayoutPoint first = headingOf(points[0], points[1]);
    const LayoutPoint final = headingOf(points[last - 1], points[last]);
    const WallEnd ends[] = {{points[0], first * -1.0, leftOf(first)}, {points[last], final, leftOf(final)}};
    for (const WallEnd& end : ends) {
        const LayoutPoint back = end.at - end.left * thickness;
        addUpright(paint.first, end.at, back, height, end.outward, FaceSource::Part::End);
        addUpright(paint.first, back, end.at - end.outward * thickness, height, end.left + end.outward,
                   FaceSource::Part::End);
    }
}

void PieceMesher::addUpright(const std::string& colour, LayoutPoint from, LayoutPoint to, double height,
                             LayoutPoint front, FaceSource::Part part)
{
    const LayoutPoint lift{0.0, height, 0.0};
    addQuadFacing(m_sides, colour, {from, to, to + lift, from + lift}, front, part);
}

void PieceMesher::addWallSegment(const LayoutPiece::Paint& paint, LayoutPoint from, LayoutPoint to, double height,
                                 double thickness)
{
    const LayoutPoint left = leftOf(headingOf(from, to));
    const LayoutPoint lift{0.0, height, 0.0};
    const LayoutPoint outward = left * -thickness;
    const int pieces = static_cast<int>(std::ceil(std::hypot(to.x - from.x, to.z - from.z) / kLongestWallPiece));
    for (int i = 0; i < pieces; ++i) {
        const LayoutPoint a = lerp(from, to, static_cast<double>(i) / pieces);
        const LayoutPoint b = lerp(from, to, static_cast<double>(i + 1) / pieces);
        addUpright(paint.first, a, b, height, left, FaceSource::Part::Front);
        if (thickness == 0.0) {
            continue;
        }
        addQuadFacing(m_sides, paint.second, {a + lift, b + lift, b + lift + outward, a + lift + outward}, kUp,
                      FaceSource::Part::Top);
        addUpright(paint.first, a + outward, b + outward, height, left * -1.0, FaceSource::Part::Back);
    }
}

void PieceMesher::addFacing(std::vector<MeshFace>& list, const std::string& colour, LayoutPoint a, LayoutPoint b,
                            LayoutPoint c, LayoutPoint front, FaceSource::Part part)
{
    if (dot(normalOf(a, b, c), front) < 0.0) {
        std::swap(b, c);
    }
    // The file keeps six decimals; a face must not lose its area to them.
    m_collapsed = m_collapsed || !SceneFormat::keepsArea(a, b, c);
    list.push_back({{a, b, c}, colour, {m_source.line, m_source.piece, part}});
}

void PieceMesher::addQuadFacing(std::vector<MeshFace>& list, const std::string& colour, const LayoutPoint (&corners)[4],
                                LayoutPoint front, FaceSource::Part part)
{
    addFacing(list, colour, corners[0], corners[1], corners[2], front, part);
    addFacing(list, colour, corners[0], corners[2], corners[3], front, part);
}

bool PieceMesher::fail(int line, std::string message)
{
    m_error.line = line;
    m_error.message = std::move(message);
    return false;
}
