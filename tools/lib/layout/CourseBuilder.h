#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "layout/LayoutPoint.h"
#include "layout/MeshFace.h"
#include "text/FileError.h"

// Builds a course file from a layout (its language is described in
// LayoutReader.h): LayoutReader reads the pieces, PieceMesher cuts them into
// faces and SceneWriter writes them with their shared corners merged.
class CourseBuilder {
public:
    // Reads a whole layout and makes its faces; false at the first problem
    // (a layout that makes no face is one), which getError then describes. layoutName names the layout there; text
    // of no file, named "", has its problems told by line alone.
    bool read(std::istream& layout, const std::string& layoutName);
    // The same for a layout file; only a regular file is read.
    bool readFile(const std::string& layoutPath);

    // The course file: vertex count, vertices, face count, faces.
    void write(std::ostream& scene) const;
    // The source map of the faces written as sceneText (see SourceMap), naming
    // the layout as layoutName.
    std::string sourceMap(const std::string& layoutName, const std::string& sceneText) const;

    int getFaceCount() const { return static_cast<int>(m_faces.size()); }
    // Each cup tile of the layout: its centre at the height of its surface,
    // and the radius of its pit.
    struct CupTile {
        LayoutPoint centre;
        double radius;
    };
    const std::vector<CupTile>& getCupTiles() const { return m_cupTiles; }
    const FileError& getError() const { return m_error; }

private:
    std::vector<MeshFace> m_faces;
    std::vector<CupTile> m_cupTiles;
    FileError m_error;
};
