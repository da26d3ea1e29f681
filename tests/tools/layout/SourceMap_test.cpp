/*
 * Builds a small layout into a scene and its source map, writes both into a temporary folder and
 * reads the map back, to check that faces lead to their layout line, piece and part. The map
 * carries a hash of the scene text, and one with another scene's hash is refused. A missing map is
 * accepted silently, while an unusable one yields no map and a problem that says what is wrong
 * with it.
 */
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "layout/CourseBuilder.h"
#include "layout/SourceMap.h"
#include "support/TempDir.h"

namespace {

const char* const kLayout = "colour g 0.1 0.6 0.1\n"
                            "colour r 0.5 0.3 0.1\n"
                            "green g 0 0 2 2 0.02 1\n"
                            "# a rail along one side\n"
                            "wall r 0.25 0.12  2 0.02 0  2 0.02 2\n"
                            "triangle g  0 0.02 2  2 0.02 2  2 0.02 3\n";

struct Built {
    std::string scene;
    std::string map;
};

Built build(const std::string& layout)
{
    CourseBuilder builder;
    std::istringstream in(layout);
    EXPECT_TRUE(builder.read(in, "course.layout")) << builder.getError().describe();
    std::ostringstream scene;
    builder.write(scene);
    return {scene.str(), builder.sourceMap("course.layout", scene.str())};
}

// The map read back from a folder holding the scene and the given map text.
std::optional<SourceMap> readBack(const TempDir& dir, const std::string& scene, const std::string& map,
                                  std::optional<FileError>& problem)
{
    const std::filesystem::path sceneFile = dir.write("scene.txt", scene);
    dir.write("scene.map", map);
    return SourceMap::readBeside(sceneFile, scene, problem);
}

TEST(SourceMap, NamesTheLineAndPieceOfEveryFace)
{
    const Built built = build(kLayout);
    const TempDir dir;
    std::optional<FileError> problem;
    const std::optional<SourceMap> map = readBack(dir, built.scene, built.map, problem);
    ASSERT_TRUE(map) << (problem ? problem->describe() : "");
    EXPECT_EQ(map->getLayout(), "course.layout");
    // Walls come first in the scene, then the surfaces in layout order.
    std::set<std::string> seen;
    // Ends at the first index for which of() gives null, so no face count is needed. The set folds
    // together faces of the same line, piece and part.
    for (int face = 0; map->of(face); ++face) {
        const FaceSource& source = *map->of(face);
        seen.insert(std::to_string(source.line) + " " + FaceSource::nameOf(source.piece) + " " +
                    FaceSource::nameOf(source.part));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"3 green cell", "5 wall front", "5 wall top", "5 wall back", "5 wall end",
                                           "6 triangle face"}));
    EXPECT_EQ(map->of(-1), nullptr);
}

TEST(SourceMap, AMissingMapIsNoProblem)
{
    const TempDir dir;
    std::optional<FileError> problem;
    EXPECT_FALSE(SourceMap::readBeside(dir.write("scene.txt", "0\n0\n"), "0\n0\n", problem));
    EXPECT_FALSE(problem);
}

struct BadMap {
    const char* name;
    std::string map;
    std::string problem;
};

// GoogleTest finds this by the argument's type and names the case with it; otherwise a failure
// would show the struct's raw bytes.
void PrintTo(const BadMap& bad, std::ostream* out)
{
    *out << bad.name;
}

class SourceMapRefusals : public testing::TestWithParam<BadMap> {};

// A map that cannot be used is one line naming the file, the record and the problem.
TEST_P(SourceMapRefusals, SayWhy)
{
    const Built built = build(kLayout);
    const TempDir dir;
    std::optional<FileError> problem;
    std::string map = GetParam().map;
    const std::string marker = "HASHED";
    // Cases that must get past the hash check say HASHED, replaced here because the real hash is
    // known only after the build.
    if (map.find(marker) != std::string::npos) {
        // Skips the 7 characters of "\nscene " and takes 24: the 8 of "fnv1a64:" and 16 digits.
        const std::string hash = built.map.substr(built.map.find("\nscene ") + 7, 24);
        map.replace(map.find(marker), marker.size(), hash);
    }
    EXPECT_FALSE(readBack(dir, built.scene, map, problem));
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->describe(), (dir.path() / "scene.map").string() + GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, SourceMapRefusals,
    testing::Values(BadMap{"empty", "", ": expected \"layout ...\" as record 1 of a source map"},
                    BadMap{"comments only", "# nothing\n\n", ": expected \"layout ...\" as record 1 of a source map"},
                    BadMap{"truncated head", "layout course.layout\n",
                           ": expected \"scene ...\" as record 2 of a source map"},
                    BadMap{"another scene", "layout x\nscene fnv1a64:0000000000000000\nfaces 0\n",
                           ": was built with another scene: build the layout again to name its lines"},
                    BadMap{"truncated faces", "layout x\nscene HASHED\nfaces 99\n0 3 green cell\n",
                           ": lists 1 faces, not the 99 it names"},
                    BadMap{"faces out of order", "layout x\nscene HASHED\nfaces 2\n1 3 green cell\n",
                           ":4: expected face 0, its layout line, piece and part"},
                    BadMap{"unknown piece", "layout x\nscene HASHED\nfaces 1\n0 3 hill cell\n",
                           ":4: unknown piece or part \"hill cell\""},
                    BadMap{"hostile numbers", "layout x\nscene HASHED\nfaces 1\n0 99999999999999999999 green cell\n",
                           ":4: expected face 0, its layout line, piece and part"},
                    BadMap{"extra words", "layout x\nscene HASHED\nfaces 1\n0 3 green cell more\n",
                           ":4: expected face 0, its layout line, piece and part"}));

} // namespace
