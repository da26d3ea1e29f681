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
    RegularFile file(dir.write("club.bmp", "BM and more").c_str());
    ASSERT_TRUE(file.isOpen());
    std::string text = "kept ";
    std::string reason;
    EXPECT_TRUE(file.readAll(text, reason));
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
    ASSERT_TRUE(file.isOpen());
    std::string text;
    std::string reason;
    EXPECT_FALSE(file.readAll(text, reason));
    EXPECT_EQ(reason, "Input/output error");
}

// The descriptor closes with the object unless the caller has taken it over.
TEST(RegularFile, ClosesItsDescriptorUnlessReleased)
{
    const TempDir dir;
    const std::string name = dir.write("ball.bmp", "BM").string();
    int kept = -1;
    int closed = -1;
    {
        RegularFile released(name.c_str());
        kept = released.releaseDescriptor();
        const RegularFile owned(name.c_str());
        closed = owned.getDescriptor();
    }
    EXPECT_NE(fcntl(kept, F_GETFD), -1);
    EXPECT_EQ(fcntl(closed, F_GETFD), -1);
    close(kept);
}

} // namespace
