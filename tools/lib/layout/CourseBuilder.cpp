/*
 * Turns a layout into faces in two steps, reading pieces and then meshing them, and keeps the
 * faces for write and sourceMap. Those two use whatever the last read left, so call them only
 * after it returned true; on false, m_error tells why.
 */
#include "layout/CourseBuilder.h"

#include <sstream>
#include <variant>

#include "layout/LayoutReader.h"
#include "layout/PieceMesher.h"
#include "layout/SceneWriter.h"
#include "layout/SourceMap.h"
#include "text/TextFile.h"

bool CourseBuilder::read(std::istream& layout, const std::string& layoutName)
{
    m_faces.clear();
    m_cupTiles.clear();
    std::vector<LayoutPiece> pieces;
    LayoutReader reader(layout, layoutName);
    if (!reader.read(pieces)) {
        m_error = reader.getError();
        return false;
    }
    // Gathered before meshing, so the cup tiles stay filled even when the mesher then fails.
    for (const LayoutPiece& piece : pieces) {
        if (const auto* cup = std::get_if<LayoutPiece::Cup>(&piece.shape)) {
            m_cupTiles.push_back({{cup->x, cup->y, cup->z}, cup->radius});
        }
    }
    PieceMesher mesher(layoutName);
    if (!mesher.mesh(pieces, m_faces)) {
        m_error = mesher.getError();
        return false;
    }
    // A course of no faces is no course: the ball would fall from the start.
    if (m_faces.empty()) {
        // The fault belongs to the layout as a whole, hence no line number.
        m_error = {layoutName, FileError::kNoLine, "makes no faces: a course needs a green at least"};
        return false;
    }
    return true;
}

// When the file itself cannot be read, the faces and cup tiles of an earlier read stay, since only
// read clears them.
bool CourseBuilder::readFile(const std::string& layoutPath)
{
    std::string text;
    if (!TextFile(layoutPath.c_str()).read(text, m_error)) {
        return false;
    }
    std::istringstream layout(text);
    return read(layout, layoutPath);
}

void CourseBuilder::write(std::ostream& scene) const
{
    SceneWriter::write(scene, m_faces);
}

std::string CourseBuilder::sourceMap(const std::string& layoutName, const std::string& sceneText) const
{
    return SourceMap::text(m_faces, layoutName, sceneText);
}
