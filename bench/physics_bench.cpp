// Cost of one motion step for a ball moving over a course: a small walled
// green, generated bumpy floors of 10^3 to 10^5 faces, the bundled courses and
// a soup of 10^5 random triangles, each with the contact search through the
// face grid and by the brute force side by side. The heap allocations the step
// makes are counted by a replaced global operator new.

#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ball/Ball.h"
#include "ball/Movement.h"
#include "ball/Physics.h"
#include "course/FaceGrid.h"
#include "course/Polygon.h"
#include "play/CourseRules.h"
#include "support/OwnedFaces.h"

namespace {

long g_allocations = 0;
long g_allocatedBytes = 0;

struct AllocationCount {
    long allocations;
    long bytes;
};

AllocationCount allocationsSoFar()
{
    return {g_allocations, g_allocatedBytes};
}

} // namespace

void* operator new(std::size_t size)
{
    ++g_allocations;
    g_allocatedBytes += static_cast<long>(size);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

// Not inlined, so that the compiler does not pair the free with a new it sees elsewhere.
[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

namespace {

constexpr double kBallRadius = 0.05;
constexpr float kRadius = static_cast<float>(kBallRadius);
// A ball that falls this far below the floor is put back at its start.
constexpr float kLostHeight = -1.0f;
constexpr long kSoupFaces = 100000;
// The soup's cube: about one face per ten cubic units, a few faces near the ball at any time.
constexpr float kSoupSide = 100.0f;
constexpr float kSoupFaceSize = 1.0f;
constexpr unsigned kSoupSeed = 1;
// The untouched club's stroke from the tee, five times as hard: a roll of some
// 60 frames that stays on the bundled courses.
const Triple kTeeStroke(0.0f, 0.0f, 2.0f);

// A course, a ball moving over it and the step that moves it. The ball goes
// back to its start whenever it comes to rest or is lost, so every step moves it.
class BenchCourse {
public:
    BenchCourse(Triple start, Triple velocity, Physics::Search search)
        : m_start(start), m_velocity(velocity),
          m_ball(Sphere(start, kBallRadius, Color(1, 1, 1)), new Movement(velocity, Triple())),
          m_physics(&m_ball, &m_faces.list(), search)
    {
    }

    OwnedFaces& faces() { return m_faces; }

    // Local frames are built once per face on first contact, and the grid at
    // the first step; building them up front leaves only the steady state to
    // measure.
    void buildLocalFrames()
    {
        for (Polygon* face : m_faces.list()) {
            face->getLocalFace();
        }
    }

    // The grid's bytes, none for the brute force.
    std::size_t buildGrid()
    {
        const std::shared_ptr<const FaceGrid> grid = m_physics.getFaceIndex();
        return grid ? grid->getMemoryBytes() : 0;
    }

    void stepOrRestart()
    {
        if (m_physics.step() || m_ball.getCenter().getY() < m_lowest || outside(m_ball.getCenter())) {
            m_ball.setState(m_start, m_velocity);
            ++m_shots;
        }
    }

    long shots() const { return m_shots; }

    void setBounds(float xMin, float zMin, float xMax, float zMax, float lowest)
    {
        m_min = Triple(xMin, 0, zMin);
        m_max = Triple(xMax, 0, zMax);
        m_lowest = lowest;
    }

    std::size_t faceCount() const { return m_faces.size(); }

private:
    bool outside(const Triple& p) const
    {
        return p.getX() < m_min.getX() || p.getZ() < m_min.getZ() || p.getX() > m_max.getX() || p.getZ() > m_max.getZ();
    }

    Triple m_start;
    Triple m_velocity;
    OwnedFaces m_faces;
    Ball m_ball;
    Physics m_physics;
    Triple m_min;
    Triple m_max;
    float m_lowest = kLostHeight;
    long m_shots = 0;
};

// A 10 x 4 green of unit tiles with walls around it; the ball is struck
// obliquely, so it bounces off the walls before it comes to rest.
std::unique_ptr<BenchCourse> smallCourse(Physics::Search search)
{
    constexpr float x1 = 10;
    constexpr float z1 = 4;
    constexpr float low = -0.1f;
    constexpr float high = 0.3f;
    auto course = std::make_unique<BenchCourse>(Triple(2, kRadius, 2), Triple(3, 0, 1), search);
    OwnedFaces& faces = course->faces();
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 4; ++j) {
            const float x = static_cast<float>(i);
            const float z = static_cast<float>(j);
            faces.addQuad(Triple(x, 0, z), Triple(x, 0, z + 1), Triple(x + 1, 0, z + 1), Triple(x + 1, 0, z));
        }
    }
    faces.addQuad(Triple(x1, low, 0), Triple(x1, low, z1), Triple(x1, high, z1), Triple(x1, high, 0));
    faces.addQuad(Triple(0, low, z1), Triple(0, low, 0), Triple(0, high, 0), Triple(0, high, z1));
    faces.addQuad(Triple(0, low, 0), Triple(x1, low, 0), Triple(x1, high, 0), Triple(0, high, 0));
    faces.addQuad(Triple(x1, low, z1), Triple(0, low, z1), Triple(0, high, z1), Triple(x1, high, z1));
    course->setBounds(0, 0, x1, z1, kLostHeight);
    return course;
}

// The ball rolls along a level lane between the rows of bumps (a ball that
// meets a bump loses its speed within a few frames) until it comes to rest,
// about 8.5 further on.
std::unique_ptr<BenchCourse> bumpyFloor(long faceCount, Physics::Search search)
{
    auto course = std::make_unique<BenchCourse>(Triple(1, kRadius, 1.3f), Triple(2, 0, 0), search);
    const float extent = addBumpyFloor(course->faces(), faceCount);
    course->setBounds(0, 0, extent, extent, kLostHeight);
    return course;
}

// A bundled course, struck from the tee straight ahead again and again.
std::unique_ptr<BenchCourse> bundledCourse(const char* name, Physics::Search search)
{
    auto course = std::make_unique<BenchCourse>(CourseRules::kDefaultResetPosition, kTeeStroke, search);
    course->faces().addSceneFile(std::string(MINIGOLF_SOURCE_DIR) + "/courses/" + name + "/scene.txt");
    const float far = std::numeric_limits<float>::max();
    course->setBounds(-far, -far, far, far, static_cast<float>(CourseRules::kFallHeight));
    return course;
}

// A ball thrown across the middle of a cube of random triangles, until it has
// fallen out of the cube or comes to rest.
std::unique_ptr<BenchCourse> triangleSoup(long faceCount, Physics::Search search)
{
    const float middle = kSoupSide / 2;
    auto course = std::make_unique<BenchCourse>(Triple(middle, middle, middle), Triple(3, 1, 2), search);
    addTriangleSoup(course->faces(), faceCount, Triple(), Triple(kSoupSide, kSoupSide, kSoupSide), kSoupFaceSize,
                    kSoupSeed);
    course->setBounds(0, 0, kSoupSide, kSoupSide, 0);
    return course;
}

void runSteps(benchmark::State& state, BenchCourse& course, const AllocationCount& beforeBuild)
{
    course.buildLocalFrames();
    const AllocationCount built = allocationsSoFar();
    const std::size_t gridBytes = course.buildGrid();
    // One step first, so that any growth of the step's own buffers is not
    // counted as steady-state work.
    const AllocationCount prepared = allocationsSoFar();
    course.stepOrRestart();
    const AllocationCount afterFirstStep = allocationsSoFar();

    const long shotsBefore = course.shots();
    for (auto _ : state) {
        course.stepOrRestart();
    }
    const long shots = course.shots() - shotsBefore;

    const AllocationCount end = allocationsSoFar();
    const double steps = static_cast<double>(state.iterations());
    const double faces = static_cast<double>(course.faceCount());
    state.counters["faces"] = faces;
    state.counters["allocs_per_step"] = static_cast<double>(end.allocations - afterFirstStep.allocations) / steps;
    state.counters["first_step_allocs"] = static_cast<double>(afterFirstStep.allocations - prepared.allocations);
    state.counters["course_bytes_per_face"] = static_cast<double>(built.bytes - beforeBuild.bytes) / faces;
    state.counters["grid_bytes_per_face"] = static_cast<double>(gridBytes) / faces;
    // How long a shot lasts on this course, so that it is clear every step moves the ball.
    state.counters["steps_per_shot"] = shots > 0 ? steps / static_cast<double>(shots) : steps;
    state.SetItemsProcessed(state.iterations());
}

template <typename Build, typename... Args>
void stepOn(benchmark::State& state, Build build, Args... args)
{
    const AllocationCount before = allocationsSoFar();
    std::unique_ptr<BenchCourse> course = build(args...);
    runSteps(state, *course, before);
}

constexpr Physics::Search kIndexed = Physics::Search::Indexed;
constexpr Physics::Search kBruteForce = Physics::Search::BruteForce;

void BM_StepSmallCourse(benchmark::State& state)
{
    stepOn(state, smallCourse, kIndexed);
}
void BM_StepSmallCourseBruteForce(benchmark::State& state)
{
    stepOn(state, smallCourse, kBruteForce);
}
BENCHMARK(BM_StepSmallCourse);
BENCHMARK(BM_StepSmallCourseBruteForce);

void BM_StepBumpyFloor(benchmark::State& state)
{
    stepOn(state, bumpyFloor, state.range(0), kIndexed);
}
void BM_StepBumpyFloorBruteForce(benchmark::State& state)
{
    stepOn(state, bumpyFloor, state.range(0), kBruteForce);
}
BENCHMARK(BM_StepBumpyFloor)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_StepBumpyFloorBruteForce)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_StepBundledCourse(benchmark::State& state, const char* name)
{
    stepOn(state, bundledCourse, name, kIndexed);
}
void BM_StepBundledCourseBruteForce(benchmark::State& state, const char* name)
{
    stepOn(state, bundledCourse, name, kBruteForce);
}
BENCHMARK_CAPTURE(BM_StepBundledCourse, classic, "classic");
BENCHMARK_CAPTURE(BM_StepBundledCourse, mesa, "mesa");
BENCHMARK_CAPTURE(BM_StepBundledCourseBruteForce, classic, "classic");
BENCHMARK_CAPTURE(BM_StepBundledCourseBruteForce, mesa, "mesa");

void BM_StepTriangleSoup(benchmark::State& state)
{
    stepOn(state, triangleSoup, kSoupFaces, kIndexed);
}
void BM_StepTriangleSoupBruteForce(benchmark::State& state)
{
    stepOn(state, triangleSoup, kSoupFaces, kBruteForce);
}
BENCHMARK(BM_StepTriangleSoup);
BENCHMARK(BM_StepTriangleSoupBruteForce);

// Building the grid, which the first step of a course does once.
void BM_BuildGrid(benchmark::State& state, bool soup)
{
    OwnedFaces faces;
    if (soup) {
        addTriangleSoup(faces, state.range(0), Triple(), Triple(kSoupSide, kSoupSide, kSoupSide), kSoupFaceSize,
                        kSoupSeed);
    } else {
        addBumpyFloor(faces, state.range(0));
    }
    for (auto _ : state) {
        const FaceGrid grid(faces.list());
        benchmark::DoNotOptimize(grid.getMemoryBytes());
    }
    state.counters["faces"] = static_cast<double>(faces.size());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(faces.size()));
}
BENCHMARK_CAPTURE(BM_BuildGrid, bumpyFloor, false)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuildGrid, triangleSoup, true)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
