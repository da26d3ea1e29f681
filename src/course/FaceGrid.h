#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/Triple.h"

class Polygon;

// Uniform grids of cubic cells over a face list, one above the other, each
// coarser one with cells twice as wide: each face is listed in every cell its
// bounding sphere reaches on the finest level where that sphere reaches only a
// few cells, so that the contact search looks only at the faces near the ball,
// large ones included, instead of at every face of the course. Faces whose
// sphere is not finite are listed apart and handed out for every search. Built
// once per face list and never changed afterwards, so any number of searches,
// on any threads, may share one.
class FaceGrid {
public:
    // faces is read only here; the grid keeps positions in it, not the faces.
    explicit FaceGrid(const std::vector<Polygon*>& faces);

    // Fills candidates with the position of every face from first on whose
    // bounding sphere may overlap the sphere (center, radius), in ascending
    // order without repeats. It never misses one that the contact search's
    // distance test lets through, rounding included, and may add some that the
    // test will reject. False, with candidates empty, when the sphere is not
    // finite: a distance that is not a number passes the test, so no face can
    // then be ruled out.
    bool findCandidates(const Triple& center, double radius, int first, std::vector<int>& candidates) const;

    // An axis-aligned box, in double precision.
    struct Box {
        std::array<double, 3> low;
        std::array<double, 3> high;
    };
    // The box a sphere is filed and looked up under. It is wider than the
    // sphere by more than the rounding of the search's distance test, so that
    // the boxes of two spheres that the test lets touch always overlap.
    static Box boxAround(const Triple& center, double radius);

    std::size_t getFaceCount() const { return m_faceCount; }
    // The heap bytes the grid holds.
    std::size_t getMemoryBytes() const;

    // How many levels the grid has, finest first, up to one of a single cell;
    // and how many faces a level lists (each once, in each cell it reaches).
    std::size_t getLevelCount() const;
    std::size_t getFacesOnLevel(std::size_t level) const;

private:
    using CellIndex = std::array<std::size_t, 3>;

    // The cells, lowest and highest corner, that a box reaches on one level;
    // cells at the grid's border stand for everything beyond it.
    struct CellRange {
        CellIndex low;
        CellIndex high;
        std::size_t count() const;
    };

    // A face's bounding sphere.
    struct Bounds {
        Triple center;
        double radius;
        bool isFinite() const;
    };

    // One grid: its cells are 2^n times as wide as the finest level's, n its
    // place from the finest. Cell c lists m_cellFaces[m_cellStart[c]] up to
    // m_cellFaces[m_cellStart[c + 1]], each list in ascending face order; a
    // level without faces holds no cells.
    struct Level {
        double cellsPerUnit;
        CellIndex cellCounts;
        std::vector<std::uint32_t> cellStart;
        std::vector<std::uint32_t> cellFaces;
        std::size_t faces = 0;

        CellRange cellsOf(const std::array<double, 3>& origin, const Box& box) const;
        std::size_t cellOf(int axis, double offset) const;
        std::size_t cellCount() const;
        std::size_t cellNumber(std::size_t x, std::size_t y, std::size_t z) const;
        template <typename Visit>
        void forEachCell(const CellRange& range, Visit visit) const;
    };

    // A stretch of one ascending list of face positions.
    struct Run {
        const std::uint32_t* next;
        const std::uint32_t* end;
    };

    // Sets the grid's origin, the finest cell size and cell counts; false when
    // no face has a finite sphere.
    bool chooseCells(const std::vector<Bounds>& faces, Level& finest);
    void addCoarserLevels();
    // The finest level on which the face reaches few enough cells, with those cells.
    std::size_t levelOf(const Bounds& face, CellRange& range) const;
    void fillLevels(const std::vector<Bounds>& faces, const std::vector<std::uint8_t>& levels);
    bool collectRuns(const Box& box, int first, std::vector<Run>& runs) const;
    static void addRun(const std::uint32_t* begin, const std::uint32_t* end, int first, std::vector<Run>& runs);
    static void merge(std::vector<Run>& runs, std::vector<int>& candidates);
    static void mergeFew(std::vector<Run>& runs, std::vector<int>& candidates);
    static void mergeMany(std::vector<Run>& runs, std::vector<int>& candidates);
    void appendAll(int first, std::vector<int>& candidates) const;

    std::size_t m_faceCount;
    std::array<double, 3> m_origin;
    // The finest level first.
    std::vector<Level> m_levels;
    // Faces handed out for every search, in ascending order.
    std::vector<std::uint32_t> m_everywhere;
};
