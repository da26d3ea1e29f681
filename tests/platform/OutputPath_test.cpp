#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/OutputPath.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace fs = std::filesystem;

namespace {

struct Output {
    const char* name;
    // Inside the test's folder.
    const char* path;
    std::optional<std::string> problem;
};

std::ostream& operator<<(std::ostream& out, const Output& output)
{
    return out << output.name;
}

class OutputPathProblem : public testing::TestWithParam<Output> {
protected:
    OutputPathProblem()
    {
        m_dir.write("old.png", "PNG");
        makeUnreadable(m_dir.path() / "folder", Unreadable::kDirectory);
        makeUnreadable(m_dir.path() / "pipe.png", Unreadable::kNamedPipe);
    }

    TempDir m_dir;
};

TEST_P(OutputPathProblem, IsNamedBeforeAnythingIsWritten)
{
    EXPECT_EQ(OutputPath::problem((m_dir.path() / GetParam().path).string()), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputPathProblem,
    testing::Values(Output{"new_file", "new.png", std::nullopt}, Output{"old_file", "old.png", std::nullopt},
                    Output{"directory", "folder", "is a directory"},
                    Output{"named_pipe", "pipe.png", "is a named pipe, not a regular file"},
                    Output{"missing_folder", "no/new.png", "its folder does not exist"},
                    Output{"file_as_folder", "old.png/new.png", "cannot be written (Not a directory)"}),
    [](const testing::TestParamInfo<Output>& info) { return std::string(info.param.name); });

TEST(OutputPath, ADeviceIsNoFileToWrite)
{
    EXPECT_EQ(OutputPath::problem("/dev/full"), "is a device, not a regular file");
}

TEST(OutputPath, ANameWithoutAFolderIsInTheWorkingDirectory)
{
    const TempDir dir;
    const WorkingDirectory inside(dir.path());
    EXPECT_EQ(OutputPath::problem("scene.txt"), std::nullopt);
}

}  // namespace
