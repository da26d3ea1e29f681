#pragma once

#include <map>
#include <string>
#include <vector>

#include "layout/LayoutPoint.h"

// The vertex table of a course file: corners that the file prints alike are
// one vertex, numbered in the order they are first met.
class VertexMerger {
public:
    // The index of the corner's vertex, added when it is new.
    int indexOf(LayoutPoint corner);

    // The vertices as the file writes them, "x y z".
    const std::vector<std::string>& getVertices() const { return m_vertices; }

private:
    std::map<std::string, int> m_index;
    std::vector<std::string> m_vertices;
};
