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
// A face is listed on the finest level on which its sphere reaches at most this
// many cells: fewer make the listing smaller, more the cells finer and so the
// candidates fewer.
constexpr std::size_t kMaxCellsOfOneFace = 128;
// Up to this many runs of candidates are merged by a plain scan of their next
// faces, which beats a heap on so few.
constexpr std::size_t kFewRuns = 12;
// The level of a face listed apart.
constexpr std::uint8_t kApart = 0xff;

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

FaceGrid::FaceGrid(const std::vector<Polygon*>& polygons) : m_faceCount(polygons.size()), m_origin{}
{
    // The spheres are read once into one block, which the passes below then
    // run through in order.
    std::vector<Bounds> faces;
    faces.reserve(polygons.size());
    for (const Polygon* polygon : polygons) {
        const Sphere* sphere = polygon->getBoundingSphere();
        faces.push_back({sphere->getCenter(), sphere->getRadius()});
    }
    Level finest{};
    if (!chooseCells(faces, finest)) {
        for (std::size_t i = 0; i < faces.size(); ++i) {
            m_everywhere.push_back(static_cast<std::uint32_t>(i));
        }
        return;
    }
    m_levels.push_back(std::move(finest));
    addCoarserLevels();

    std::vector<std::uint8_t> levels(faces.size(), kApart);
    CellRange range{};
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].isFinite()) {
            levels[i] = static_cast<std::uint8_t>(levelOf(faces[i], range));
            ++m_levels[levels[i]].faces;
        } else {
            m_everywhere.push_back(static_cast<std::uint32_t>(i));
        }
    }
    fillLevels(faces, levels);
}

// The grid spans the centres of the faces' spheres, with cubic cells about as
// wide as a typical face; faces reaching beyond it fall into its border cells.
bool FaceGrid::chooseCells(const std::vector<Bounds>& faces, Level& finest)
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
    finest.cellsPerUnit = 1.0 / edge;
    for (int axis = 0; axis < kAxes; ++axis) {
        finest.cellCounts[axis] = static_cast<std::size_t>(counts[axis]);
    }
    return true;
}

// Each level halves the cells per unit, exactly, up to one of a single cell,
// which every finite face fits.
void FaceGrid::addCoarserLevels()
{
    while (m_levels.back().cellCount() > 1) {
        Level coarser{};
        coarser.cellsPerUnit = m_levels.back().cellsPerUnit / 2.0;
        for (int axis = 0; axis < kAxes; ++axis) {
            coarser.cellCounts[axis] = (m_levels.back().cellCounts[axis] + 1) / 2;
        }
        m_levels.push_back(std::move(coarser));
    }
}

std::size_t FaceGrid::levelOf(const Bounds& face, CellRange& range) const
{
    const Box box = boxAround(face.center, face.radius);
    std::size_t level = 0;
    for (;; ++level) {
        range = m_levels[level].cellsOf(m_origin, box);
        if (level + 1 == m_levels.size() || range.count() <= kMaxCellsOfOneFace) {
            return level;
        }
    }
}

// Counted first, then filled, so that each level's lists take one block and
// each lists its faces in ascending order.
void FaceGrid::fillLevels(const std::vector<Bounds>& faces, const std::vector<std::uint8_t>& levels)
{
    for (Level& level : m_levels) {
        if (level.faces > 0) {
            level.cellStart.assign(level.cellCount() + 1, 0);
        }
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (levels[i] != kApart) {
            Level& level = m_levels[levels[i]];
            level.forEachCell(level.cellsOf(m_origin, boxAround(faces[i].center, faces[i].radius)),
                              [&level](std::size_t cell) { ++level.cellStart[cell + 1]; });
        }
    }
    std::vector<std::vector<std::uint32_t>> next(m_levels.size());
    for (std::size_t l = 0; l < m_levels.size(); ++l) {
        Level& level = m_levels[l];
        if (level.faces > 0) {
            std::partial_sum(level.cellStart.begin(), level.cellStart.end(), level.cellStart.begin());
            level.cellFaces.resize(level.cellStart.back());
            next[l].assign(level.cellStart.begin(), level.cellStart.end() - 1);
        }
    }
    for (std::size_t i = 0; i < faces.size(); ++i) {
        if (levels[i] != kApart) {
            Level& level = m_levels[levels[i]];
            std::vector<std::uint32_t>& at = next[levels[i]];
            level.forEachCell(level.cellsOf(m_origin, boxAround(faces[i].center, faces[i].radius)),
                              [&](std::size_t cell) { level.cellFaces[at[cell]++] = static_cast<std::uint32_t>(i); });
        }
    }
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

FaceGrid::CellRange FaceGrid::Level::cellsOf(const std::array<double, 3>& origin, const Box& box) const
{
    CellRange range{};
    for (int axis = 0; axis < kAxes; ++axis) {
        range.low[axis] = cellOf(axis, box.low[axis] - origin[axis]);
        range.high[axis] = cellOf(axis, box.high[axis] - origin[axis]);
    }
    return range;
}

// Rounding never reverses the order of two coordinates here, so boxes that
// overlap reach cell ranges that overlap on every level. Coordinates beyond the
// grid, infinite ones included, fall into its border cells.
std::size_t FaceGrid::Level::cellOf(int axis, double offset) const
{
    const double cell = offset * cellsPerUnit;
    if (!(cell > 0.0)) {
        return 0;
    }
    const std::size_t last = cellCounts[axis] - 1;
    if (cell >= static_cast<double>(last)) {
        return last;
    }
    return static_cast<std::size_t>(cell);
}

std::size_t FaceGrid::Level::cellCount() const
{
    return cellCounts[0] * cellCounts[1] * cellCounts[2];
}

std::size_t FaceGrid::Level::cellNumber(std::size_t x, std::size_t y, std::size_t z) const
{
    return (z * cellCounts[1] + y) * cellCounts[0] + x;
}

template <typename Visit>
void FaceGrid::Level::forEachCell(const CellRange& range, Visit visit) const
{
    for (std::size_t z = range.low[2]; z <= range.high[2]; ++z) {
        for (std::size_t y = range.low[1]; y <= range.high[1]; ++y) {
            for (std::size_t x = range.low[0]; x <= range.high[0]; ++x) {
                visit(cellNumber(x, y, z));
            }
        }
    }
}

bool FaceGrid::findCandidates(const Triple& center, double radius, int first, std::vector<int>& candidates) const
{
    candidates.clear();
    if (!finite(center) || !std::isfinite(radius)) {
        return false;
    }
    // Kept from search to search, so that a search does not allocate.
    thread_local std::vector<Run> runs;
    runs.clear();
    // A negative radius only makes the distance test stricter: such a sphere
    // is looked up as a point.
    if (!collectRuns(boxAround(center, std::max(radius, 0.0)), first, runs)) {
        appendAll(first, candidates);
        return true;
    }
    addRun(m_everywhere.data(), m_everywhere.data() + m_everywhere.size(), first, runs);
    merge(runs, candidates);
    return true;
}

// False for a sphere over much of the course, whose cells would list more than every face.
bool FaceGrid::collectRuns(const Box& box, int first, std::vector<Run>& runs) const
{
    // Kept from search to search, so that a search does not allocate.
    thread_local std::vector<CellRange> ranges;
    ranges.clear();
    double listed = 0.0;
    for (const Level& level : m_levels) {
        if (level.faces > 0) {
            ranges.push_back(level.cellsOf(m_origin, box));
            listed += static_cast<double>(ranges.back().count()) * static_cast<double>(level.cellFaces.size()) /
                      static_cast<double>(level.cellCount());
        }
    }
    if (listed > static_cast<double>(m_faceCount)) {
        return false;
    }
    auto range = ranges.begin();
    for (const Level& level : m_levels) {
        if (level.faces > 0) {
            const std::uint32_t* faces = level.cellFaces.data();
            level.forEachCell(*range++, [&](std::size_t cell) {
                addRun(faces + level.cellStart[cell], faces + level.cellStart[cell + 1], first, runs);
            });
        }
    }
    return true;
}

void FaceGrid::addRun(const std::uint32_t* begin, const std::uint32_t* end, int first, std::vector<Run>& runs)
{
    const std::uint32_t from = static_cast<std::uint32_t>(first);
    const std::uint32_t* next = begin == end || *begin >= from ? begin : std::lower_bound(begin, end, from);
    if (next != end) {
        runs.push_back({next, end});
    }
}

// The runs are merged by taking the least of their next faces each time, a
// face met in several runs taken once, so the candidates come out in
// ascending order without a sort. A search meets a few runs; more than a few
// are merged through a heap on their next faces instead.
void FaceGrid::merge(std::vector<Run>& runs, std::vector<int>& candidates)
{
    if (runs.size() == 1) {
        candidates.insert(candidates.end(), runs.front().next, runs.front().end);
    } else if (runs.size() <= kFewRuns) {
        mergeFew(runs, candidates);
    } else {
        mergeMany(runs, candidates);
    }
}

void FaceGrid::mergeFew(std::vector<Run>& runs, std::vector<int>& candidates)
{
    while (!runs.empty()) {
        std::uint32_t least = *runs.front().next;
        for (const Run& run : runs) {
            least = std::min(least, *run.next);
        }
        candidates.push_back(static_cast<int>(least));
        for (std::size_t i = 0; i < runs.size();) {
            Run& run = runs[i];
            if (*run.next == least && ++run.next == run.end) {
                run = runs.back();
                runs.pop_back();
            } else {
                ++i;
            }
        }
    }
}

void FaceGrid::mergeMany(std::vector<Run>& runs, std::vector<int>& candidates)
{
    const auto later = [](const Run& a, const Run& b) { return *a.next > *b.next; };
    std::make_heap(runs.begin(), runs.end(), later);
    while (!runs.empty()) {
        std::pop_heap(runs.begin(), runs.end(), later);
        Run& run = runs.back();
        const int face = static_cast<int>(*run.next);
        if (candidates.empty() || candidates.back() != face) {
            candidates.push_back(face);
        }
        if (++run.next == run.end) {
            runs.pop_back();
        } else {
            std::push_heap(runs.begin(), runs.end(), later);
        }
    }
}

void FaceGrid::appendAll(int first, std::vector<int>& candidates) const
{
    for (std::size_t i = static_cast<std::size_t>(first); i < m_faceCount; ++i) {
        candidates.push_back(static_cast<int>(i));
    }
}

std::size_t FaceGrid::getLevelCount() const
{
    return m_levels.size();
}

std::size_t FaceGrid::getFacesOnLevel(std::size_t level) const
{
    return m_levels[level].faces;
}

std::size_t FaceGrid::getMemoryBytes() const
{
    std::size_t entries = m_everywhere.capacity();
    for (const Level& level : m_levels) {
        entries += level.cellStart.capacity() + level.cellFaces.capacity();
    }
    return sizeof(std::uint32_t) * entries + sizeof(Level) * m_levels.capacity();
}
