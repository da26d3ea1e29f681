#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <assimp/vector3.h>

#include "input/CourseProblem.h"
#include "layout/LayoutPoint.h"
#include "layout/MeshFace.h"

struct aiScene;

// Reads a model that a 3D tool exported (Wavefront OBJ with its MTL, glTF 2.0
// as .gltf or .glb, STL, PLY) with Assimp and turns its triangles into course
// faces. Polygons are cut into triangles, points and lines are left out, and
// every node's placement in the model is applied; a mirroring placement keeps
// the fronts of its faces. A face takes the mean of its corners' vertex colours
// where the model has them, else its material's colour (the diffuse colour; in
// glTF the base colour factor), else a green: a face without a material of its
// own in the file has no colour. STL and PLY carry no material colours.
// Assimp runs in a separate process: a model that makes it fail gives a
// CourseProblem like any other bad model.
class ModelImporter {
public:
    enum class Up { Y, Z };
    enum class Format { Obj, Gltf, Stl, Ply };

    struct Options {
        // The model's up axis; a z-up model is turned so that z becomes y,
        // keeping its handedness and so the fronts of its faces.
        Up up = Up::Y;
        // Course units per model unit, applied after turning.
        double scale = 1.0;
        // Reverses every face, for a model whose faces look down.
        bool flipWinding = false;
    };

    // The bounds that keep an import from asking for endless work or from
    // writing coordinates far beyond any course (where the game's floats no
    // longer hold six decimals).
    static constexpr double kLargestCoordinate = 1e6;
    static constexpr long long kMostFaces = 1000000;

    ModelImporter(std::filesystem::path model, const Options& options);

    // The course file of the model's faces in the model's order, leaving out
    // those that six decimals would leave without an area. Throws
    // CourseProblem with "MODEL: what is wrong" when the model cannot be read,
    // holds no triangles, is larger than kMostFaces or reaches beyond
    // kLargestCoordinate.
    std::string read();

    // How many triangles the model held, and how many of them were left out.
    long long getTriangleCount() const { return m_triangles; }
    long long getFlattenedCount() const { return m_flattened; }

private:
    CourseProblem problem(const std::string& what) const;
    // The counts of triangles and of those left out on the first line, then
    // the course file; runs in the separate process.
    std::string readWithAssimp(Format format) const;
    // Returns how many were left out.
    long long addFaces(const aiScene& scene, Format format, std::vector<MeshFace>& faces) const;
    // A corner placed in the model, turned and scaled into the course.
    LayoutPoint place(const aiVector3t<double>& placed) const;

    std::filesystem::path m_model;
    Options m_options;
    long long m_triangles = 0;
    long long m_flattened = 0;
};
