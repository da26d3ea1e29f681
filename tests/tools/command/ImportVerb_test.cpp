/*
 * Runs the course importer as a command on small models built in memory and checks the course
 * folder it writes, its report and its exit status. The helpers at the top hold one unit square
 * and write it as OBJ, glTF, GLB, STL and PLY, so that the formats can be held to the same two
 * triangles. A test writes its model into a temporary folder, imports it into a course folder,
 * then reads scene.txt back through the game's parser and compares the faces as sorted text. Later
 * tests cover files already in the folder, a stroke played on an imported green, and input that
 * must be refused.
 */
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "input/CourseInput.h"
#include "play/CourseFolder.h"
#include "import/CourseStarter.h"
#include "layout/SceneFormat.h"
#include "import/SeparateProcess.h"
#include "course/SceneParser.h"
#include "play/CourseRules.h"
#include "play/StartSettings.h"
#include "platform/ExitStatus.h"
#include "play/StrokeSimulator.h"
#include "support/ChildProcess.h"
#include "support/CommandRun.h"
#include "support/PuttingGreen.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// The course the links and the keys of input.txt are compared with. It is read from the source
// tree, so the tests need that tree in place when they run.
const fs::path kClassic = fs::path(MINIGOLF_SOURCE_DIR) / "courses" / "classic";

// Puts the program name and the verb before the arguments, so callers give just what follows
// "import": the model, the course folder, then options.
CommandRun runImport(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"minigolf-course", "import"});
    return CommandRun::ofCourseCommand(arguments);
}

// Expected and actual numbers both go through this one formatter, so faces can be compared as text
// without a tolerance.
std::string number(float value) { return SceneFormat::number(value); }

std::string point(const Triple& p) { return number(p.getX()) + " " + number(p.getY()) + " " + number(p.getZ()); }

// A face as "x y z, x y z, x y z: r g b", starting from its least corner so
// that the order around it, which says where its front is, stays.
std::string describe(std::array<std::string, 3> corners, const std::string& colour)
{
    // The least corner is least as text, not as a number: "-1 0 1" comes before "0 0 0" because
    // '-' sorts before '0'. That is enough, since both sides of a comparison pass through here.
    // Rotating, unlike sorting, keeps the cyclic order: (1 0 1, 0 0 0, 0 0 1) becomes (0 0 0, 0 0
    // 1, 1 0 1), while the same triangle seen from behind gives a different text.
    std::rotate(corners.begin(), std::min_element(corners.begin(), corners.end()), corners.end());
    return corners[0] + ", " + corners[1] + ", " + corners[2] + ": " + colour;
}

std::vector<std::unique_ptr<Polygon>> readScene(const fs::path& course)
{
    std::ifstream in(course / CourseFolder::kSceneFile);
    std::vector<std::unique_ptr<Polygon>> faces;
    SceneParser parser(in, "scene.txt");
    // A parse failure is recorded without stopping the test, so the caller goes on with whatever
    // faces were read.
    EXPECT_TRUE(parser.parse(faces)) << parser.getError().describe();
    return faces;
}

// The faces of the course's scene.txt as the game reads them, sorted.
std::vector<std::string> facesOf(const fs::path& course)
{
    std::vector<std::string> faces;
    for (const std::unique_ptr<Polygon>& face : readScene(course)) {
        const Polygon::Corners& v = face->getVertices();
        const Color c = face->getColor();
        faces.push_back(describe({point(v[0]), point(v[1]), point(v[2])},
                                 number(static_cast<float>(c.getRed())) + " " +
                                     number(static_cast<float>(c.getGreen())) + " " +
                                     number(static_cast<float>(c.getBlue()))));
    }
    // Sorting makes the order of the faces in scene.txt irrelevant. Repeated faces stay in the
    // list, so a face written twice still fails a comparison.
    std::sort(faces.begin(), faces.end());
    return faces;
}

// Expected lists of more than one face need this before they are compared with facesOf, which
// returns its own sorted.
std::vector<std::string> sorted(std::vector<std::string> faces)
{
    std::sort(faces.begin(), faces.end());
    return faces;
}

// The unit square of the models below, at y = 0 with its front up, in two
// triangles: (0 0 0, 0 0 1, 1 0 1) and (0 0 0, 1 0 1, 1 0 0), numbered from 0.
constexpr float kSquare[4][3] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
using Corners = std::array<int, 3>;
// The order of the corners fixes the front. For 0, 3, 2 the edges are (0, 0, 1) and (1, 0, 0),
// whose cross product is (0, 1, 0), so the face looks up. Swapping two indices would turn it over.
constexpr Corners kNear = {0, 3, 2};
constexpr Corners kFar = {0, 2, 1};
constexpr std::array<Corners, 2> kTriangles = {kNear, kFar};
// The colour expected of a face whose model gives it none, as in STL, in an OBJ without usemtl and
// in the glTF primitive without a material.
const std::string kGreen = "0 0.6 0";

// The text facesOf should give for one triangle of the square, raised by height along y to match a
// model whose node is moved up.
std::string squareFace(const Corners& corners, const std::string& colour, float height = 0.0f)
{
    std::array<std::string, 3> text;
    for (int k = 0; k < 3; ++k) {
        const float* p = kSquare[corners[k]];
        text[k] = number(p[0]) + " " + number(p[1] + height) + " " + number(p[2]);
    }
    return describe(text, colour);
}

// Copies the value's bytes in the machine's own order. GLB and binary STL are little-endian, so
// the models come out right on a little-endian machine. T must be trivially copyable and of the
// exact width the format asks for, which is why callers cast their integers.
template <typename T>
void append(Bytes& bytes, T value)
{
    char raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.append(raw, sizeof(T));
}

// Takes three bytes at a time as a 24-bit group and writes it as four 6-bit digits, the highest
// first. Bytes past the end count as 0 in the group, and the digits that would hold nothing but
// them become '='. For the single byte 'A' the digits at k = 0 and 1 are real and those at 2 and 3
// are not, which gives "QQ==".
std::string base64(const Bytes& bytes)
{
    static const char* const kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would
            // otherwise be widened with ones and overwrite the bytes already in the group.
            group = group << 8 | (i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // The comparison is <= because n bytes need n + 1 digits: with two bytes left, k = 0,
            // 1 and 2 give digits and k = 3 gives '='.
            text += i + k <= bytes.size() ? kDigits[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return text;
}

// ---- Models in each format ----

// The near triangle red and the far one blue, with a line and a point that are left out.
std::string objSquare()
{
    // OBJ counts vertices from 1, so "f 1 4 3" is kNear (0, 3, 2) and "f 1 3 2" is kFar (0, 2, 1).
    return "mtllib square.mtl\n"
           "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
           "usemtl red\n"
           "f 1 4 3\n"
           "usemtl blue\n"
           "f 1 3 2\n"
           "l 1 2\n"
           "p 3\n";
}

// Has to be written beside the OBJ under the name square.mtl, which its mtllib line gives. The Kd
// values are the colours the obj case expects.
const char* const kSquareMtl = "newmtl red\nKd 0.8 0.1 0.1\nnewmtl blue\nKd 0.1 0.2 0.9\n";

// A glTF model before it is packed. Keeping the JSON apart from the binary data lets a test change
// either one and then choose gltfText or glb to write it. The byteLength of the buffer in the JSON
// has to follow any change to the size of the buffer.
struct GltfModel {
    nlohmann::json json;
    Bytes buffer;
};

// The square's corners and two primitives: the near triangle with a material
// of base colour (0.2, 0.4, 0.6), the far one without; node placed as given.
GltfModel gltfSquare(const nlohmann::json& node)
{
    // The buffer holds the four corners as 12 floats in bytes 0 to 47, then three 16-bit indices
    // for kNear at 48 and three for kFar at 54, 60 bytes in all. The three buffer views below name
    // these runs in the same order, and each accessor names the view of its own number.
    GltfModel model;
    for (const auto& corner : kSquare) {
        for (float c : corner) {
            append(model.buffer, c);
        }
    }
    for (const Corners& triangle : kTriangles) {
        for (int corner : triangle) {
            append(model.buffer, static_cast<std::uint16_t>(corner));
        }
    }
    const std::size_t positions = 4 * 3 * sizeof(float);
    const std::size_t indices = 3 * sizeof(std::uint16_t);
    // The caller's node is copied and given the mesh. An empty node works too, since
    // nlohmann::json turns a null value into an object when a key is assigned.
    nlohmann::json mesh = node;
    mesh["mesh"] = 0;
    // The braces decide the JSON type: a list made up of pairs that start with a string becomes an
    // object, and one more pair of braces around it makes an array of one object. Dropping a level
    // that looks redundant changes the document.
    model.json = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {mesh}},
        {"meshes",
         {{{"primitives",
            {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"material", 0}},
             {{"attributes", {{"POSITION", 0}}}, {"indices", 2}}}}}}},
        {"materials", {{{"pbrMetallicRoughness", {{"baseColorFactor", {0.2, 0.4, 0.6, 1.0}}}}}}},
        {"buffers", {{{"byteLength", model.buffer.size()}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", positions}},
          {{"buffer", 0}, {"byteOffset", positions}, {"byteLength", indices}},
          {{"buffer", 0}, {"byteOffset", positions + indices}, {"byteLength", indices}}}},
        {"accessors",
         {{{"bufferView", 0},
           {"componentType", 5126},
           {"count", 4},
           {"type", "VEC3"},
           {"min", {0, 0, 0}},
           {"max", {1, 0, 1}}},
          {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}},
          {{"bufferView", 2}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
    };
    return model;
}

// Writes the model as one text file with the buffer inside it as a data URI, so no second file is
// needed. The model is taken by value because the uri is added to it.
std::string gltfText(GltfModel model)
{
    model.json["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64(model.buffer);
    return model.json.dump();
}

// Fills up to a multiple of 4, the alignment GLB asks of its chunks. The outer remainder keeps a
// length that already fits as it is: 61 bytes gain 3, 60 gain (4 - 0) % 4 = 0.
Bytes padded(Bytes bytes, char fill)
{
    bytes.append((4 - bytes.size() % 4) % 4, fill);
    return bytes;
}

// Packs the model as a 12-byte header, a JSON chunk and a binary chunk, each chunk led by its
// length and type. JSON is filled with spaces, which a JSON parser skips, and the binary data with
// zero bytes. The JSON chunk's length lands at byte 12, and the test of a model that asks for
// gigabytes overwrites it there.
Bytes glb(const GltfModel& model)
{
    constexpr std::uint32_t kMagic = 0x46546C67;
    constexpr std::uint32_t kVersion = 2;
    constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
    constexpr std::uint32_t kBinaryChunk = 0x004E4942;
    const Bytes json = padded(model.json.dump(), ' ');
    const Bytes binary = padded(model.buffer, '\0');
    Bytes bytes;
    append(bytes, kMagic);
    append(bytes, kVersion);
    // The total counts the header, two 8-byte chunk headers and both chunks after padding, so the
    // padding has to be done first.
    append(bytes, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + binary.size()));
    append(bytes, static_cast<std::uint32_t>(json.size()));
    append(bytes, kJsonChunk);
    bytes += json;
    append(bytes, static_cast<std::uint32_t>(binary.size()));
    append(bytes, kBinaryChunk);
    return bytes + binary;
}

// STL has no shared vertices, so the square's four corners are written as six. An import that
// reports four vertices has therefore joined the equal ones. The stated normal agrees with the
// order of the corners.
std::string stlText()
{
    std::string text = "solid square\n";
    for (const Corners& triangle : kTriangles) {
        text += "facet normal 0 1 0\nouter loop\n";
        for (int corner : triangle) {
            const float* p = kSquare[corner];
            text += "vertex " + number(p[0]) + " " + number(p[1]) + " " + number(p[2]) + "\n";
        }
        text += "endloop\nendfacet\n";
    }
    return text + "endsolid square\n";
}

Bytes stlBinary()
{
    // The 80-byte header is spaces so that it doesn't start with "solid", the word that opens a
    // text STL. The triangle count follows, then 50 bytes for each triangle: 12 floats for the
    // normal and the corners, and a 16-bit attribute field. Two triangles make 84 + 100 = 184
    // bytes.
    Bytes bytes(80, ' ');
    append(bytes, std::uint32_t{2});
    for (const Corners& triangle : kTriangles) {
        for (float n : {0.0f, 1.0f, 0.0f}) {
            append(bytes, n);
        }
        for (int corner : triangle) {
            for (float c : kSquare[corner]) {
                append(bytes, c);
            }
        }
        append(bytes, std::uint16_t{0});
    }
    return bytes;
}

// Kept apart from the body so that the bad models can put other vertices and faces under it, or
// cut the file at a set distance past its end.
const char* const kPlyHeader = "ply\nformat ascii 1.0\nelement vertex 4\n"
                               "property float x\nproperty float y\nproperty float z\n"
                               "property uchar red\nproperty uchar green\nproperty uchar blue\n"
                               "element face 2\nproperty list uchar int vertex_indices\nend_header\n";

// Corners red, green, blue and white: each face is the mean of its corners.
std::string plySquare()
{
    // The near face uses corners 0, 3 and 2: red, white and blue. Its mean is (510, 255, 510) / 3
    // = (170, 85, 170), or 0.666667 0.333333 0.666667 of 255. The far face uses red, blue and
    // green and comes to 85 in each channel, 0.333333.
    return std::string(kPlyHeader) + "0 0 0 255 0 0\n1 0 0 0 255 0\n1 0 1 0 0 255\n0 0 1 255 255 255\n"
                                     "3 0 3 2\n3 0 2 1\n";
}

// ---- Each format ----

struct ModelFile {
    std::string name;
    Bytes content;
};

struct FormatCase {
    const char* name;
    // The test writes them all into one folder but names just the first on the command line, so
    // files that the model refers to have to be found through it.
    std::vector<ModelFile> files;  // the model first
    std::vector<std::string> faces;
};

// GoogleTest prints a parameter with this when a test fails. Without it the whole struct would be
// shown as raw bytes.
std::ostream& operator<<(std::ostream& out, const FormatCase& format) { return out << format.name; }

std::vector<FormatCase> formatCases()
{
    // Lifts the glTF square by 0.5, so the gltf and glb cases also fail if the node's transform is
    // ignored. The expected faces carry the same 0.5.
    const nlohmann::json raised = {{"translation", {0, 0.5, 0}}};
    const std::vector<std::string> gltfFaces = {squareFace(kNear, "0.2 0.4 0.6", 0.5f),
                                                squareFace(kFar, kGreen, 0.5f)};
    const std::vector<std::string> plain = {squareFace(kNear, kGreen), squareFace(kFar, kGreen)};
    return {
        {"obj", {{"square.obj", objSquare()}, {"square.mtl", kSquareMtl}},
         {squareFace(kNear, "0.8 0.1 0.1"), squareFace(kFar, "0.1 0.2 0.9")}},
        {"gltf", {{"square.gltf", gltfText(gltfSquare(raised))}}, gltfFaces},
        {"glb", {{"square.glb", glb(gltfSquare(raised))}}, gltfFaces},
        {"stl_ascii", {{"square.stl", stlText()}}, plain},
        {"stl_binary", {{"square.stl", stlBinary()}}, plain},
        {"ply", {{"square.ply", plySquare()}},
         {squareFace(kNear, "0.666667 0.333333 0.666667"), squareFace(kFar, "0.333333 0.333333 0.333333")}},
    };
}

class ImportFormats : public testing::TestWithParam<FormatCase> {
protected:
    TempDir dir;
};

TEST_P(ImportFormats, GiveTheModelsFacesWithTheirColoursAndFronts)
{
    for (const ModelFile& file : GetParam().files) {
        dir.write(file.name, file.content);
    }
    const fs::path course = dir.path() / "course";
    const CommandRun run = runImport({(dir.path() / GetParam().files[0].name).string(), course.string()});
    // Stops here on failure, since without a scene the checks below would add nothing but noise.
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(facesOf(course), sorted(GetParam().faces));
    EXPECT_NE(run.output.find("2 triangles"), std::string::npos) << run.output;
    // Four vertices for two triangles means that the two corners on the shared diagonal were
    // written once, also for STL, which repeats them.
    EXPECT_NE(run.output.find("2 faces, 4 vertices"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("0 faces look down"), std::string::npos) << run.output;
}

// GoogleTest accepts just letters, digits and underscores in these names and needs them unique
// within the table, which limits what a FormatCase may be called.
INSTANTIATE_TEST_SUITE_P(Formats, ImportFormats, testing::ValuesIn(formatCases()),
                         [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// ---- Turning, scaling, winding ----

class Import : public testing::Test {
protected:
    fs::path course() const { return dir.path() / "course"; }

    // Writes the model into the test's folder and imports it into course(), with the options after
    // the two paths. A second call in the same test imports into the same course folder, which the
    // tests of kept files rely on.
    CommandRun import(const std::string& name, const Bytes& content, std::vector<std::string> options = {})
    {
        options.insert(options.begin(), {dir.write(name, content).string(), course().string()});
        return runImport(options);
    }

    TempDir dir;
};

TEST_F(Import, PolygonsAreCutIntoTrianglesThatKeepTheirFront)
{
    // A unit quad and a concave pentagon of area 2.5, both with their fronts up.
    const CommandRun run = import("shapes.obj", "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nv 3 0 0\nv 3 0 2\nv 2.5 0 1\nv 1 0 2\n"
                                             "f 1 4 3 2\nf 5 2 7 8 6\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<std::unique_ptr<Polygon>> faces = readScene(course());
    // A polygon of n corners is cut into n - 2 triangles: 2 from the quad and 3 from the pentagon.
    ASSERT_EQ(faces.size(), 2u + 3u);
    float area = 0.0f;
    for (const std::unique_ptr<Polygon>& face : faces) {
        EXPECT_EQ(face->getNormal().getY(), 1.0f) << face->getNormal();
        const Polygon::Corners& v = face->getVertices();
        // The cross product of two edges is twice the triangle's area. The coordinates are whole
        // or half numbers, which float holds exactly, so the sum can be compared with == below.
        area += (v[1] - v[0]).cross(v[2] - v[1]).length() / 2.0f;
    }
    EXPECT_EQ(area, 3.5f);
}

struct Turning {
    const char* name;
    std::vector<std::string> options;
    std::vector<std::string> faces;
};

std::ostream& operator<<(std::ostream& out, const Turning& turning) { return out << turning.name; }

class ImportTurning : public testing::TestWithParam<Turning> {};

// A triangle at height 0.4 above the x-y plane with its front towards +z, as a
// z-up tool shows a level face.
TEST_P(ImportTurning, TurnsZUpToYUpKeepingFrontsAndScales)
{
    TempDir dir;
    const fs::path model = dir.write("tri.obj", "v 0 0 0.4\nv 1 0 0.4\nv 1 1 0.4\nf 1 2 3\n");
    std::vector<std::string> arguments = {model.string(), (dir.path() / "course").string()};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const CommandRun run = runImport(arguments);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(facesOf(dir.path() / "course"), GetParam().faces);
}

INSTANTIATE_TEST_SUITE_P(
    Options, ImportTurning,
    testing::Values(Turning{"as_it_is", {}, {describe({"0 0 0.4", "1 0 0.4", "1 1 0.4"}, kGreen)}},
                    Turning{"z_up", {"--up", "z"}, {describe({"0 0.4 0", "1 0.4 0", "1 0.4 -1"}, kGreen)}},
                    Turning{"z_up_scaled", {"--up", "z", "--scale", "2.5"},
                            {describe({"0 1 0", "2.5 1 0", "2.5 1 -2.5"}, kGreen)}},
                    Turning{"scaled", {"--scale", "0.5"}, {describe({"0 0 0.2", "0.5 0 0.2", "0.5 0.5 0.2"}, kGreen)}}),
    [](const testing::TestParamInfo<Turning>& info) { return std::string(info.param.name); });

// One face looks up and one down.
const char* const kUpAndDown = "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nf 1 4 3\nf 1 2 3\n";

TEST_F(Import, ReportsFacesThatLookDown)
{
    const CommandRun run = import("updown.obj", kUpAndDown);
    ASSERT_EQ(run.status, 0) << run.errors;
    // The text goes on after the count with a hint at --flip-winding. The next test expects the
    // line to end before that hint once the option is in use.
    EXPECT_NE(run.output.find("1 faces look down (normal y < 0); --flip-winding reverses every face\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(facesOf(course()), sorted({describe({"0 0 0", "0 0 1", "1 0 1"}, kGreen),
                                         describe({"0 0 0", "1 0 0", "1 0 1"}, kGreen)}));
}

TEST_F(Import, FlipWindingReversesEveryFace)
{
    // The model has one face each way, so the count stays 1 after flipping. Only the corner orders
    // show that both faces were reversed.
    const CommandRun run = import("updown.obj", kUpAndDown, {"--flip-winding"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("1 faces look down (normal y < 0)\n"), std::string::npos) << run.output;
    EXPECT_EQ(facesOf(course()), sorted({describe({"0 0 0", "1 0 1", "0 0 1"}, kGreen),
                                         describe({"0 0 0", "1 0 1", "1 0 0"}, kGreen)}));
}

TEST_F(Import, AMirroringNodeKeepsTheFrontsOfItsFaces)
{
    // Scaling x by -1 mirrors the square, and the near triangle (0 0 0, 0 0 1, -1 0 1) would then
    // face down. Its front is kept if two corners change places, hence the expected (0 0 0, -1 0
    // 1, 0 0 1).
    const CommandRun run = import("mirrored.gltf", gltfText(gltfSquare({{"scale", {-1, 1, 1}}})));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(facesOf(course()), sorted({describe({"0 0 0", "-1 0 1", "0 0 1"}, "0.2 0.4 0.6"),
                                         describe({"0 0 0", "-1 0 0", "-1 0 1"}, kGreen)}));
    EXPECT_NE(run.output.find("0 faces look down"), std::string::npos) << run.output;
}

TEST_F(Import, CornersThatReadTheSameBecomeOneVertex)
{
    // The second square's corners lie 1e-7 from the first's.
    const CommandRun run = import("twice.obj", "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\n"
                                        "v 0.0000001 0 0\nv 1 0 0.0000001\nv 1 0 1\nv 0 0.0000001 1\n"
                                        "f 1 4 3\nf 5 7 6\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    // At six decimals 0.0000001 is written as 0, so both squares share their corners. Vertices are
    // numbered from 0 as faces first use them: the first face brings 0, 1 and 2, and the second
    // reuses 0 and 2 and adds "1 0 0" as 3. The whole file is compared, so this also pins its
    // layout.
    EXPECT_EQ(readFile(course() / "scene.txt"), "4\n0 0 0\n0 0 1\n1 0 1\n1 0 0\n2\n0 1 2 0 0.6 0\n0 2 3 0 0.6 0\n");
}

TEST_F(Import, FacesThatSixDecimalsFlattenAreLeftOut)
{
    // Vertices 4 and 5 lie 0.0000004 from the origin and round to 0. The second face then has
    // three equal corners and is dropped, while the first stays and the import still succeeds.
    const CommandRun run = import("tiny.obj", "v 0 0 0\nv 0 0 1\nv 1 0 1\nv 0.0000004 0 0\nv 0 0 0.0000004\n"
                                       "f 1 2 3\nf 1 5 4\n");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.output.find("left out 1 faces that six decimals leave without area"), std::string::npos) << run.output;
    EXPECT_EQ(facesOf(course()), std::vector<std::string>{describe({"0 0 0", "0 0 1", "1 0 1"}, kGreen)});
}

// ---- The course folder ----

std::vector<std::string> firstWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        words.push_back(line.substr(0, line.find(' ')));
    }
    return words;
}

TEST_F(Import, StartsTheCourseFolderWithTheFilesTheGameReads)
{
    const CommandRun run = import("square.stl", stlText());
    ASSERT_EQ(run.status, 0) << run.errors;
    CourseInput input(course());
    EXPECT_EQ(input.getStart().getX(), CourseRules::kDefaultResetPosition.getX());
    EXPECT_EQ(input.getStart().getY(), CourseRules::kDefaultResetPosition.getY());
    EXPECT_EQ(input.getStart().getZ(), CourseRules::kDefaultResetPosition.getZ());
    // The default is rounded to float first because the radius read back has float precision.
    // Comparing with the double itself could fail in the last digits.
    EXPECT_EQ(input.getRadius(), static_cast<double>(static_cast<float>(StartSettings::kDefaultRadius)));
    EXPECT_EQ(input.getStartVelocity().length(), 0.0f);
    EXPECT_EQ(firstWords(readFile(course() / "input.txt")), firstWords(readFile(kClassic / "input.txt")));
    // The title follows the model, square.stl, since the folder itself is called "course".
    EXPECT_NE(readFile(course() / "userguide.txt").find("MINI-GOLF: SQUARE"), std::string::npos);
    EXPECT_NE(readFile(course() / "course.txt").find("\ncup 7 0 23.5\ntee 1 0.07 1\n"), std::string::npos);
    for (const char* asset : CourseFolder::kAssets) {
        const fs::path link = course() / asset;
        // Has to stop the test when it fails, as read_symlink below throws on anything that is not
        // a link.
        ASSERT_TRUE(fs::is_symlink(link)) << asset;
        EXPECT_TRUE(fs::read_symlink(link).is_relative()) << asset;
        // Follows the link, so a relative target worked out from the wrong folder fails here even
        // though the link itself exists.
        EXPECT_TRUE(fs::equivalent(link, kClassic / asset)) << asset;
        EXPECT_NE(run.output.find("linked " + link.string() + " to "), std::string::npos) << run.output;
    }
}

// A course.txt that is there gives the cup and tee the import reports on and starts the ball at.
TEST_F(Import, TakesTheCupAndTeeOfACourseTxtThatIsThere)
{
    fs::create_directory(course());
    dir.write("course/course.txt", "tee 0.5 0.07 0.5\ncup 0.25 -0.1 0.75\n");
    const CommandRun run = import("square.stl", stlText());
    ASSERT_EQ(run.status, 0) << run.errors;
    // The cup lies 0.1 below the square and within it, at x = 0.25 and z = 0.75, so the near
    // triangle covers it.
    EXPECT_NE(run.output.find("a face covers the cup at (0.25, -0.1, 0.75)"), std::string::npos) << run.output;
    EXPECT_EQ(readFile(course() / "input.txt").rfind("ball_centre 0.5 0.07 0.5\n", 0), 0u);
}

TEST_F(Import, KeepsEveryFileThatIsThereButTheScene)
{
    ASSERT_EQ(import("square.stl", stlText()).status, 0);
    const std::string scene = readFile(course() / "scene.txt");
    const std::string kept = "kept by the course maker\n";
    for (const char* name : {"input.txt", "userguide.txt", "ball.bmp"}) {
        // Removing first is needed for ball.bmp, which the first import made a link: writing to it
        // directly would go through the link and change the classic course's own file. remove
        // takes away the link, not its target.
        fs::remove(course() / name);
        dir.write("course/" + std::string(name), kept);
    }
    fs::remove(course() / "club.bmp");
    // A link to nothing counts as there too. A check that follows links, such as fs::exists, would
    // call it missing.
    fs::create_symlink("nowhere.bmp", course() / "club.bmp");

    const CommandRun run = import("updown.obj", kUpAndDown);
    ASSERT_EQ(run.status, 0) << run.errors;
    // The second model turns one face the other way, so a scene that was really written again
    // can't be equal to the first.
    EXPECT_NE(readFile(course() / "scene.txt"), scene);
    for (const char* name : {"input.txt", "userguide.txt", "ball.bmp"}) {
        EXPECT_EQ(readFile(course() / name), kept) << name;
        EXPECT_NE(run.output.find("kept " + (course() / name).string()), std::string::npos) << run.output;
    }
    EXPECT_EQ(fs::read_symlink(course() / "club.bmp"), "nowhere.bmp");
}

TEST_F(Import, LinksToTheAssetsOfTheCourseGivenAndSaysWhichAreMissing)
{
    const TempDir assets;
    assets.write("ball.bmp", "ball");
    const CommandRun run = import("square.stl", stlText(), {"--assets", assets.path().string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(readFile(course() / "ball.bmp"), "ball");
    // symlink_status looks at the link itself, so this also fails if a link to the missing file
    // was made.
    EXPECT_FALSE(fs::exists(fs::symlink_status(course() / "club.bmp")));
    EXPECT_NE(run.output.find("no " + (assets.path() / "club.bmp").string() + " to link"), std::string::npos) << run.output;
}

// ---- Played ----

// The putting green of the whole-program tests, with its cup, written as a
// model in centimetres with z up: (x, y, z) becomes (100 x, -100 z, 100 y).
std::string puttingGreenModel()
{
    std::istringstream scene(PuttingGreen::scene());
    std::ostringstream obj;
    obj << "mtllib green.mtl\n";
    int vertices = 0;
    scene >> vertices;
    for (int i = 0; i < vertices; ++i) {
        float x = 0;
        float y = 0;
        float z = 0;
        scene >> x >> y >> z;
        obj << "v " << x * 100 << " " << -z * 100 << " " << y * 100 << "\n";
    }
    int faces = 0;
    scene >> faces;
    std::string material;
    for (int i = 0; i < faces; ++i) {
        int a = 0;
        int b = 0;
        int c = 0;
        // The channels are read as text so that the material's name repeats the scene's spelling,
        // as in "0_0.6_0". Passed through a number, they might no longer match the names in
        // kPuttingGreenMtl.
        std::string red;
        std::string green;
        std::string blue;
        scene >> a >> b >> c >> red >> green >> blue;
        const std::string colour = red + "_" + green + "_" + blue;
        if (colour != material) {
            obj << "usemtl " << colour << "\n";
            material = colour;
        }
        // scene.txt counts vertices from 0 and OBJ from 1.
        obj << "f " << a + 1 << " " << b + 1 << " " << c + 1 << "\n";
    }
    return obj.str();
}

// Straight at the cup from the start.
const Stroke kHoleInOne{255, 30};

// The names are the scene's colour channels joined by underscores, as puttingGreenModel writes
// them. A new colour on the putting green needs an entry here as well.
const char* const kPuttingGreenMtl = "newmtl 0_0.6_0\nKd 0 0.6 0\nnewmtl 0.8_0.7_0.4\nKd 0.8 0.7 0.4\n";

TEST_F(Import, AnImportedGreenIsPlayedToTheHole)
{
    dir.write("green.mtl", kPuttingGreenMtl);
    const CommandRun run = import("green.obj", puttingGreenModel(), {"--up", "z", "--scale", "0.01"});
    ASSERT_EQ(run.status, 0) << run.errors;
    // These two lines look for the absence of a warning: the tee has ground under it and the cup
    // is open.
    EXPECT_EQ(run.output.find("no face holds the ball"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("covers the cup"), std::string::npos) << run.output;

    CourseInput input(course());
    StrokeSimulator simulator(input.getFaces(), input.getRadius(), input.getRules());
    const StrokeResult result = simulator.play(input.getStart(), kHoleInOne);
    EXPECT_EQ(result.ending, StrokeEnding::Holed) << result.position;

    // The same stroke on the green the model was made from takes the same frames.
    std::istringstream green(PuttingGreen::scene());
    std::vector<std::unique_ptr<Polygon>> faces;
    ASSERT_TRUE(SceneParser(green, "green").parse(faces));
    // The simulator takes plain pointers, so faces keeps ownership and has to outlive both this
    // list and the simulator below.
    std::vector<Polygon*> faceList;
    for (const std::unique_ptr<Polygon>& face : faces) {
        faceList.push_back(face.get());
    }
    StrokeSimulator original(&faceList, input.getRadius(), input.getRules());
    // Equal frames are a stricter check than both balls being holed: a small shift of the imported
    // ground could still end in the cup but take another number of frames.
    EXPECT_EQ(original.play(input.getStart(), kHoleInOne).frames, result.frames);
}

// ---- Bad input ----

struct BadModel {
    const char* name;
    std::string file;
    Bytes content;
    // A part of the one error line, which also holds the model's path, so it need not be the whole
    // message.
    std::string problem;
    // The default lets rows of the table leave the options out.
    std::vector<std::string> options = {};
};

std::ostream& operator<<(std::ostream& out, const BadModel& bad) { return out << bad.name; }

Bytes truncated(const Bytes& bytes, std::size_t keep) { return bytes.substr(0, keep); }

// Builds a GLB with the given number of triangles, each on corners 0, 1 and 2. The four positions
// stay in the first 48 bytes and the index runs after them are replaced by one long run. For
// 1000001 triangles that is 3000003 indices in 6000006 bytes.
Bytes manyTriangles(long long count)
{
    GltfModel model = gltfSquare({});
    model.buffer.resize(4 * 3 * sizeof(float));
    for (long long i = 0; i < count * 3; ++i) {
        append(model.buffer, static_cast<std::uint16_t>(i % 3));
    }
    model.json["bufferViews"] = {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 4 * 3 * sizeof(float)}},
                                 {{"buffer", 0},
                                  {"byteOffset", 4 * 3 * sizeof(float)},
                                  {"byteLength", count * 3 * sizeof(std::uint16_t)}}};
    model.json["accessors"][1]["count"] = count * 3;
    // The second index accessor goes because its view no longer exists, and the second primitive
    // goes with it because it refers to that accessor.
    model.json["accessors"].erase(2);
    model.json["meshes"][0]["primitives"].erase(1);
    model.json["buffers"][0]["byteLength"] = model.buffer.size();
    return glb(model);
}

// The square placed by the last of a chain of nodes, each the child of the one before.
GltfModel nodeChain(int length)
{
    GltfModel model = gltfSquare({});
    nlohmann::json nodes = nlohmann::json::array();
    // Nodes 0 to length - 1 each point to the next, and the mesh node pushed after the loop gets
    // the index length. The scene still starts at node 0, so the reader has to go through the
    // whole chain to reach the mesh.
    for (int i = 0; i < length; ++i) {
        nodes.push_back({{"children", {i + 1}}});
    }
    nodes.push_back({{"mesh", 0}});
    model.json["nodes"] = nodes;
    return model;
}

std::vector<BadModel> badModels()
{
    const Bytes garbage = "\x7f\x01\xff\xfe garbage \x00\x13\x37 not a model at all\n";
    // The cuts are placed on purpose. The binary STL is kept to 100 bytes, 16 into its first
    // triangle. The PLY body is kept to 46 bytes: three vertex lines of 14 and the first 4
    // characters of the fourth, so no face line is left. Changing the square's text moves these
    // points. In nan.stl, 1e39 is beyond the largest float, about 3.4e38. The many-faces model is
    // one triangle over the limit, and scaling the unit square by 2e6 puts corners at 2000000.
    return {
        {"unknown_format", "square.txt", "v 0 0 0\n", "not a model import reads"},
        {"empty_obj", "empty.obj", "", "cannot be read"},
        {"garbage_obj", "garbage.obj", garbage, "cannot be read"},
        {"lines_only_obj", "lines.obj", "v 0 0 0\nv 1 0 0\nv 1 0 1\nl 1 2 3\np 1\n", "holds no triangles"},
        {"bad_index_obj", "index.obj", "v 0 0 0\nv 1 0 0\nf 1 2 9\n", "cannot be read"},
        {"cut_gltf", "cut.gltf", truncated(gltfText(gltfSquare({})), 200), "cannot be read"},
        {"garbage_gltf", "garbage.gltf", garbage, "cannot be read"},
        {"cut_glb", "cut.glb", truncated(glb(gltfSquare({})), 300), "cannot be read"},
        {"garbage_glb", "garbage.glb", "glTF" + garbage, "cannot be read"},
        {"cut_stl_text", "cut.stl", truncated(stlText(), 60), "cannot be read"},
        {"cut_stl_binary", "cut.stl", truncated(stlBinary(), 100), "cannot be read"},
        {"garbage_stl", "garbage.stl", garbage, "cannot be read"},
        {"ply_header_cut", "cut.ply", truncated(plySquare(), 100), "the PLY header has no end_header line"},
        {"ply_body_cut", "cut.ply", truncated(plySquare(), std::strlen(kPlyHeader) + 46), "a face has no corners"},
        {"ply_bad_index", "index.ply", std::string(kPlyHeader) + "0 0 0 0 0 0\n1 0 0 0 0 0\n1 0 1 0 0 0\n0 0 1 0 0 0\n"
                                                                "3 0 3 9\n3 0 2 1\n", "cannot be read"},
        {"garbage_ply", "garbage.ply", "ply\n" + garbage, "no end_header"},
        {"too_far", "far.obj", "v 0 0 0\nv 2000000 0 0\nv 0 0 1\nf 1 3 2\n",
         "triangle 1 has a corner at (2000000, 0, 0): each coordinate must be a number within 1000000 of 0"},
        {"scaled_too_far", "square.stl", stlText(), "within 1000000 of 0 once turned and scaled", {"--scale", "2e6"}},
        {"not_a_number", "nan.stl", "solid s\nfacet normal 0 1 0\nouter loop\nvertex 0 0 0\nvertex 0 0 1\n"
                                    "vertex 1e39 0 0\nendloop\nendfacet\nendsolid s\n",
         "each coordinate must be a number within 1000000 of 0"},
        {"all_flattened", "tiny.obj", "v 0 0 0\nv 0.0000004 0 0\nv 0 0 0.0000004\nf 1 3 2\n",
         "every triangle is too small to keep its area with six decimals"},
        {"too_many_faces", "many.glb", manyTriangles(1000001), "holds 1000001 triangles, more than the 1000000"},
        // Assimp reads both with a recursion that runs out of stack.
        {"deep_nodes_gltf", "deep.gltf", gltfText(nodeChain(20000)), "cannot be read: the model reader failed"},
        {"deep_json_gltf", "deep.gltf", "{\"asset\":{\"version\":\"2.0\"},\"extras\":" + std::string(200000, '[') +
                                            std::string(200000, ']') + "}",
         "cannot be read: the model reader failed"},
    };
}

class ImportBadModel : public testing::TestWithParam<BadModel> {};

TEST_P(ImportBadModel, GivesOneLineNamingTheFileAndWritesNothing)
{
    TempDir dir;
    const fs::path model = dir.write(GetParam().file, GetParam().content);
    std::vector<std::string> arguments = {model.string(), (dir.path() / "course").string()};
    arguments.insert(arguments.end(), GetParam().options.begin(), GetParam().options.end());
    const CommandRun run = runImport(arguments);
    EXPECT_EQ(run.status, ExitStatus::kFailure);
    // rfind with position 0 can match just at the start, so this asks that the line begin with the
    // model's path.
    EXPECT_EQ(run.errors.rfind(model.string() + ": ", 0), 0u) << run.errors;
    EXPECT_NE(run.errors.find(GetParam().problem), std::string::npos) << run.errors;
    EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    EXPECT_EQ(run.output, "");
    // The folder must not even be created, so a model has to be read and checked in full before
    // the import touches the course.
    EXPECT_FALSE(fs::exists(dir.path() / "course"));
}

INSTANTIATE_TEST_SUITE_P(Table, ImportBadModel, testing::ValuesIn(badModels()),
                         [](const testing::TestParamInfo<BadModel>& info) { return std::string(info.param.name); });

TEST_F(Import, AModelThatAsksForGigabytesIsRefused)
{
    if (!SeparateProcess::canLimitAddressSpace()) {
        GTEST_SKIP() << "the reader's memory is not limited under AddressSanitizer";
    }
    // The binary file's first chunk says it is almost 4 GB long.
    Bytes huge = glb(gltfSquare({}));
    const std::uint32_t length = 0xF0000000;
    // Byte 12 follows the magic, the version and the total length and holds the length of the JSON
    // chunk. Nothing else changes, so the file itself stays small while it claims 0xF0000000
    // bytes.
    std::memcpy(&huge[12], &length, sizeof length);
    const CommandRun run = import("huge.glb", huge);
    EXPECT_EQ(run.status, ExitStatus::kFailure);
    EXPECT_EQ(run.errors.rfind((dir.path() / "huge.glb").string() + ": cannot be read", 0), 0u) << run.errors;
}

TEST_F(Import, AMissingModelOrOneThatIsNoRegularFileIsNamed)
{
    fs::create_directory(dir.path() / "folder.obj");
    // Nothing ever opens the other end of this pipe, so an importer that opened it for reading in
    // the usual way would hang the test rather than fail it.
    ASSERT_EQ(mkfifo((dir.path() / "pipe.obj").c_str(), 0600), 0);
    const std::pair<fs::path, std::string> models[] = {
        {dir.path() / "missing.obj", "cannot be opened (No such file or directory)"},
        {dir.path() / "folder.obj", "is a directory, not a regular file"},
        // Opening a named pipe would wait for a writer.
        {dir.path() / "pipe.obj", "is a named pipe, not a regular file"}};
    for (const auto& [model, problem] : models) {
        const CommandRun run = runImport({model.string(), course().string()});
        EXPECT_EQ(run.status, ExitStatus::kFailure);
        EXPECT_EQ(run.errors, model.string() + ": " + problem + "\n");
        // Checked after each model, which also shows that the next one starts without a folder
        // left by the last.
        EXPECT_FALSE(fs::exists(course()));
    }
}

// A file the model names that is a named pipe is passed over like a missing
// one rather than waited on: the materials of an OBJ, a buffer of a glTF.
TEST_F(Import, NamedPipesTheModelNamesAreNotWaitedOn)
{
    ASSERT_EQ(mkfifo((dir.path() / "square.mtl").c_str(), 0600), 0);
    const CommandRun obj = import("square.obj", objSquare());
    EXPECT_EQ(obj.status, 0) << obj.errors;
    EXPECT_EQ(facesOf(course()).size(), 2u);

    ASSERT_EQ(mkfifo((dir.path() / "square.bin").c_str(), 0600), 0);
    GltfModel model = gltfSquare({});
    // Replaces the embedded data by a file name, so the reader has to look for the buffer beside
    // the model, where it finds the pipe.
    model.json["buffers"][0]["uri"] = "square.bin";
    const CommandRun gltf = import("square.gltf", model.json.dump());
    EXPECT_EQ(gltf.status, ExitStatus::kFailure);
    EXPECT_EQ(gltf.errors.rfind((dir.path() / "square.gltf").string() + ": cannot be read", 0), 0u) << gltf.errors;
}

TEST_F(Import, ACourseFolderThatCannotBeMadeIsNamed)
{
    // An ordinary file already stands where the course folder should go, so the model is good and
    // the failure has to name the course path instead.
    const fs::path file = dir.write("file", "not a folder");
    const CommandRun run = runImport({dir.write("square.stl", stlText()).string(), file.string()});
    EXPECT_EQ(run.status, ExitStatus::kFailure);
    EXPECT_EQ(run.errors.rfind(file.string() + ": cannot be made a course folder", 0), 0u) << run.errors;
}

TEST(ImportArguments, WrongArgumentsGiveTheUsage)
{
    TempDir dir;
    const std::string model = dir.write("square.stl", stlText()).string();
    const std::string course = (dir.path() / "course").string();
    // The first row lacks the course folder and each other row has one bad option value. "nan" and
    // "inf" are there because number parsers commonly accept them, so reading a number without an
    // error is not enough to pass a scale.
    const std::vector<std::vector<std::string>> table = {
        {model},
        {model, course, "--up", "x"},
        {model, course, "--scale", "0"},
        {model, course, "--scale", "-1"},
        {model, course, "--scale", "nan"},
        {model, course, "--scale", "inf"},
        {model, course, "--scale", "two"},
        {model, course, "--assets", (dir.path() / "none").string()},
    };
    for (const std::vector<std::string>& arguments : table) {
        const CommandRun run = runImport(arguments);
        // The usage status differs from the failure status expected of bad models, so scripts can
        // tell a wrong command line from a model that cannot be imported.
        EXPECT_EQ(run.status, ExitStatus::kUsage) << arguments.back();
        EXPECT_FALSE(fs::exists(course)) << arguments.back();
    }
}

}  // namespace
