/*
 * Checks how file stamps compare and when a watcher reports a change. A watcher takes its starting
 * point from the files as they are when it is built; a poll that finds a new stamp holds back, and
 * the next one reports it if the stamp has not moved since. The tests drive this by rewriting
 * files between polls.
 */
#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileStamp.h"
#include "platform/FileWatcher.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Modification times are set by hand, so nothing depends on the clock or on
// how fast the test runs.
const fs::file_time_type kMonday = fs::file_time_type(std::chrono::hours(480000));
const fs::file_time_type kTuesday = kMonday + std::chrono::hours(24);

// Sets the time after writing, since the write itself stamps the file with the present time.
fs::path writeAt(const TempDir& dir, const std::string& name, const std::string& content, fs::file_time_type time)
{
    const fs::path path = dir.write(name, content);
    fs::last_write_time(path, time);
    return path;
}

TEST(FileStamp, AMissingFileHasTheEmptyStamp)
{
    const TempDir dir;
    EXPECT_EQ(FileStamp::of(dir.path() / "scene.txt"), FileStamp());
}

TEST(FileStamp, TellsTimeAndSizeApart)
{
    const TempDir dir;
    const FileStamp first = FileStamp::of(writeAt(dir, "scene.txt", "abc", kMonday));
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 3u);
    // Same size and same time make equal stamps although the content differs: the content is not
    // part of the stamp.
    EXPECT_EQ(FileStamp::of(writeAt(dir, "scene.txt", "xyz", kMonday)), first);
    EXPECT_NE(FileStamp::of(writeAt(dir, "scene.txt", "xyz", kTuesday)), first);
    EXPECT_NE(FileStamp::of(writeAt(dir, "scene.txt", "wxyz", kMonday)), first);
}

TEST(FileWatcher, FilesLeftAloneAreNeverReported)
{
    const TempDir dir;
    // course.txt does not exist; a file that stays missing is no change.
    FileWatcher watcher({writeAt(dir, "scene.txt", "abc", kMonday), dir.path() / "course.txt"});
    EXPECT_FALSE(watcher.poll());
    EXPECT_FALSE(watcher.poll());
}

TEST(FileWatcher, ReportsAChangeOnceWhenTheFileHasStoodStillForAPoll)
{
    const TempDir dir;
    FileWatcher watcher({writeAt(dir, "input.txt", "abc", kMonday), writeAt(dir, "scene.txt", "abc", kMonday)});
    writeAt(dir, "scene.txt", "abc", kTuesday);
    // The first poll notices the new time, the second finds it unchanged and reports, the third
    // has nothing new.
    EXPECT_FALSE(watcher.poll());
    EXPECT_TRUE(watcher.poll());
    EXPECT_FALSE(watcher.poll());
}

TEST(FileWatcher, ASizeChangeInTheSameClockStepIsAChange)
{
    const TempDir dir;
    FileWatcher watcher({writeAt(dir, "scene.txt", "abc", kMonday)});
    writeAt(dir, "scene.txt", "abcd", kMonday);
    EXPECT_FALSE(watcher.poll());
    EXPECT_TRUE(watcher.poll());
}

TEST(FileWatcher, AFileStillBeingWrittenWaitsUntilItStops)
{
    const TempDir dir;
    FileWatcher watcher({writeAt(dir, "scene.txt", "", kMonday)});
    std::string content;
    // The size goes 2, 4, 6, 8, 10 under one fixed time, so each poll meets a new stamp and waits;
    // the sixth finds 10 again and reports.
    for (int poll = 0; poll < 5; ++poll) {
        content += "3\n";
        writeAt(dir, "scene.txt", content, kMonday);
        EXPECT_FALSE(watcher.poll()) << "poll " << poll;
    }
    EXPECT_TRUE(watcher.poll());
}

TEST(FileWatcher, AFileThatAppearsOrGoesIsAChange)
{
    const TempDir dir;
    const fs::path course = dir.path() / "course.txt";
    FileWatcher watcher({course});
    writeAt(dir, "course.txt", "par 3\n", kMonday);
    // This poll merely notices the change; its result is not what the test is about.
    watcher.poll();
    EXPECT_TRUE(watcher.poll());
    fs::remove(course);
    watcher.poll();
    EXPECT_TRUE(watcher.poll());
}

TEST(FileWatcher, AChangeUndoneBeforeItSettledIsNotReported)
{
    const TempDir dir;
    FileWatcher watcher({writeAt(dir, "scene.txt", "abc", kMonday)});
    writeAt(dir, "scene.txt", "abcd", kTuesday);
    EXPECT_FALSE(watcher.poll());
    // Brings back the starting stamp, so nothing is left to report.
    writeAt(dir, "scene.txt", "abc", kMonday);
    EXPECT_FALSE(watcher.poll());
    EXPECT_FALSE(watcher.poll());
}

} // namespace
