#pragma once

#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "SceneWriter.h"

// Turns a course layout of a few large pieces (level greens, sloping patches,
// walls and a cup cut into the green) into the triangles of a course file.
//
// A layout is text, one piece per line; "#" starts a comment. Colours are named
// first and pieces refer to them by name:
//
//   colour NAME r g b [r g b]
//       the second colour, when given, paints every other stripe of a green,
//       patch or cup tile (stripes one unit wide across z, like a mown lawn)
//       and the top of a wall
//   green  COLOUR x0 z0 x1 z1 y cell
//       a level rectangle at height y, split into squares of at most cell a side
//   patch  COLOUR cell x y z x y z x y z x y z
//       four corners in order around the edge: a ramp or any other surface,
//       split like a green; every triangle faces up
//   triangle COLOUR x y z x y z x y z
//       a single face, facing up: a corner piece that no rectangle fits
//   wall   COLOUR height thickness x y z x y z ...
//       a wall standing on the line through the points (its foot at each point's
//       y); the playing side is the left of someone walking from point to point,
//       the wall's thickness goes to the right; a thickness of 0 gives the
//       upright face alone, e.g. the face of a step; a wall whose last point
//       is its first is closed
//   cup    COLOUR PITCOLOUR x z y tile radius floor
//       a square tile of side tile centred on (x, z) at height y with an
//       eight-sided opening of the given radius and a pit down to height floor;
//       green cells that fall inside the tile are left out, so greens around a
//       cup must be split along the tile's edges
//
// Walls and pit sides are written first: when a ball touches both a wall and the
// green it rolls on, the green, coming later, is the face that supports it.
class CourseBuilder {
public:
    // Reads a whole layout; on a malformed line returns false and sets error to
    // "line N: what is wrong". The pieces read before stay.
    bool read(std::istream& in, std::string& error);

    // The course file: vertex count, vertices, face count, faces.
    void write(std::ostream& out) const;

    int getFaceCount() const { return static_cast<int>(m_sides.size() + m_surfaces.size()); }

    using Point = SceneWriter::Point;

    // A colour or a pair of colours, each as the course file writes it ("r g b").
    struct Paint {
        std::string first;
        std::string second;
    };

private:
    struct Face {
        Point corners[3];
        std::string colour;
    };
    struct WallEnd {
        Point at;
        Point outward;  // along the wall, away from it
        Point left;     // towards the course
    };
    struct Tile {
        double minX;
        double minZ;
        double maxX;
        double maxZ;
    };
    // A green or patch waits for the end of the layout, when every cup tile it
    // must leave out is known.
    struct Patch {
        Paint paint;
        Point corners[4];
        double cell;
        int line;
    };

    bool readLine(const std::string& line, int number, std::string& error);
    bool readColour(std::istream& words, std::string& error);
    bool readGreen(std::istream& words, int line, std::string& error);
    bool readPatch(std::istream& words, int line, std::string& error);
    bool readTriangle(std::istream& words, std::string& error);
    bool readWall(std::istream& words, std::string& error);
    bool readCup(std::istream& words, std::string& error);
    bool readPaint(std::istream& words, Paint& paint, std::string& error) const;

    bool splitPatch(const Patch& patch, std::string& error);
    enum class TileFit { Outside, Inside, Partly };
    TileFit fitToTiles(Point cellMin, Point cellMax) const;
    void addFacing(std::vector<Face>& list, const std::string& colour, Point a, Point b, Point c, Point front);
    void addQuadFacing(std::vector<Face>& list, const std::string& colour, const Point (&corners)[4], Point front);
    void addWallSegment(const Paint& paint, Point from, Point to, double height, double thickness);
    void addWallEnds(const Paint& paint, const std::vector<Point>& points, double height, double thickness);
    // An upright face standing on the line from one point to the other.
    void addUpright(const std::string& colour, Point from, Point to, double height, Point front);

    std::map<std::string, Paint> m_paints;
    std::vector<Tile> m_tiles;
    std::vector<Patch> m_patches;
    std::vector<Face> m_sides;
    std::vector<Face> m_surfaces;
    bool m_collapsed = false;
};
