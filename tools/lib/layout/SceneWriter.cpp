/*
 * Builds the face lines in memory first, because the vertex count and table that precede them in
 * the output are complete only once every corner has been through the merger.
 */
#include "layout/SceneWriter.h"

#include <string>

#include "layout/VertexMerger.h"

void SceneWriter::write(std::ostream& out, const std::vector<MeshFace>& faces)
{
    VertexMerger vertices;
    std::vector<std::string> lines;
    for (const MeshFace& face : faces) {
        std::string line;
        for (const LayoutPoint& corner : face.corners) {
            // The space after the last index also sets off the colour.
            line += std::to_string(vertices.indexOf(corner)) + " ";
        }
        lines.push_back(line + face.colour);
    }
    out << vertices.getVertices().size() << "\n";
    for (const std::string& vertex : vertices.getVertices()) {
        out << vertex << "\n";
    }
    out << lines.size() << "\n";
    for (const std::string& line : lines) {
        out << line << "\n";
    }
}
