// The course check (`minigolf-course check`) on the classic course with a
// finely cut field of faces beside it, up to 10^5 faces in all: each motion
// step of the check's strokes is watched for faces the ball goes through.
#include <benchmark/benchmark.h>

#include "ClassicWithField.h"
#include "explore/CourseExplorer.h"
#include "input/CourseInput.h"

namespace {

void BM_CheckCourse(benchmark::State& state)
{
    const bench::ClassicWithField scene(state.range(0), "check_bench");
    CourseInput course(scene.folder());
    for (auto _ : state) {
        const CourseFindings findings = CourseExplorer(course).explore();
        benchmark::DoNotOptimize(findings.strokes);
        state.counters["strokes"] = findings.strokes;
    }
    state.counters["faces"] = static_cast<double>(course.getFaces()->size());
}

}  // namespace

BENCHMARK(BM_CheckCourse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
