#pragma once

#include <string>
#include <vector>

#include "layout/LayoutPiece.h"
#include "layout/MeshFace.h"
#include "layout/OpenEdges.h"
#include "text/FileError.h"

// Cuts the pieces of a layout into the triangles of a course, each facing the
// side a ball plays on. Walls and pit sides come first: when a ball touches
// both a wall and the green it rolls on, the green, coming later, is the face
// that supports it. Greens and patches are cut last, once every cup tile that
// they must leave out is known. One mesher cuts one layout.
class PieceMesher {
public:
    // layoutName only names the layout in the error.
    explicit PieceMesher(std::string layoutName);

    // Appends the faces of all pieces; false at the first piece that cannot
    // be cut, which getError then describes with the piece's line.
    bool mesh(const std::vector<LayoutPiece>& pieces, std::vector<MeshFace>& faces);
    const FileError& getError() const { return m_error; }

private:
    struct Tile {
        double minX;
        double minZ;
        double maxX;
        double maxZ;
    };
    struct PatchOnLine {
        LayoutPiece::Patch patch;
        int line;
        FaceSource::Piece piece;
        FaceSource::Part part;
    };
    enum class TileFit { Outside, Inside, Partly };
    // A side of a bevelled green, from corner to corner, and the way out of it.
    struct BevelSide {
        LayoutPoint from;
        LayoutPoint to;
        LayoutPoint outward;
    };

    void cut(const LayoutPiece::Green& green, int line);
    void cutBevelled(const LayoutPiece::Green& green, const LayoutPiece& piece, const OpenEdges& open);
    void addBevel(const LayoutPiece::Paint& paint, const BevelSide& side, double from, double to, bool mitreFrom,
                  bool mitreTo, const LayoutPiece& piece, const OpenEdges& open);
    void addSkirt(const LayoutPiece::Paint& paint, LayoutPoint a, LayoutPoint b, LayoutPoint outward);
    void addStrip(const LayoutPiece::Paint& paint, const LayoutPoint (&corners)[4], double cellAlong, double cellAcross,
                  FaceSource::Part part);
    void cutSquare(const LayoutPiece::Green& green, int line);
    void cut(const LayoutPiece::Patch& patch, int line);
    void cut(const LayoutPiece::Triangle& triangle, int line);
    void cut(const LayoutPiece::Wall& wall, int line);
    void cut(const LayoutPiece::Cup& cup, int line);
    bool splitPatch(const PatchOnLine& patch);
    static std::string partlyOnTile(LayoutPoint cellMin, LayoutPoint cellMax, const Tile& tile);
    // tile is set to the tile a cell meets, inside it or in part.
    TileFit fitToTiles(LayoutPoint cellMin, LayoutPoint cellMax, Tile& tile) const;
    void addFacing(std::vector<MeshFace>& list, const std::string& colour, LayoutPoint a, LayoutPoint b, LayoutPoint c,
                   LayoutPoint front, FaceSource::Part part);
    void addQuadFacing(std::vector<MeshFace>& list, const std::string& colour, const LayoutPoint (&corners)[4],
                       LayoutPoint front, FaceSource::Part part);
    void addWallSegment(const LayoutPiece::Paint& paint, LayoutPoint from, LayoutPoint to, double height,
                        double thickness);
    void addBacking(const LayoutPiece::Wall& wall);
    void addCap(const LayoutPiece::Wall& wall, LayoutPoint point, LayoutPoint pointing);
    void addWallEnds(const LayoutPiece::Paint& paint, const std::vector<LayoutPoint>& points, double height,
                     double thickness);
    // An upright face standing on the line from one point to the other.
    void addUpright(const std::string& colour, LayoutPoint from, LayoutPoint to, double height, LayoutPoint front,
                    FaceSource::Part part);
    bool fail(int line, std::string message);

    FileError m_error;
    std::vector<Tile> m_tiles;
    std::vector<PatchOnLine> m_patches;
    std::vector<MeshFace> m_sides;
    std::vector<MeshFace> m_surfaces;
    bool m_collapsed = false;
    // The line and piece being cut, given to each face it makes.
    FaceSource m_source;
};
