// What the face grid hands the contact search: on the bundled courses, classic
// with a field of 10^5 faces beside it and a large bumpy floor, strokes are
// played from the start in a fan of aims and powers, and at every motion step
// the faces the grid hands out for the step's first probe are counted beside
// the faces whose bounding sphere the probe really reaches (by the brute
// force). Also the time of one look-up and the grid's bytes per face.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ClassicWithField.h"
#include "ball/PhysicsConstants.h"
#include "course/FaceGrid.h"
#include "course/Polygon.h"
#include "input/CourseInput.h"
#include "play/StrokeSimulator.h"

namespace {

constexpr long kFieldFaces = 100000;
// The fan of strokes: every kAimStep degrees round the start, at each of the powers.
constexpr int kAimStep = 15;
constexpr int kFullTurn = 360;
const int kPowerPresses[] = {-6, 0, 8};
constexpr int kMaxFrames = 600;

struct Probe {
    Triple center;
    double radius;
};

// The first probe of every motion step of the fan of strokes on course.
std::vector<Probe> probesOf(CourseInput& course, const std::shared_ptr<const FaceGrid>& grid)
{
    std::vector<Probe> probes;
    StrokeSimulator simulator(course.getFaces(), course.getRadius(), course.getRules(), grid);
    const auto observe = [&](int, const Triple& position, const Triple& velocity) {
        probes.push_back({position + velocity * static_cast<float>(PhysicsConstants::kTimeSlice), course.getRadius()});
    };
    for (int angle = 0; angle < kFullTurn; angle += kAimStep) {
        for (const int presses : kPowerPresses) {
            simulator.play(course.getStart(), Stroke{angle, presses}, kMaxFrames, observe);
        }
    }
    return probes;
}

bool reaches(const Polygon* face, const Probe& probe)
{
    const Sphere* bounds = face->getBoundingSphere();
    const float d = bounds->getCenter().distance(probe.center);
    return !(bounds->getRadius() + probe.radius < d);
}

void measure(benchmark::State& state, const std::filesystem::path& folder)
{
    CourseInput course(folder);
    const std::vector<Polygon*>& faces = *course.getFaces();
    const auto grid = std::make_shared<const FaceGrid>(faces);
    const std::vector<Probe> probes = probesOf(course, grid);

    std::vector<int> candidates;
    double handedOut = 0;
    double inReach = 0;
    for (const Probe& probe : probes) {
        grid->findCandidates(probe.center, probe.radius, 0, candidates);
        handedOut += static_cast<double>(candidates.size());
        for (const Polygon* face : faces) {
            inReach += reaches(face, probe) ? 1 : 0;
        }
    }

    std::size_t next = 0;
    for (auto _ : state) {
        const Probe& probe = probes[next];
        next = next + 1 == probes.size() ? 0 : next + 1;
        grid->findCandidates(probe.center, probe.radius, 0, candidates);
        benchmark::DoNotOptimize(candidates.data());
    }
    const double searches = static_cast<double>(probes.size());
    state.counters["faces"] = static_cast<double>(faces.size());
    state.counters["searches"] = searches;
    state.counters["candidates"] = handedOut / searches;
    state.counters["in_reach"] = inReach / searches;
    state.counters["ratio"] = inReach > 0 ? handedOut / inReach : 0.0;
    state.counters["grid_bytes_per_face"] =
        static_cast<double>(grid->getMemoryBytes()) / static_cast<double>(faces.size());
}

void BM_CandidatesBundled(benchmark::State& state, const char* name)
{
    measure(state, std::filesystem::path(MINIGOLF_SOURCE_DIR) / "courses" / name);
}

void BM_CandidatesClassicWithField(benchmark::State& state)
{
    const bench::ClassicWithField scene(kFieldFaces, "face_grid_bench");
    measure(state, scene.folder());
}

} // namespace

BENCHMARK_CAPTURE(BM_CandidatesBundled, bridge, "bridge");
BENCHMARK_CAPTURE(BM_CandidatesBundled, valley, "valley");
BENCHMARK_CAPTURE(BM_CandidatesBundled, classic, "classic");
BENCHMARK_CAPTURE(BM_CandidatesBundled, mesa, "mesa");
BENCHMARK(BM_CandidatesClassicWithField);
