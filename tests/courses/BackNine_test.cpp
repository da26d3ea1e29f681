#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/CourseInput.h"
#include "play/CourseRules.h"
#include "support/BundledSolution.h"
#include "support/BundledRound.h"

namespace {

namespace fs = std::filesystem;

const fs::path kCoursesFolder = fs::path(MINIGOLF_SOURCE_DIR) / "courses";

// The back nine's list and the pinned strokes name the same courses in the same order.
TEST(BundledSolutions, PinEveryCourseOfTheBackNine)
{
    std::vector<std::string> pinned;
    for (const BundledSolution& solution : BundledSolution::backNine()) {
        pinned.push_back(solution.course);
    }
    EXPECT_EQ(pinned, BundledRound::courses(kCoursesFolder, BundledRound::kBackNineFileName));
}

class BackNineCourse : public testing::TestWithParam<BundledSolution> {};

// A back-nine course starts from a tee and plays to a cup of its own.
TEST_P(BackNineCourse, HasItsOwnTeeAndCup)
{
    const CourseRules rules = CourseInput::readRules(kCoursesFolder / GetParam().course);
    EXPECT_NE(rules.getResetPosition(), CourseRules::kDefaultResetPosition);
    EXPECT_NE(rules.getHoleCenter(), CourseRules::kDefaultHoleCenter);
}

INSTANTIATE_TEST_SUITE_P(Courses, BackNineCourse, testing::ValuesIn(BundledSolution::backNine()),
                         [](const testing::TestParamInfo<BundledSolution>& info) {
                             return std::string(info.param.course);
                         });

} // namespace
