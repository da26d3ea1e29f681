#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "record/BestRounds.h"
#include "record/CourseHash.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace {

namespace fs = std::filesystem;

class UnreadableRecordFile : public testing::TestWithParam<Unreadable> {};

// A best-rounds file that cannot be read like a file is no file of bests: the
// game starts afresh instead of waiting on a pipe or failing on a folder.
TEST_P(UnreadableRecordFile, HoldsNoBests)
{
    const TempDir dir;
    const BestRounds best(makeUnreadable(dir.path() / BestRounds::kFileName, GetParam()));
    EXPECT_EQ(best.course("fnv1a64:0000000000000000"), std::nullopt);
}

// A course card that cannot be read adds nothing to the course's hash, as a missing one does.
TEST_P(UnreadableRecordFile, AddsNothingToTheCoursesHash)
{
    const TempDir dir;
    dir.write("scene.txt", "0 0\n");
    const std::string without = CourseHash::ofFolder(dir.path());
    makeUnreadable(dir.path() / "course.txt", GetParam());
    EXPECT_EQ(CourseHash::ofFolder(dir.path()), without);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableRecordFile,
                         testing::Values(Unreadable::kDirectory, Unreadable::kNamedPipe, Unreadable::kReadError),
                         [](const testing::TestParamInfo<Unreadable>& info) { return nameOf(info.param); });

} // namespace
