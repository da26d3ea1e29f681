#pragma once

#include <string>
#include <variant>
#include <vector>

#include "layout/LayoutPoint.h"

// One piece of a course layout, as LayoutReader reads it from its line and
// PieceMesher cuts it into faces (the layout language is described in
// LayoutReader.h). Every value has been checked by the reader.
struct LayoutPiece {
    // A colour or a pair of colours, each as the course file writes it ("r g b").
    struct Paint {
        std::string first;
        std::string second;
    };
    // A level rectangle, x0 < x1 and z0 < z1.
    struct Green {
        Paint paint;
        double x0;
        double z0;
        double x1;
        double z1;
        double y;
        double cell;
        // Bevels its open sides (see PieceMesher).
        bool bevel;
    };
    struct Patch {
        Paint paint;
        LayoutPoint corners[4];
        double cell;
    };
    struct Triangle {
        Paint paint;
        LayoutPoint corners[3];
    };
    struct Wall {
        Paint paint;
        double height;
        double thickness;
        std::vector<LayoutPoint> points;
        // Backs its playing side with thin faces just behind it (see PieceMesher).
        bool backed;
    };
    struct Cup {
        Paint paint;
        Paint pitPaint;
        double x;
        double z;
        double y;
        double tile;
        double radius;
        double floor;
    };
    using Shape = std::variant<Green, Patch, Triangle, Wall, Cup>;

    Shape shape;
    int line;
};
