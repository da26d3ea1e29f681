#pragma once

#include <optional>
#include <string>

// Which layout line and piece made a face, and which part of the piece it is:
// what the source map beside a built scene records for each face, so that a
// finding can send the course maker to the layout line that made it.
struct FaceSource {
    enum class Piece { Green, Patch, Triangle, Wall, Cup };
    enum class Part {
        Cell,     // a cell of a green or patch
        Bevel,    // the bevel a green builds along its open sides
        Mouth,    // the widened bevel where an open side meets a surface going on from the green
        Skirt,    // the strip just under a bevel's outer edge
        Face,     // a triangle's one face
        Front,    // the upright face of a wall on its playing side
        Top,      // the top of a wall
        Back,     // the upright face of a wall behind its body
        End,      // a face closing an open end of a wall
        Corner,   // a face closing a wall's body where it turns
        Backing,  // a face just behind a backed wall's playing side
        Cap,      // a face across the point of a backed wall's jutting corner or end
        Tile,     // the tile of a cup
        PitSide,  // an upright face of a cup's pit
        PitFloor, // the floor of a cup's pit
    };

    int line = 0;
    Piece piece = Piece::Green;
    Part part = Part::Cell;

    // The words the source map writes: "green", "end", ...
    static const char* nameOf(Piece piece);
    static const char* nameOf(Part part);
    static std::optional<Piece> pieceNamed(const std::string& name);
    static std::optional<Part> partNamed(const std::string& name);
};
