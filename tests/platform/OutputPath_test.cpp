/*
 * Checks the words OutputPath::problem() finds for a path that cannot be written, and that it
 * finds none for a good one. Permissions mean little to root, so problemOf() puts the question as
 * an ordinary user, in a child process if need be. The fixture lays out a folder with a file, a
 * subfolder, a named pipe and a locked folder, and the table names a path in it with the answer
 * expected.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/OutputPath.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The user nobody: tests run as root too, and root may write everywhere.
constexpr uid_t kNobody = 65534;
constexpr const char* kNoProblem = "";

// What OutputPath says of a path, asked by a user without root's rights; no
// problem reads as "".
std::string problemOf(const fs::path& path)
{
    // Without root's rights the question can be asked right here.
    if (geteuid() != 0) {
        return OutputPath::problem(path.string()).value_or(kNoProblem);
    }
    // Changing the user cannot be undone in this process, so a child does it and sends the answer
    // back through a pipe.
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // The group goes first: after setuid the process no longer has the right to change it.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0) {
            _exit(1);
        }
        const std::string said = OutputPath::problem(path.string()).value_or(kNoProblem);
        const bool written = write(channel[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        _exit(written ? 0 : 1);
    }
    // While the parent holds its own copy of the write end, read() would never see the end of the
    // data and the loop would hang.
    close(channel[1]);
    std::string said;
    char buffer[256];
    ssize_t count = 0;
    while ((count = read(channel[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A failed child yields a text that matches no expected answer, so the test fails instead of
    // passing on an empty one.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? said : "the check failed";
}

struct Output {
    const char* name;
    // Made in a folder that anyone may enter and write in.
    const char* path;
    std::string problem;
};

// Names the case in failure messages; GoogleTest finds this function by the type of its argument.
void PrintTo(const Output& output, std::ostream* out)
{
    *out << output.name;
}

class OutputPaths : public testing::TestWithParam<Output> {
protected:
    OutputPaths()
    {
        // Opens the folder to all users, or nobody could not enter it and every path inside would
        // be refused.
        fs::permissions(m_dir.path(), fs::perms::all);
        m_dir.write("card.csv", "old card\n");
        m_dir.write("text.txt", "a file\n");
        fs::permissions(m_dir.path() / "card.csv", fs::perms::all);
        fs::create_directory(m_dir.path() / "folder");
        fs::permissions(m_dir.path() / "folder", fs::perms::all);
        // A pipe is writable like a file, so it has to be told apart by its type.
        mkfifo((m_dir.path() / "pipe").c_str(), 0666);
        fs::create_directory(m_dir.path() / "locked");
        fs::permissions(m_dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                                     fs::perms::group_exec | fs::perms::others_read |
                                                     fs::perms::others_exec);
        m_dir.write("locked/card.csv", "old card\n");
        fs::permissions(m_dir.path() / "locked/card.csv", fs::perms::owner_read | fs::perms::others_read);
    }

    TempDir m_dir;
};

TEST_P(OutputPaths, SayWhyTheyCannotBeWritten)
{
    const Output& output = GetParam();
    EXPECT_EQ(problemOf(m_dir.path() / output.path), output.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OutputPaths,
    testing::Values(Output{"NewFile", "new.csv", kNoProblem}, Output{"OldFile", "card.csv", kNoProblem},
                    Output{"NewFileInAFolder", "folder/new.csv", kNoProblem},
                    Output{"Directory", "folder", "is a directory"},
                    Output{"NamedPipe", "pipe", "is a named pipe, not a regular file"},
                    Output{"MissingFolder", "nowhere/card.csv", "its folder does not exist"},
                    Output{"FolderIsAFile", "text.txt/card.csv", "its folder is not a directory"},
                    Output{"LockedFolder", "locked/new.csv", "cannot be written (Permission denied)"},
                    Output{"LockedFile", "locked/card.csv", "cannot be written (Permission denied)"}),
    [](const testing::TestParamInfo<Output>& info) { return info.param.name; });

TEST(OutputPath, ADeviceIsNoRegularFile)
{
    // Every user may normally write to /dev/null, so the refusal rests on the type and not on
    // permissions.
    EXPECT_EQ(OutputPath::problem("/dev/null"), "is a device, not a regular file");
}

// A name without a folder is one in the working directory.
TEST(OutputPath, ABareNameIsInTheWorkingDirectory)
{
    const TempDir dir;
    // Declared after dir and so destroyed before it: the folder outlives the guard.
    const WorkingDirectory inside(dir.path());
    EXPECT_EQ(OutputPath::problem("card.csv"), std::nullopt);
}

} // namespace
