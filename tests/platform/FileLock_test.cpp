/*
 * Checks that a lock shuts out another process for as long as the FileLock object lives, that a
 * lock file left behind can be locked again, and that a failure gives its reason.
 */
#include <cerrno>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/FileLock.h"
#include "support/TempDir.h"

namespace {

// Whether another process finds the lock taken: it asks without waiting.
bool takenForAnother(const std::string& lockFile)
{
    const pid_t child = fork();
    if (child == 0) {
        // Opens the file anew, because an flock lock belongs to the open file and an inherited
        // descriptor would share it. Without O_CREAT, a missing file counts as not taken.
        const int descriptor = open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
        // Exit code 0 means refused because of a lock; other failures give 1.
        _exit(descriptor >= 0 && flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK ? 0 : 1);
    }
    int status = -1;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(FileLock, IsHeldUntilItGoes)
{
    const TempDir dir;
    const std::string lockFile = (dir.path() / "best.json.lock").string();
    {
        const FileLock lock(lockFile);
        ASSERT_TRUE(lock.isHeld()) << lock.getReason();
        EXPECT_TRUE(takenForAnother(lockFile));
    }
    EXPECT_FALSE(takenForAnother(lockFile));
    const FileLock again(lockFile);
    EXPECT_TRUE(again.isHeld()) << "a lock file left behind is taken again";
}

TEST(FileLock, AFolderThatIsNotThereIsTheReason)
{
    const TempDir dir;
    const FileLock lock((dir.path() / "none" / "best.json.lock").string());
    EXPECT_FALSE(lock.isHeld());
    EXPECT_EQ(lock.getReason(), "No such file or directory");
}

} // namespace
