// Loading a generated course of many faces, against its parts and against
// plainly reading the same file: the game's loader (SceneReader), the stream
// reader it replaced (SceneParser), extracting every number once with the
// stream operators and once with std::from_chars, and only reading its bytes.
// Items are faces, so the rates read as faces per second. LoadedMemory gives
// the heap that a loaded course keeps, per face; RejectBadLastFace the time to
// refuse a large file whose last face is wrong.
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "course/FaceGrid.h"
#include "course/Polygon.h"
#include "course/PolygonArena.h"
#include "course/Scene.h"
#include "course/SceneParser.h"
#include "course/SceneReader.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFacesPerCell = 2;
constexpr int kCellsAcross = 100;
constexpr float kCellSize = 0.25f;
// A gentle wave so that the faces are not all in one plane.
constexpr float kWaveHeight = 0.01f;

// Which course a benchmark reads: its size, and whether its last face names a
// vertex that does not exist.
struct CourseKind {
    int faces;
    bool badLastFace;
    bool operator<(const CourseKind& other) const
    {
        return std::pair(faces, badLastFace) < std::pair(other.faces, other.badLastFace);
    }
};

// A course file of a grid kCellsAcross cells wide, two faces per cell, in the
// temporary folder; removed when the program ends.
class GeneratedCourse {
public:
    explicit GeneratedCourse(CourseKind kind)
        : m_path(fs::temp_directory_path() / ("minigolf-bench-" + std::to_string(getpid()) + "-" +
                                              std::to_string(kind.faces) + (kind.badLastFace ? "-bad" : "") + ".txt"))
    {
        const int cells = kind.faces / kFacesPerCell;
        const int rows = (cells + kCellsAcross - 1) / kCellsAcross;
        const int columns = kCellsAcross + 1;
        const int vertices = (rows + 1) * columns;
        std::ofstream out(m_path);
        out << vertices << '\n';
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
            const bool last = cell == cells - 1;
            out << corner << ' ' << above << ' ' << across << " 0.0 0.6 0.0\n";
            out << across << ' ' << above << ' ' << (last && kind.badLastFace ? vertices : above + 1)
                << " 0.0 0.6 0.0\n";
        }
    }
    GeneratedCourse(const GeneratedCourse&) = delete;
    GeneratedCourse& operator=(const GeneratedCourse&) = delete;
    ~GeneratedCourse() { fs::remove(m_path); }

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path& coursePath(int faces, bool badLastFace = false)
{
    static std::map<CourseKind, std::unique_ptr<GeneratedCourse>> courses;
    const CourseKind kind{faces, badLastFace};
    std::unique_ptr<GeneratedCourse>& course = courses[kind];
    if (!course) {
        course = std::make_unique<GeneratedCourse>(kind);
    }
    return course->path();
}

void finish(benchmark::State& state, bool badLastFace = false)
{
    const fs::path& path = coursePath(state.range(0), badLastFace);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
}

// The game's loader: the faces built in an arena from the file's numbers. The
// game never frees them, so their release is left out of the time.
void LoadScene(benchmark::State& state)
{
    const fs::path& path = coursePath(state.range(0));
    for (auto _ : state) {
        std::ifstream in(path);
        SceneReader reader(in, "scene.txt");
        auto faces = std::make_unique<PolygonArena>();
        if (!reader.read(*faces)) {
            state.SkipWithError(reader.getError().describe().c_str());
        }
        benchmark::DoNotOptimize(&(*faces)[0]);
        state.PauseTiming();
        faces.reset();
        state.ResumeTiming();
    }
    finish(state);
}

// The plain stream reader that the game's loader is compared with.
void LoadSceneWithStreams(benchmark::State& state)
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
        state.PauseTiming();
        faces.clear();
        state.ResumeTiming();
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
        PolygonArena faces;
        for (const std::unique_ptr<Polygon>& face : parsed) {
            faces.add(Polygon::kCorners, face->getVertices(), face->getColor());
        }
        benchmark::DoNotOptimize(&faces[0]);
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

// The same numbers read from the whole file in memory with std::from_chars,
// trusting the text: the least a loader has to do, and the yardstick for LoadScene.
class NumberScan {
public:
    explicit NumberScan(const std::string& text) : m_next(text.data()), m_end(text.data() + text.size()) {}

    template <typename Number>
    Number next()
    {
        while (m_next < m_end && std::isspace(static_cast<unsigned char>(*m_next))) {
            ++m_next;
        }
        Number value{};
        m_next = std::from_chars(m_next, m_end, value).ptr;
        return value;
    }

private:
    const char* m_next;
    const char* m_end;
};

void ParseNumbersFromChars(benchmark::State& state)
{
    const fs::path& path = coursePath(state.range(0));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string text(fs::file_size(path), '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        NumberScan scan(text);
        float coordinate = 0.0f;
        int index = 0;
        const int vertices = scan.next<int>();
        for (int i = 0; i < vertices * 3; ++i) {
            coordinate = scan.next<float>();
        }
        const int faces = scan.next<int>();
        for (int face = 0; face < faces; ++face) {
            for (int i = 0; i < 3; ++i) {
                index = scan.next<int>();
            }
            for (int i = 0; i < 3; ++i) {
                coordinate = scan.next<float>();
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

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap that the loaded course keeps, as the game loads it, per face:
// the faces, their corners and the face list (counter bytes_per_face).
void LoadedMemory(benchmark::State& state)
{
    const fs::path& path = coursePath(state.range(0));
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        auto scene = std::make_unique<Scene>(path.c_str());
        scene->load();
        const std::size_t after = heapInUse();
        state.counters["bytes_per_face"] = static_cast<double>(after - before) / static_cast<double>(state.range(0));
    }
}

// The heap that a course of that many faces keeps while it is played.
std::size_t courseHeap(int faces)
{
    const fs::path& path = coursePath(faces);
    const std::size_t before = heapInUse();
    auto scene = std::make_unique<Scene>(path.c_str());
    scene->load();
    const FaceGrid grid(*scene->getPolygons());
    return heapInUse() - before;
}

// The heap that the game keeps for a course, per face, beyond what a course of
// two faces takes: the loaded faces, the face list and the contact search's
// grid (counter bytes_per_face).
void GameHeap(benchmark::State& state)
{
    constexpr int kSmallestCourse = 2;
    for (auto _ : state) {
        const std::size_t small = courseHeap(kSmallestCourse);
        const std::size_t large = courseHeap(static_cast<int>(state.range(0)));
        state.counters["bytes_per_face"] =
            static_cast<double>(large - small) / static_cast<double>(state.range(0) - kSmallestCourse);
    }
}

// The same for the stream reader's faces, each a heap object of its own.
void LoadedMemoryWithStreams(benchmark::State& state)
{
    const fs::path& path = coursePath(state.range(0));
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        std::ifstream in(path);
        SceneParser parser(in, "scene.txt");
        std::vector<std::unique_ptr<Polygon>> faces;
        parser.parse(faces);
        in.close();
        const std::size_t after = heapInUse();
        state.counters["bytes_per_face"] = static_cast<double>(after - before) / static_cast<double>(state.range(0));
    }
}

// A large file refused because of its very last face; the game then ends, so
// the release of the faces built so far is left out of the time.
void RejectBadLastFace(benchmark::State& state)
{
    const fs::path& path = coursePath(state.range(0), true);
    for (auto _ : state) {
        std::ifstream in(path);
        SceneReader reader(in, "scene.txt");
        auto faces = std::make_unique<PolygonArena>();
        if (reader.read(*faces)) {
            state.SkipWithError("the bad last face was accepted");
        }
        state.PauseTiming();
        faces.reset();
        state.ResumeTiming();
    }
    finish(state, true);
}

constexpr int kFewestFaces = 1000;
constexpr int kMostFaces = 1000000;
constexpr int kStep = 10;
constexpr int kMemoryFaces = 1000000;
// About 200 MB of text.
constexpr int kLargeFileFaces = 4700000;

BENCHMARK(LoadScene)->RangeMultiplier(kStep)->Range(kFewestFaces, kMostFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseNumbersFromChars)->RangeMultiplier(kStep)->Range(kFewestFaces, kMostFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadSceneWithStreams)->RangeMultiplier(kStep)->Range(kFewestFaces, kMostFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildFaces)->RangeMultiplier(kStep)->Range(kFewestFaces, kMostFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(ExtractNumbers)->RangeMultiplier(kStep)->Range(kFewestFaces, kMostFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBytes)->RangeMultiplier(kStep)->Range(kFewestFaces, kMostFaces)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadedMemory)->Arg(kMemoryFaces)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(GameHeap)->Arg(kMemoryFaces)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadedMemoryWithStreams)->Arg(kMemoryFaces)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RejectBadLastFace)->Arg(kLargeFileFaces)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
