// Cost of one motion step for a ball moving over a course, on a small walled
// green and on generated bumpy floors of 10^3 to 10^5 faces, with the heap
// allocations the step makes counted by a replaced global operator new.

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "ball/Ball.h"
#include "ball/Movement.h"
#include "ball/Physics.h"
#include "course/Polygon.h"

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
constexpr float kTile = 1.0f;
// Every kBumpSpacing-th grid point is raised, so the floor has small bumps to hop over.
constexpr int kBumpSpacing = 6;
constexpr float kBumpHeight = 0.04f;
// A ball that falls this far below the floor is put back at its start.
constexpr float kLostHeight = -1.0f;

// A course, a ball moving over it and the step that moves it. The ball goes
// back to its start whenever it comes to rest or is lost, so every step moves it.
class BenchCourse {
public:
    BenchCourse(Triple start, Triple velocity)
        : m_start(start), m_velocity(velocity),
          m_ball(Sphere(start, kBallRadius, Color(1, 1, 1)), new Movement(velocity, Triple())),
          m_physics(&m_ball, &m_faces)
    {
    }

    void addTriangle(Triple a, Triple b, Triple c)
    {
        m_owned.push_back(std::make_unique<Polygon>(3, std::vector<Triple>{a, b, c}, Color(0, 0.6, 0)));
        m_faces.push_back(m_owned.back().get());
    }

    // Counter-clockwise seen from the front.
    void addQuad(Triple a, Triple b, Triple c, Triple d)
    {
        addTriangle(a, b, c);
        addTriangle(a, c, d);
    }

    // Local frames are built once per face on first contact; building them all
    // up front leaves only the steady state to measure.
    void buildLocalFrames()
    {
        for (Polygon* face : m_faces) {
            face->getLocalFace();
        }
    }

    void stepOrRestart()
    {
        if (m_physics.step() || m_ball.getCenter().getY() < kLostHeight || outside(m_ball.getCenter())) {
            m_ball.setState(m_start, m_velocity);
            ++m_shots;
        }
    }

    long shots() const { return m_shots; }

    void setBounds(float xMax, float zMax)
    {
        m_xMax = xMax;
        m_zMax = zMax;
    }

    std::size_t faceCount() const { return m_faces.size(); }

private:
    bool outside(const Triple& p) const
    {
        return p.getX() < 0 || p.getZ() < 0 || p.getX() > m_xMax || p.getZ() > m_zMax;
    }

    Triple m_start;
    Triple m_velocity;
    std::vector<std::unique_ptr<Polygon>> m_owned;
    std::vector<Polygon*> m_faces;
    Ball m_ball;
    Physics m_physics;
    float m_xMax = 0;
    float m_zMax = 0;
    long m_shots = 0;
};

// A 10 x 4 green of unit tiles with walls around it; the ball is struck
// obliquely, so it bounces off the walls before it comes to rest.
std::unique_ptr<BenchCourse> smallCourse()
{
    constexpr float x1 = 10;
    constexpr float z1 = 4;
    constexpr float low = -0.1f;
    constexpr float high = 0.3f;
    auto course = std::make_unique<BenchCourse>(Triple(2, kRadius, 2), Triple(3, 0, 1));
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 4; ++j) {
            const float x = static_cast<float>(i);
            const float z = static_cast<float>(j);
            course->addQuad(Triple(x, 0, z), Triple(x, 0, z + 1), Triple(x + 1, 0, z + 1), Triple(x + 1, 0, z));
        }
    }
    course->addQuad(Triple(x1, low, 0), Triple(x1, low, z1), Triple(x1, high, z1), Triple(x1, high, 0));
    course->addQuad(Triple(0, low, z1), Triple(0, low, 0), Triple(0, high, 0), Triple(0, high, z1));
    course->addQuad(Triple(0, low, 0), Triple(x1, low, 0), Triple(x1, high, 0), Triple(0, high, 0));
    course->addQuad(Triple(x1, low, z1), Triple(0, low, z1), Triple(0, high, z1), Triple(x1, high, z1));
    course->setBounds(x1, z1);
    return course;
}

float floorHeight(int i, int j)
{
    return (i % kBumpSpacing == kBumpSpacing / 2 && j % kBumpSpacing == kBumpSpacing / 2) ? kBumpHeight : 0.0f;
}

// A square floor of about faceCount faces: unit tiles, two faces each, with a
// bump at every kBumpSpacing-th grid point. The ball rolls along a level lane
// between the rows of bumps (a ball that meets a bump loses its speed within a
// few frames) until it comes to rest, about 8.5 further on.
std::unique_ptr<BenchCourse> bumpyFloor(long faceCount)
{
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(faceCount) / 2)));
    const float extent = static_cast<float>(side) * kTile;
    auto course = std::make_unique<BenchCourse>(Triple(1, kRadius, 1.3f), Triple(2, 0, 0));
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            const float x = static_cast<float>(i) * kTile;
            const float z = static_cast<float>(j) * kTile;
            course->addQuad(Triple(x, floorHeight(i, j), z), Triple(x, floorHeight(i, j + 1), z + kTile),
                            Triple(x + kTile, floorHeight(i + 1, j + 1), z + kTile),
                            Triple(x + kTile, floorHeight(i + 1, j), z));
        }
    }
    course->setBounds(extent, extent);
    return course;
}

void runSteps(benchmark::State& state, BenchCourse& course, const AllocationCount& beforeBuild)
{
    course.buildLocalFrames();
    const AllocationCount built = allocationsSoFar();
    // One step first, so that any growth of the step's own buffers is not
    // counted as steady-state work.
    course.stepOrRestart();
    const AllocationCount afterFirstStep = allocationsSoFar();

    const long shotsBefore = course.shots();
    for (auto _ : state) {
        course.stepOrRestart();
    }
    const long shots = course.shots() - shotsBefore;

    const AllocationCount end = allocationsSoFar();
    const double steps = static_cast<double>(state.iterations());
    state.counters["faces"] = static_cast<double>(course.faceCount());
    state.counters["allocs_per_step"] = static_cast<double>(end.allocations - afterFirstStep.allocations) / steps;
    state.counters["first_step_allocs"] = static_cast<double>(afterFirstStep.allocations - built.allocations);
    state.counters["course_bytes_per_face"] =
        static_cast<double>(built.bytes - beforeBuild.bytes) / static_cast<double>(course.faceCount());
    // How long a shot lasts on this course, so that it is clear every step moves the ball.
    state.counters["steps_per_shot"] = shots > 0 ? steps / static_cast<double>(shots) : steps;
    state.SetItemsProcessed(state.iterations());
}

void BM_StepSmallCourse(benchmark::State& state)
{
    const AllocationCount before = allocationsSoFar();
    std::unique_ptr<BenchCourse> course = smallCourse();
    runSteps(state, *course, before);
}
BENCHMARK(BM_StepSmallCourse);

void BM_StepBumpyFloor(benchmark::State& state)
{
    const AllocationCount before = allocationsSoFar();
    std::unique_ptr<BenchCourse> course = bumpyFloor(state.range(0));
    runSteps(state, *course, before);
}
BENCHMARK(BM_StepBumpyFloor)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace
