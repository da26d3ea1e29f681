#pragma once

#include <istream>
#include <map>
#include <string>
#include <vector>

#include "layout/LayoutPiece.h"
#include "text/FileError.h"
#include "text/NumberReader.h"
#include "text/WordReader.h"

// Reads a course layout: a few large pieces (level greens, sloping patches,
// walls and a cup cut into the green) that PieceMesher turns into the
// triangles of a course file.
//
// A layout is text, one piece per line; "#" starts a comment. Colours are named
// first and pieces refer to them by name:
//
//   colour NAME r g b [r g b]
//       the second colour, when given, paints every other stripe of a green,
//       patch or cup tile (stripes one unit wide across z, like a mown lawn)
//       and the top of a wall
//   green  COLOUR x0 z0 x1 z1 y cell [bevel]
//       a level rectangle at height y, split into squares of at most cell a side;
//       with "bevel" its open sides get small cells and a bevel (PieceMesher)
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
//   wall   COLOUR height thickness x y z x y z ... backed
//       the same wall backed just behind its playing side (see PieceMesher)
//   cup    COLOUR PITCOLOUR x z y tile radius floor
//       a square tile of side tile centred on (x, z) at height y with an
//       eight-sided opening of the given radius and a pit down to height floor;
//       green cells that fall inside the tile are left out, so greens around a
//       cup must be split along the tile's edges
//
// Every number is a whole word, read as the stream extraction operator reads a
// double, and lies between -10000 and 10000.
class LayoutReader {
public:
    // fileName only names the layout in the error.
    LayoutReader(std::istream& layout, std::string fileName);

    // Appends the pieces in layout order; false at the first problem, which
    // getError then describes (the pieces read before it stay appended).
    bool read(std::vector<LayoutPiece>& pieces);
    const FileError& getError() const { return m_error; }

private:
    class LineWords;

    bool readLine(const std::vector<std::string>& words, int line, std::vector<LayoutPiece>& pieces,
                  std::string& problem);
    bool readShape(const std::string& kind, LineWords& words, LayoutPiece::Shape& shape, std::string& problem);
    bool readColour(LineWords& words, std::string& problem);
    bool readPaint(LineWords& words, LayoutPiece::Paint& paint, std::string& problem);
    bool readGreen(LineWords& words, LayoutPiece::Shape& shape, std::string& problem);
    bool readPatch(LineWords& words, LayoutPiece::Shape& shape, std::string& problem);
    bool readTriangle(LineWords& words, LayoutPiece::Shape& shape, std::string& problem);
    bool readWall(LineWords& words, LayoutPiece::Shape& shape, std::string& problem);
    bool readCup(LineWords& words, LayoutPiece::Shape& shape, std::string& problem);
    bool isOutOfBounds(const std::string& word);
    bool refuseOverlaps(const std::vector<LayoutPiece>& pieces);

    WordReader m_words;
    NumberReader m_numbers;
    std::map<std::string, LayoutPiece::Paint> m_paints;
    // The line that first used each colour: a colour defined again after it
    // would paint the pieces before and after differently.
    std::map<std::string, int> m_firstUse;
    int m_line = 0;
    FileError m_error;
};
