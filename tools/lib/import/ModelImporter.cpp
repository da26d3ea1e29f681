#include "import/ModelImporter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <assimp/DefaultIOSystem.h>
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include "input/CourseProblem.h"
#include "layout/SceneFormat.h"
#include "layout/SceneWriter.h"
#include "import/SeparateProcess.h"
#include "course/Polygon.h"
#include "geometry/Color.h"
#include "platform/RegularFile.h"

namespace {

using Point = LayoutPoint;
using Placement = aiMatrix4x4t<double>;

using Format = ModelImporter::Format;

struct Extension {
    const char* name;
    Format format;
};

constexpr Extension kExtensions[] = {
    {".obj", Format::Obj}, {".gltf", Format::Gltf}, {".glb", Format::Gltf},
    {".stl", Format::Stl}, {".ply", Format::Ply},
};

// The colour of a face whose model gives it none: a course green.
constexpr Color kDefaultGreen(0.0, 0.6, 0.0);

constexpr unsigned kTriangleCorners = Polygon::kCorners;

// Polygons are cut into triangles after the model has been checked; points and
// lines stay as they are and are left out when the faces are taken.
constexpr unsigned kCheckStep = aiProcess_ValidateDataStructure;
constexpr unsigned kTriangleSteps = aiProcess_Triangulate;
constexpr const char* kPlyHeaderEnd = "end_header";

// Assimp meets some damaged files with a loop of hundreds of millions of
// turns or an allocation of gigabytes. A model of the largest size a course may
// have takes a few seconds and a few hundred megabytes.
// A reader that sleeps (on a named pipe, say) uses no processor time: the
// wall-clock limit leaves a busy machine room for the processor's.
constexpr SeparateProcess::Limits kReaderLimits{60, 2LL << 30, 120};

// Files the model names (an OBJ's materials, a glTF's buffers) are looked at
// and opened only when they are regular files: opening a named pipe, as the
// default file system does even to see whether a file is there, would wait
// for a writer.
class RegularFilesOnly : public Assimp::DefaultIOSystem {
public:
    bool Exists(const char* file) const override { return RegularFile(file).isOpen(); }

    Assimp::IOStream* Open(const char* file, const char* mode) override
    {
        if (RegularFile(file).getStatus() == RegularFile::Status::kNotRegular) {
            return nullptr;
        }
        return DefaultIOSystem::Open(file, mode);
    }
};

std::optional<Format> formatOf(const std::filesystem::path& model)
{
    std::string extension = model.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const Extension& known : kExtensions) {
        if (extension == known.name) {
            return known.format;
        }
    }
    return std::nullopt;
}

// Assimp's messages may run over several lines; the command prints one.
std::string oneLine(std::string text)
{
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    const std::size_t end = text.find_last_not_of(' ');
    return text.substr(0, end == std::string::npos ? 0 : end + 1);
}

// Whether a material is the one the reader makes up for faces that have none
// in the file: the OBJ reader names it, the glTF reader puts it after the
// file's own, and STL and PLY files have no material colours at all.
bool isStandIn(Format format, const aiScene& scene, unsigned index)
{
    switch (format) {
    case Format::Obj:
        return scene.mMaterials[index]->GetName() == aiString(AI_DEFAULT_MATERIAL_NAME);
    case Format::Gltf:
        return index + 1 == scene.mNumMaterials;
    case Format::Stl:
    case Format::Ply:
        break;
    }
    return true;
}

double intensity(double component)
{
    return component >= 0.0 ? std::min(component, 1.0) : 0.0;
}

Color colorOf(const aiColor4D& colour)
{
    return Color(intensity(colour.r), intensity(colour.g), intensity(colour.b));
}

// Each material's colour; the made-up ones and those without a colour give the default.
std::vector<Color> materialColours(Format format, const aiScene& scene)
{
    std::vector<Color> colours(scene.mNumMaterials, kDefaultGreen);
    for (unsigned i = 0; i < scene.mNumMaterials; ++i) {
        aiColor4D colour;
        const aiMaterial& material = *scene.mMaterials[i];
        if (isStandIn(format, scene, i)) {
            continue;
        }
        if (material.Get(AI_MATKEY_BASE_COLOR, colour) == AI_SUCCESS ||
            material.Get(AI_MATKEY_COLOR_DIFFUSE, colour) == AI_SUCCESS) {
            colours[i] = colorOf(colour);
        }
    }
    return colours;
}

Color meanVertexColour(const aiMesh& mesh, const aiFace& face)
{
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    for (unsigned k = 0; k < kTriangleCorners; ++k) {
        const Color corner = colorOf(mesh.mColors[0][face.mIndices[k]]);
        red += corner.getRed();
        green += corner.getGreen();
        blue += corner.getBlue();
    }
    return Color(red / kTriangleCorners, green / kTriangleCorners, blue / kTriangleCorners);
}

// Assimp's PLY reader reads header lines until it meets the header's end, and
// never stops on a file that ends before it.
bool hasPlyHeaderEnd(const std::filesystem::path& model)
{
    std::string problem;
    std::istringstream in(RegularFile::readWhole(model.c_str(), problem).value_or(""));
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first;
        if (words >> first && first == kPlyHeaderEnd) {
            return true;
        }
    }
    return false;
}

unsigned primitiveOf(const aiFace& face)
{
    switch (face.mNumIndices) {
    case 1:
        return aiPrimitiveType_POINT;
    case 2:
        return aiPrimitiveType_LINE;
    case kTriangleCorners:
        return aiPrimitiveType_TRIANGLE;
    default:
        return aiPrimitiveType_POLYGON;
    }
}

// A file cut short can leave faces without corners, which Assimp's cutting of
// polygons takes for polygons.
bool hasEmptyFace(const aiScene& scene)
{
    for (unsigned i = 0; i < scene.mNumMeshes; ++i) {
        const aiMesh& mesh = *scene.mMeshes[i];
        if (std::any_of(mesh.mFaces, mesh.mFaces + mesh.mNumFaces,
                        [](const aiFace& face) { return face.mNumIndices == 0; })) {
            return true;
        }
    }
    return false;
}

// Marks each mesh with the kinds of primitive its faces really are. Assimp's
// cutting of polygons trusts these marks and stops the process when a damaged
// file gave wrong ones.
void markPrimitives(aiScene& scene)
{
    for (unsigned i = 0; i < scene.mNumMeshes; ++i) {
        aiMesh& mesh = *scene.mMeshes[i];
        mesh.mPrimitiveTypes = 0;
        for (const aiFace* face = mesh.mFaces; face != mesh.mFaces + mesh.mNumFaces; ++face) {
            mesh.mPrimitiveTypes |= primitiveOf(*face);
        }
    }
}

bool isTriangle(const aiFace& face)
{
    return face.mNumIndices == kTriangleCorners;
}

// Calls visit with every mesh the node tree places and its placement in the
// model, node by node from the root, without recursion: a file may nest its
// nodes deeply.
void forEachPlacedMesh(const aiScene& scene, const std::function<void(const aiMesh&, const Placement&)>& visit)
{
    std::vector<std::pair<const aiNode*, Placement>> pending{{scene.mRootNode, Placement()}};
    while (!pending.empty()) {
        const auto [node, parent] = pending.back();
        pending.pop_back();
        const Placement placement = parent * static_cast<Placement>(node->mTransformation);
        for (unsigned i = 0; i < node->mNumMeshes; ++i) {
            visit(*scene.mMeshes[node->mMeshes[i]], placement);
        }
        for (unsigned i = node->mNumChildren; i > 0; --i) {
            pending.emplace_back(node->mChildren[i - 1], placement);
        }
    }
}

long long countTriangles(const aiScene& scene)
{
    long long count = 0;
    forEachPlacedMesh(scene, [&count](const aiMesh& mesh, const Placement&) {
        count += std::count_if(mesh.mFaces, mesh.mFaces + mesh.mNumFaces, isTriangle);
    });
    return count;
}

// Every coordinate a number not beyond the largest.
bool isWithinReach(const Point& p)
{
    const auto within = [](double c) { return std::fabs(c) <= ModelImporter::kLargestCoordinate; };
    return within(p.x) && within(p.y) && within(p.z);
}

std::string describe(const Point& p)
{
    return "(" + SceneFormat::number(p.x) + ", " + SceneFormat::number(p.y) + ", " + SceneFormat::number(p.z) + ")";
}

} // namespace

ModelImporter::ModelImporter(std::filesystem::path model, const Options& options)
    : m_model(std::move(model)), m_options(options)
{
}

CourseProblem ModelImporter::problem(const std::string& what) const
{
    return CourseProblem(m_model.string() + ": " + what);
}

std::string ModelImporter::read()
{
    const std::optional<Format> format = formatOf(m_model);
    if (!format) {
        throw problem("not a model import reads (.obj, .gltf, .glb, .stl or .ply)");
    }
    const RegularFile file(m_model.c_str());
    if (!file.isOpen()) {
        throw problem(file.getProblem());
    }
    if (*format == Format::Ply && !hasPlyHeaderEnd(m_model)) {
        throw problem("cannot be read: the PLY header has no end_header line");
    }
    const std::string answer =
        SeparateProcess::run([this, format] { return readWithAssimp(*format); },
                             problem("cannot be read: the model reader failed").what(), kReaderLimits);
    const std::size_t counted = answer.find('\n');
    std::istringstream(answer.substr(0, counted)) >> m_triangles >> m_flattened;
    return answer.substr(counted + 1);
}

std::string ModelImporter::readWithAssimp(Format format) const
{
    Assimp::Importer importer;
    importer.SetIOHandler(new RegularFilesOnly);
    const aiScene* scene = importer.ReadFile(m_model.string(), kCheckStep);
    if (scene != nullptr && hasEmptyFace(*scene)) {
        throw problem("cannot be read: a face has no corners (is the file cut short?)");
    }
    if (scene != nullptr) {
        // The importer keeps its scene and changes it in place as it goes on.
        markPrimitives(*const_cast<aiScene*>(scene));
        scene = importer.ApplyPostProcessing(kTriangleSteps);
    }
    if (scene == nullptr) {
        throw problem("cannot be read: " + oneLine(importer.GetErrorString()));
    }
    const long long triangles =
        scene->mRootNode == nullptr || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) != 0 ? 0 : countTriangles(*scene);
    if (triangles == 0) {
        throw problem("holds no triangles (points and lines are left out)");
    }
    if (triangles > kMostFaces) {
        throw problem("holds " + std::to_string(triangles) + " triangles, more than the " + std::to_string(kMostFaces) +
                      " a course may have");
    }
    std::vector<MeshFace> faces;
    const long long flattened = addFaces(*scene, format, faces);
    if (flattened == triangles) {
        throw problem("every triangle is too small to keep its area with six decimals; try a larger --scale");
    }
    std::ostringstream answer;
    answer << triangles << " " << flattened << "\n";
    SceneWriter::write(answer, faces);
    return answer.str();
}

long long ModelImporter::addFaces(const aiScene& scene, Format format, std::vector<MeshFace>& faces) const
{
    const std::vector<Color> materials = materialColours(format, scene);
    long long number = 0;
    long long flattened = 0;
    forEachPlacedMesh(scene, [&](const aiMesh& mesh, const Placement& placement) {
        // A mirroring placement turns the faces' fronts over; turning them back keeps them.
        const bool reverse = (placement.Determinant() < 0.0) != m_options.flipWinding;
        const Color material = mesh.mMaterialIndex < materials.size() ? materials[mesh.mMaterialIndex] : kDefaultGreen;
        for (const aiFace* face = mesh.mFaces; face != mesh.mFaces + mesh.mNumFaces; ++face) {
            if (!isTriangle(*face)) {
                continue;
            }
            ++number;
            Point corners[kTriangleCorners];
            for (unsigned k = 0; k < kTriangleCorners; ++k) {
                corners[k] = place(placement * static_cast<aiVector3t<double>>(mesh.mVertices[face->mIndices[k]]));
                if (!isWithinReach(corners[k])) {
                    throw problem("triangle " + std::to_string(number) + " has a corner at " + describe(corners[k]) +
                                  ": each coordinate must be a number within " +
                                  SceneFormat::number(kLargestCoordinate) + " of 0 once turned and scaled");
                }
            }
            if (reverse) {
                std::swap(corners[1], corners[2]);
            }
            if (!SceneFormat::keepsArea(corners[0], corners[1], corners[2])) {
                ++flattened;
                continue;
            }
            const Color colour = mesh.HasVertexColors(0) ? meanVertexColour(mesh, *face) : material;
            faces.push_back({{corners[0], corners[1], corners[2]},
                             SceneFormat::numbers(colour.getRed(), colour.getGreen(), colour.getBlue()),
                             FaceSource()});
        }
    });
    return flattened;
}

LayoutPoint ModelImporter::place(const aiVector3t<double>& placed) const
{
    const double scale = m_options.scale;
    return m_options.up == Up::Z ? Point{placed.x * scale, placed.z * scale, -placed.y * scale}
                                 : Point{placed.x * scale, placed.y * scale, placed.z * scale};
}
