#include "course/FaceGrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "course/Polygon.h"

namespace {

constexpr int kAxes = 3;
// The cell edge as a multiple of the median face's bounding diameter: a face
// then reaches a few cells, and a cell holds a few faces. This one gave the
// fastest steps on the bundled courses, the generated floors and a soup.
constexpr double kCellEdgePerDiameter = 0.7;
// The grid has at most this many cells per face listed in it (plus one), which
// bounds its memory however the faces are spread.
constexpr double kMaxCellsPerFace = 4.0;
// The cell edge grows by at least this factor each time the cells are too many.
constexpr double kMinCellGrowth = 1.01;
// A face whose sphere reaches more cells than this is listed apart, for every
// search, which bounds the grid's memory; the bundled courses' largest faces
// stay below it, as faces listed apart slow every search down.
constexpr std::size_t kMaxCellsOfOneFace = 128;

// The contact search compares a distance formed in float, which may fall short
// of the true one by a few units in the last place of float, and the grid's
// boxes are formed in double. These margins widen each box by far more than
// both roundings together, so that the grid never misses a face the search
// would take: a share of the radius, a share of the coordinate, and a length
// below every distance that a float square can still tell from zero.
constexpr double kRelativeMargin = 1e-5;
constexpr double kCoordinateMargin = 1e-6;
constexpr double kAbsoluteMargin = 1e-20;

bool finite(const Triple& t)
{
    return std::isfinite(t.getX()) && std::isfinite(t.getY()) && std::isfinite(t.getZ());
}

double coordinate(const Triple& t, int axis)
{
    return axis == 0 ? t.getX() : axis == 1 ? t.getY() : t.getZ();
}


} // namespace

std::size_t FaceGrid::CellRange::count() const
{
    std::size_t cells = 1;
    for (int axis = 0; axis < kAxes; ++axis) {
        cells *= high[axis] - low[axis] + 1;
    }
    return cells;
}

bool FaceGrid::Bounds::isFinite() const
{
    return finite(center) && std::isfinite(radius);
}

FaceGrid::FaceGrid(const std::vector<Polygon*>& polygons)
    : m_faceCount(polygons.size()), m_origin{}, m_cellsPerUnit(0.0), m_cellCounts{}
{
    // The spheres are read once into one block, which the passes below then
    // run through in order.
    std::vector<Bounds> faces;
    faces.reserve(polygons.size());
    for (const Polygon* polygon : polygons) {
        const Sphere* sphere = polygon->getBoundingSphere();
        faces.push_back({sphere->getCenter(), sphere->getRadius()});
    }
    if (!chooseCells(faces)) {
        for (std::size_t i = 0; i < faces.size(); ++i) {
            m_everywhere.push_back(static_cast<std::uint32_t>(i));
        }
        return;
    }

    // Counted first, then filled, so that the lists take one block and each
    // lists its faces in ascending order.
    m_cellStart.assign(m_cellCounts[0] * m_cellCounts[1] * m_cellCounts[2] + 1, 0);
    CellRange range{};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (listedEverywhere(faces[i], range)) {
            m_everywhere.push_back(static_cast<std::uint32_t>(i));
        } else {
            forEachCell(range, [this](std::size_t cell) { ++m_cellStart[cell + 1]; });
        }
    }
    std::partial_sum(m_cellStart.begin(), m_cellStart.end(), m_cellStart.begin());

    m_cellFaces.resize(m_cellStart.back());
    std::vector<std::uint32_t> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (!listedEverywhere(faces[i], range)) {
            forEachCell(range, [&](std::size_t cell) { m_cellFaces[next[cell]++] = static_cast<std::uint32_t>(i); });
        }
    }
}

// The grid spans the centres of the faces' spheres, with cubic cells about as
// wide as a typical face; faces reaching beyond it fall into its border cells.
bool FaceGrid::chooseCells(const std::vector<Bounds>& faces)
{
    std::vector<float> diameters;
    std::array<double, kAxes> low{};
    std::array<double, kAxes> high{};
    for (const Bounds& face : faces) {
        if (!face.isFinite()) {
            continue;
        }
        for (int axis = 0; axis < kAxes; ++axis) {
            const double c = coordinate(face.center, axis);
            low[axis] = diameters.empty() ? c : std::min(low[axis], c);
            high[axis] = diameters.empty() ? c : std::max(high[axis], c);
        }
        diameters.push_back(static_cast<float>(2.0 * face.radius));
    }
    if (diameters.empty()) {
        return false;
    }

    const auto middle = diameters.begin() + static_cast<std::ptrdiff_t>(diameters.size() / 2);
    std::nth_element(diameters.begin(), middle, diameters.end());
    double edge = kCellEdgePerDiameter * static_cast<double>(*middle);
    if (!(edge > 0.0) || !std::isfinite(edge)) {
        edge = 1.0;
    }

    const double maxCells = kMaxCellsPerFace * static_cast<double>(diameters.size()) + 1.0;
    std::array<double, kAxes> counts{};
    for (;;) {
        double cells = 1.0;
        for (int axis = 0; axis < kAxes; ++axis) {
            // Capped, so that the product stays finite however small the edge.
            counts[axis] = std::min(std::max(1.0, std::ceil((high[axis] - low[axis]) / edge)), maxCells + 1.0);
            cells *= counts[axis];
        }
        if (cells <= maxCells) {
            break;
        }
        edge *= std::max(std::cbrt(cells / maxCells), kMinCellGrowth);
    }

    m_origin = low;
    m_cellsPerUnit = 1.0 / edge;
    for (int axis = 0; axis < kAxes; ++axis) {
        m_cellCounts[axis] = static_cast<std::size_t>(counts[axis]);
    }
    return true;
}

FaceGrid::Box FaceGrid::boxAround(const Triple& center, double radius)
{
    Box box{};
    for (int axis = 0; axis < kAxes; ++axis) {
        const double c = coordinate(center, axis);
        const double margin = radius * (1.0 + kRelativeMargin) + std::fabs(c) * kCoordinateMargin + kAbsoluteMargin;
        box.low[axis] = c - margin;
        box.high[axis] = c + margin;
    }
    return box;
}

FaceGrid::CellRange FaceGrid::cellsOf(const Box& box) const
{
    CellRange range{};
    for (int axis = 0; axis < kAxes; ++axis) {
        range.low[axis] = cellOf(axis, box.low[axis]);
        range.high[axis] = cellOf(axis, box.high[axis]);
    }
    return range;
}

// Rounding never reverses the order of two coordinates here, so boxes that
// overlap reach cell ranges that overlap. Coordinates beyond the grid, infinite
// ones included, fall into its border cells.
std::size_t FaceGrid::cellOf(int axis, double coordinate) const
{
    const double cell = (coordinate - m_origin[axis]) * m_cellsPerUnit;
    if (!(cell > 0.0)) {
        return 0;
    }
    const std::size_t last = m_cellCounts[axis] - 1;
    if (cell >= static_cast<double>(last)) {
        return last;
    }
    return static_cast<std::size_t>(cell);
}

std::size_t FaceGrid::cellNumber(std::size_t x, std::size_t y, std::size_t z) const
{
    return (z * m_cellCounts[1] + y) * m_cellCounts[0] + x;
}

template <typename Visit>
void FaceGrid::forEachCell(const CellRange& range, Visit visit) const
{
    for (std::size_t z = range.low[2]; z <= range.high[2]; ++z) {
        for (std::size_t y = range.low[1]; y <= range.high[1]; ++y) {
            for (std::size_t x = range.low[0]; x <= range.high[0]; ++x) {
                visit(cellNumber(x, y, z));
            }
        }
    }
}

bool FaceGrid::listedEverywhere(const Bounds& face, CellRange& range) const
{
    if (!face.isFinite()) {
        return true;
    }
    range = cellsOf(boxAround(face.center, face.radius));
    return range.count() > kMaxCellsOfOneFace;
}

bool FaceGrid::findCandidates(const Triple& center, double radius, int first, std::vector<int>& candidates) const
{
    candidates.clear();
    if (!finite(center) || !std::isfinite(radius)) {
        return false;
    }
    int lists = 0;
    const auto append = [&](const std::uint32_t* begin, const std::uint32_t* end) {
        const std::size_t before = candidates.size();
        appendFrom(begin, end, first, candidates);
        lists += candidates.size() > before ? 1 : 0;
    };

    if (!m_cellStart.empty()) {
        // A negative radius only makes the distance test stricter: such a
        // sphere is looked up as a point.
        const CellRange range = cellsOf(boxAround(center, std::max(radius, 0.0)));
        const double cells = static_cast<double>(m_cellStart.size() - 1);
        // A sphere over much of the course: its cells would list more than every face.
        if (static_cast<double>(range.count()) * static_cast<double>(m_cellFaces.size()) >
            cells * static_cast<double>(m_faceCount)) {
            appendAll(first, candidates);
            return true;
        }
        forEachCell(range, [&](std::size_t cell) {
            append(m_cellFaces.data() + m_cellStart[cell], m_cellFaces.data() + m_cellStart[cell + 1]);
        });
    }
    append(m_everywhere.data(), m_everywhere.data() + m_everywhere.size());

    // One list alone is in order already.
    if (lists > 1) {
        std::sort(candidates.begin(), candidates.end());
        candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    }
    return true;
}

void FaceGrid::appendFrom(const std::uint32_t* begin, const std::uint32_t* end, int first,
                          std::vector<int>& candidates) const
{
    const std::uint32_t* from = std::lower_bound(begin, end, static_cast<std::uint32_t>(first));
    candidates.insert(candidates.end(), from, end);
}

void FaceGrid::appendAll(int first, std::vector<int>& candidates) const
{
    for (std::size_t i = static_cast<std::size_t>(first); i < m_faceCount; ++i) {
        candidates.push_back(static_cast<int>(i));
    }
}

std::size_t FaceGrid::getMemoryBytes() const
{
    return sizeof(std::uint32_t) * (m_cellStart.capacity() + m_cellFaces.capacity() + m_everywhere.capacity());
}
