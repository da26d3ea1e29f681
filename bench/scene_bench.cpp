// Loading a generated course of many faces, against its parts and against
// plainly reading the same file: once extracting every number with the same
// stream operators, once only reading its bytes. Items are faces, so the rates
// read as faces per second.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "course/Polygon.h"
#include "course/SceneParser.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFacesPerCell = 2;
constexpr int kCorners = 3;
constexpr int kCellsAcross = 100;
constexpr float kCellSize = 0.25f;
// A gentle wave so that the faces are not all in one plane.
constexpr float kWaveHeight = 0.01f;

// A course file of a grid kCellsAcross cells wide, two faces per cell, in the
// temporary folder; removed when the program ends.
class GeneratedCourse {
public:
    explicit GeneratedCourse(int faces)
        : m_path(fs::temp_directory_path() /
                 ("minigolf-bench-" + std::to_string(getpid()) + "-" + std::to_string(faces) + ".txt"))
    {
        const int cells = faces / kFacesPerCell;
        const int rows = (cells + kCellsAcross - 1) / kCellsAcross;
        const int columns = kCellsAcross + 1;
        std::ofstream out(m_path);
        out << (rows + 1) * columns << '\n';
        char line[64];
        for (int row = 0; row <= rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const float height = (row + column) % 2 * kWaveHeight;
                std::snprintf(line, sizeof line, "%.3f %.3f %.3f\n", column * kCellSize, height, row * kCellSize);
                out << line;
            }
        }
        out << cells * kFacesPerCell << '\n';
        for (int cell = 0; cell < cells; ++cell) {
            const int corner = cell / kCellsAcross * columns + cell % kCellsAcross;
            const int across = corner + 1;
            const int above = corner + columns;
            out << corner << ' ' << above << ' ' << across << " 0.0 0.6 0.0\n";
            out << across << ' ' << above << ' ' << above + 1 << " 0.0 0.6 0.0\n";
        }
    }
    GeneratedCourse(const GeneratedCourse&) = delete;
    GeneratedCourse& operator=(const GeneratedCourse&) = delete;
    ~GeneratedCourse() { fs::remove(m_path); }

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path& coursePath(int faces)
{
    static std::map<int, std::unique_ptr<GeneratedCourse>> courses;
    std::unique_ptr<GeneratedCourse>& course = courses[faces];
    if (!course) {
        course = std::make_unique<GeneratedCourse>(faces);
    }
    return course->path();
}

void finish(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(coursePath(state.range(0)))));
}

void LoadScene(benchmark::State& state)
{
    const fs::path& path = coursePath(state.range(0));
    for (auto _ : state) {
        std::ifstream in(path);
        SceneParser parser(in, "scene.txt");
        std::vector<std::unique_ptr<Polygon>> faces;
        if (!parser.parse(faces)) {
            state.SkipWithError(parser.getError().describe().c_str());
        }
        benchmark::DoNotOptimize(faces.data());
    }
    finish(state);
}

// Only the making of the same faces from corners already in memory: the share
// of the load that is not reading.
void BuildFaces(benchmark::State& state)
{
    std::ifstream in(coursePath(state.range(0)));
    SceneParser parser(in, "scene.txt");
    std::vector<std::unique_ptr<Polygon>> parsed;
    if (!parser.parse(parsed)) {
        state.SkipWithError(parser.getError().describe().c_str());
        return;
    }
    for (auto _ : state) {
        std::vector<std::unique_ptr<Polygon>> faces;
        for (const std::unique_ptr<Polygon>& face : parsed) {
            faces.push_back(std::make_unique<Polygon>(kCorners, face->getVertices(), face->getColor()));
        }
        benchmark::DoNotOptimize(faces.data());
    }
    finish(state);
}

// Every number of the file with the types the loader reads, and nothing else.
void ExtractNumbers(benchmark::State& state)
{
    const fs::path& path = coursePath(state.range(0));
    for (auto _ : state) {
        std::ifstream in(path);
        int count = 0;
        float coordinate = 0.0f;
        int index = 0;
        in >> count;
        for (int i = 0; i < count * 3; ++i) {
            in >> coordinate;
        }
        in >> count;
        for (int face = 0; face < count; ++face) {
            for (int i = 0; i < 3; ++i) {
                in >> index;
            }
            for (int i = 0; i < 3; ++i) {
                in >> coordinate;
            }
        }
        benchmark::DoNotOptimize(coordinate);
        benchmark::DoNotOptimize(index);
    }
    finish(state);
}

void ReadBytes(benchmark::State& state)
{
    const fs::path& path = coursePath(state.range(0));
    for (auto _ : state) {
        std::ifstream in(path);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(text.data());
    }
    finish(state);
}

constexpr int kFewestFaces = 1000;
constexpr int kMostFaces = 100000;
constexpr int kStep = 10;

BENCHMARK(LoadScene)->RangeMultiplier(kStep)->Range(kFewestFaces, kMostFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFaces)->RangeMultiplier(kStep)->Range(kFewestFaces, kMostFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractNumbers)->RangeMultiplier(kStep)->Range(kFewestFaces, kMostFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBytes)->RangeMultiplier(kStep)->Range(kFewestFaces, kMostFaces)->Unit(benchmark::kMillisecond);

} // namespace
