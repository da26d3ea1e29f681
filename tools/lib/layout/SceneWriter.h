#pragma once

#include <ostream>
#include <vector>

#include "layout/MeshFace.h"

// Writes faces as a course file: the vertex count, the vertices with shared
// corners merged, the face count, and each face's corner indices and colour.
class SceneWriter {
public:
    static void write(std::ostream& out, const std::vector<MeshFace>& faces);
};
