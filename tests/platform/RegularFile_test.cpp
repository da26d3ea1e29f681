/*
 * Checks that RegularFile opens and reads plain files, turns away other kinds and puts each
 * failure into words. Two ways in are covered: an object with a status, a reason and a descriptor,
 * and readWhole(), which does it all in one call and returns no value on failure. The last test
 * settles who closes the descriptor.
 */
#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/RegularFile.h"
#include "support/TempDir.h"
#include "support/UnreadableFile.h"

namespace {

TEST(RegularFile, OpensAndReadsARegularFile)
{
    const TempDir dir;
    // The path is a temporary that is gone after this statement, so the name may be used during
    // construction but not later.
    RegularFile file(dir.write("club.bmp", "BM and more").c_str());
    ASSERT_TRUE(file.isOpen());
    std::string text = "kept ";
    std::string reason;
    EXPECT_TRUE(file.readAll(text, reason));
    // readAll() appends: what the string held before stays in front.
    EXPECT_EQ(text, "kept BM and more");
}

TEST(RegularFile, TellsWhyNothingWasOpened)
{
    const TempDir dir;
    RegularFile file((dir.path() / "club.bmp").c_str());
    EXPECT_EQ(file.getStatus(), RegularFile::Status::kNotOpened);
    EXPECT_EQ(file.getReason(), "No such file or directory");
    EXPECT_EQ(file.getDescriptor(), -1);
}

// Opening a named pipe for reading normally blocks until a writer comes, so a plain open would
// hang this test.
TEST(RegularFile, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    const TempDir dir;
    const std::pair<std::string, const char*> cases[] = {
        {makeUnreadable(dir.path() / "directory", Unreadable::kDirectory), "a directory"},
        {makeUnreadable(dir.path() / "pipe", Unreadable::kNamedPipe), "a named pipe"},
        {"/dev/null", "a device"},
    };
    for (const auto& [name, kind] : cases) {
        SCOPED_TRACE(name);
        const RegularFile file(name.c_str());
        EXPECT_EQ(file.getStatus(), RegularFile::Status::kNotRegular);
        EXPECT_EQ(file.getReason(), kind);
        EXPECT_EQ(file.getDescriptor(), -1);
    }
}

TEST(RegularFile, ReportsAReadError)
{
    const TempDir dir;
    RegularFile file(makeUnreadable(dir.path() / "input.txt", Unreadable::kReadError).c_str());
    // Opening succeeds here; the error comes with the first read.
    ASSERT_TRUE(file.isOpen());
    std::string text;
    std::string reason;
    EXPECT_FALSE(file.readAll(text, reason));
    EXPECT_EQ(reason, "Input/output error");
}

// Every reader words a problem the same way: what cannot be opened, what is
// no regular file, what fails to read; only a missing name is absent.
TEST(RegularFile, WordsEachProblemOneWay)
{
    const TempDir dir;
    // absent is true for both missing names, whether the file or its folder is not there, and
    // false where something exists but cannot be used.
    struct Case {
        std::string name;
        const char* problem;
        bool absent;
    };
    const Case cases[] = {
        {(dir.path() / "missing.txt").string(), "cannot be opened (No such file or directory)", true},
        {(dir.path() / "missing" / "below.txt").string(), "cannot be opened (No such file or directory)", true},
        {makeUnreadable(dir.path() / "folder", Unreadable::kDirectory).string(), "is a directory, not a regular file",
         false},
        {makeUnreadable(dir.path() / "pipe", Unreadable::kNamedPipe).string(), "is a named pipe, not a regular file",
         false},
        {makeUnreadable(dir.path() / "failing", Unreadable::kReadError).string(), "cannot be read (Input/output error)",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_EQ(RegularFile::readWhole(c.name.c_str(), problem), std::nullopt);
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(RegularFile(c.name.c_str()).isAbsent(), c.absent);
    }
    std::string problem;
    // An empty file gives an empty string, not the missing value that stands for a failure.
    EXPECT_EQ(RegularFile::readWhole(dir.write("empty.txt", "").c_str(), problem), "");
    EXPECT_EQ(RegularFile::readWhole(dir.write("text.txt", "par 3\n").c_str(), problem), "par 3\n");
    EXPECT_EQ(RegularFile(dir.write("size.txt", "12345").c_str()).getSize(), 5u);
}

// The descriptor closes with the object unless the caller has taken it over.
TEST(RegularFile, ClosesItsDescriptorUnlessReleased)
{
    const TempDir dir;
    const std::string name = dir.write("ball.bmp", "BM").string();
    int kept = -1;
    int closed = -1;
    {
        // Both objects are alive together, so the two descriptors have different numbers.
        RegularFile released(name.c_str());
        kept = released.releaseDescriptor();
        const RegularFile owned(name.c_str());
        closed = owned.getDescriptor();
    }
    // F_GETFD returns -1 for a number that is not open. Nothing is opened after the block, so the
    // closed number cannot have been given out again.
    EXPECT_NE(fcntl(kept, F_GETFD), -1);
    EXPECT_EQ(fcntl(closed, F_GETFD), -1);
    // After the release the test owns this descriptor and has to close it.
    close(kept);
}

} // namespace
