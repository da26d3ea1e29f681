#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "layout/FaceSource.h"
#include "layout/MeshFace.h"
#include "text/FileError.h"

// The source map that `build` writes beside a scene (scene.txt → scene.map):
// for each face, in the order of the scene, the layout line and piece that
// made it. The game never reads it; a course without one works as before, and
// the course command then names faces by their scene lines alone.
//
//   # ...comment...
//   layout course.layout                 the layout, from the map's folder
//   scene fnv1a64:0123456789abcdef       the hash of the scene it was built with
//   faces 476
//   0 12 wall front                      face, layout line, piece, part
class SourceMap {
public:
    // Where the map of a scene file lies.
    static std::filesystem::path beside(const std::filesystem::path& sceneFile);
    // The map's text for the faces written as sceneText from the layout.
    static std::string text(const std::vector<MeshFace>& faces, const std::string& layoutName,
                            const std::string& sceneText);

    // The map beside the scene, checked against the scene's text: nothing
    // when there is none; when it cannot be used (malformed, or made for
    // another scene), nothing and problem says why.
    static std::optional<SourceMap> readBeside(const std::filesystem::path& sceneFile, const std::string& sceneText,
                                               std::optional<FileError>& problem);

    // The source of a face, or null when the map has none for it.
    const FaceSource* of(int face) const;
    // The layout as the map names it.
    const std::string& getLayout() const { return m_layout; }

private:
    bool parse(const std::string& text, const std::string& sceneText, FileError& error);

    std::string m_layout;
    std::vector<FaceSource> m_sources;
};
