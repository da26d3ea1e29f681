// The course check (`minigolf-course check`) on the classic course with a
// finely cut field of faces beside it, up to 10^5 faces in all: each motion
// step of the check's strokes is watched for faces the ball goes through.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "explore/CourseExplorer.h"
#include "input/CourseInput.h"

namespace {

namespace fs = std::filesystem;

const fs::path kClassic = fs::path(MINIGOLF_SOURCE_DIR) / "courses" / "classic";
// The field lies beside the course, beyond where its balls go, at the green's height.
constexpr float kFieldX = 20.0f;
constexpr float kFieldHeight = 0.02f;
constexpr float kFieldCell = 0.25f;

// The classic course's scene with faces added, two for each cell of a square field, to make faceCount in all.
std::string sceneWith(long faceCount)
{
    std::ifstream in(kClassic / "scene.txt");
    long vertexCount = 0;
    in >> vertexCount;
    std::vector<std::string> vertices(static_cast<std::size_t>(vertexCount));
    for (std::string& vertex : vertices) {
        std::string x, y, z;
        in >> x >> y >> z;
        vertex = x + " " + y + " " + z;
    }
    long courseFaces = 0;
    in >> courseFaces;
    std::vector<std::string> faces(static_cast<std::size_t>(courseFaces));
    for (std::string& face : faces) {
        std::string a, b, c, red, green, blue;
        in >> a >> b >> c >> red >> green >> blue;
        face = a + " " + b + " " + c + " " + red + " " + green + " " + blue;
    }
    long side = 1;
    while (2 * side * side < faceCount - courseFaces) {
        ++side;
    }
    for (long i = 0; i <= side; ++i) {
        for (long k = 0; k <= side; ++k) {
            std::ostringstream vertex;
            vertex << kFieldX + i * kFieldCell << " " << kFieldHeight << " " << k * kFieldCell;
            vertices.push_back(vertex.str());
        }
    }
    for (long i = 0; i < side && static_cast<long>(faces.size()) < faceCount; ++i) {
        for (long k = 0; k < side && static_cast<long>(faces.size()) + 1 < faceCount; ++k) {
            const long corner = vertexCount + i * (side + 1) + k;
            const long next = corner + side + 1;
            faces.push_back(std::to_string(corner) + " " + std::to_string(corner + 1) + " " + std::to_string(next + 1) +
                            " 0 0.5 0");
            faces.push_back(std::to_string(corner) + " " + std::to_string(next + 1) + " " + std::to_string(next) +
                            " 0 0.5 0");
        }
    }
    std::ostringstream scene;
    scene << vertices.size() << "\n";
    for (const std::string& vertex : vertices) {
        scene << vertex << "\n";
    }
    scene << faces.size() << "\n";
    for (const std::string& face : faces) {
        scene << face << "\n";
    }
    return scene.str();
}

void BM_CheckCourse(benchmark::State& state)
{
    const fs::path folder = fs::temp_directory_path() / ("check_bench." + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ofstream(folder / "scene.txt") << sceneWith(state.range(0));
    fs::copy_file(kClassic / "input.txt", folder / "input.txt", fs::copy_options::overwrite_existing);
    CourseInput course(folder);
    for (auto _ : state) {
        const CourseFindings findings = CourseExplorer(course).explore();
        benchmark::DoNotOptimize(findings.strokes);
        state.counters["strokes"] = findings.strokes;
    }
    state.counters["faces"] = static_cast<double>(course.getFaces()->size());
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_CheckCourse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
