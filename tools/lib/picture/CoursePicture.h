#pragma once

#include <filesystem>
#include <set>
#include <vector>

#include <cairo.h>

#include "picture/TopView.h"
#include "geometry/Triple.h"

class AtomicFile;
class Polygon;

// A course seen from straight above, drawn with cairo: the faces in their
// colours, lighter the higher they lie and the higher drawn over the lower;
// faces that look down, and any marked as a problem, outlined in red; the
// paths of strokes; the start and the cup; red rings where problems show; a
// scale bar.
class CoursePicture {
public:
    static constexpr int kDefaultSize = 800;
    // Smaller pictures would have no room for the marks and the scale bar.
    static constexpr int kSmallestSize = 64;
    static constexpr int kLargestSize = 8192;

    // faces must outlive the picture; cup is the hole centre.
    CoursePicture(const std::vector<Polygon*>& faces, const Triple& start, const Triple& cup, int size);

    // Outlines these faces (indices in the course file) in red as well.
    void markFaces(const std::set<int>& faces);
    // Rings these places in red, over the paths.
    void markSpots(const std::vector<Triple>& spots);
    // The ball's centres through one stroke, drawn after those added before.
    void addPath(const std::vector<Triple>& path);

    // Every face outlined in red: those that look down and those marked.
    std::set<int> getRedFaces() const;
    const TopView& getView() const { return m_view; }

    // PNG, or SVG when the name ends in ".svg". A file that cannot be written
    // throws CourseProblem naming it.
    void write(const std::filesystem::path& out) const;

private:
    // Draws the picture into file as SVG or PNG; cairo's status.
    cairo_status_t render(AtomicFile& file, bool svg) const;
    void draw(cairo_t* cairo) const;
    void drawFaces(cairo_t* cairo) const;
    void drawRedOutlines(cairo_t* cairo) const;
    void drawPaths(cairo_t* cairo) const;
    void drawMarks(cairo_t* cairo) const;
    void drawSpots(cairo_t* cairo) const;
    void drawScaleBar(cairo_t* cairo) const;
    void traceFace(cairo_t* cairo, const Polygon& face) const;

    const std::vector<Polygon*>& m_faces;
    Triple m_start;
    Triple m_cup;
    TopView m_view;
    std::set<int> m_markedFaces;
    std::vector<Triple> m_spots;
    std::vector<std::vector<Triple>> m_paths;
};
