/*
 * Checks that a file is replaced as a whole or not at all. The tests write into a folder of their
 * own, through writeWhole() or through write() and commit(), and then look at two things: the
 * content of the target, and the names in the folder, where a forgotten temporary file would show
 * up. The failures cover a write cut short, a rename refused, a missing folder and a file given up
 * before its commit.
 */
#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Bytes a write may give a file before the system refuses it.
constexpr rlim_t kFileSizeLimit = 4096;
const std::string kOld = "the old course\n";

// Lists bare names and does not descend into subfolders; as a set, the result does not depend on
// the order in which the system lists them.
std::set<std::string> namesIn(const fs::path& dir)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNothingElse)
{
    const TempDir dir;
    const fs::path target = dir.write("scene.txt", kOld);
    std::string reason;
    EXPECT_TRUE(AtomicFile::writeWhole(target.string(), "4\n0 0 0\n", reason)) << reason;
    EXPECT_EQ(readFile(target), "4\n0 0 0\n");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"scene.txt"});
}

TEST(AtomicFile, MakesAFileThatWasNotThere)
{
    const TempDir dir;
    AtomicFile file((dir.path() / "new.png").string());
    ASSERT_TRUE(file.isOpen()) << file.getReason();
    EXPECT_TRUE(file.write("PNG", 3));
    EXPECT_TRUE(file.write(" and more", 9));
    EXPECT_TRUE(file.commit()) << file.getReason();
    EXPECT_EQ(readFile(dir.path() / "new.png"), "PNG and more");
}

// The disk fills up part way: the system refuses the write as it refuses one
// beyond the process's file size limit, which the test can set.
TEST(AtomicFile, AWriteThatFailsPartWayKeepsTheOldFile)
{
    const TempDir dir;
    const fs::path target = dir.write("scene.txt", kOld);
    // The size limit and the ignored signal stay in the child, so the tests that follow are not
    // affected.
    const pid_t child = fork();
    if (child == 0) {
        // By default SIGXFSZ ends the process; once it is ignored, the write returns an error that
        // AtomicFile can report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kFileSizeLimit, kFileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string reason;
        // 3 * 4096 = 12288 bytes, so the limit is met after a part has been written.
        const bool written = AtomicFile::writeWhole(target.string(), std::string(3 * kFileSizeLimit, 'x'), reason);
        // _exit runs no destructors, so the child's copy of dir does not act on the folder that
        // the parent still has to inspect.
        _exit(!written && reason == "File too large" ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the write did not fail as the system said";
    EXPECT_EQ(readFile(target), kOld);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"scene.txt"});
}

TEST(AtomicFile, ARenameThatFailsKeepsWhatIsThereAndLeavesNoTemporaryFile)
{
    const TempDir dir;
    // A folder with something in it cannot be replaced by a file.
    fs::create_directory(dir.path() / "out.png");
    dir.write("out.png/kept", kOld);
    std::string reason;
    EXPECT_FALSE(AtomicFile::writeWhole((dir.path() / "out.png").string(), "PNG", reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_EQ(readFile(dir.path() / "out.png" / "kept"), kOld);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"out.png"});
}

TEST(AtomicFile, AMissingFolderIsTheReason)
{
    const TempDir dir;
    std::string reason;
    EXPECT_FALSE(AtomicFile::writeWhole((dir.path() / "no" / "scene.txt").string(), "4\n", reason));
    EXPECT_EQ(reason, "No such file or directory");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{});
}

TEST(AtomicFile, AFileGivenUpOrDroppedLeavesTheOldOne)
{
    const TempDir dir;
    const fs::path target = dir.write("scene.txt", kOld);
    {
        AtomicFile dropped(target.string());
        EXPECT_TRUE(dropped.write("half", 4));
    }
    AtomicFile abandoned(target.string());
    EXPECT_TRUE(abandoned.write("half", 4));
    // The object is still alive when the names are listed below, so abandon() itself has to clear
    // the temporary file, not the destructor.
    abandoned.abandon();
    EXPECT_FALSE(abandoned.commit());
    EXPECT_EQ(readFile(target), kOld);
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"scene.txt"});
}

} // namespace
