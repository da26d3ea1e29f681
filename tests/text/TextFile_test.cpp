/*
 * Checks that a text file comes back byte for byte and that a failed read leaves its reason in a
 * FileError. The tests ask isMissing() before read(), because an absent file and an existing one
 * that cannot be read both fail the read, and only that answer tells them apart.
 */
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"
#include "support/UnreadableFile.h"
#include "text/TextFile.h"

namespace {

TEST(TextFile, ReadsTheWholeFile)
{
    const TempDir dir;
    // The explicit length keeps the zero byte and the 0xFF after it; without it the string would
    // stop after the newline. In all, 100,007 bytes must come back.
    const std::string content = std::string("line\n\0\xff", 7) + std::string(100000, 'x');
    TextFile file(dir.write("input.txt", content).c_str());
    std::string text;
    FileError error;
    EXPECT_FALSE(file.isMissing());
    ASSERT_TRUE(file.read(text, error)) << error.describe();
    EXPECT_EQ(text, content);
}

TEST(TextFile, AMissingFileIsToldApart)
{
    const TempDir dir;
    TextFile file((dir.path() / "input.txt").c_str());
    std::string text;
    FileError error;
    EXPECT_TRUE(file.isMissing());
    EXPECT_FALSE(file.read(text, error));
    EXPECT_EQ(error.message, "cannot be opened (No such file or directory)");
}

TEST(TextFile, WhatCannotBeReadLikeAFileIsAProblemOfTheFile)
{
    const std::pair<Unreadable, const char*> cases[] = {
        {Unreadable::kDirectory, "is a directory, not a regular file"},
        {Unreadable::kNamedPipe, "is a named pipe, not a regular file"},
        {Unreadable::kReadError, "cannot be read (Input/output error)"},
    };
    for (const auto& [kind, message] : cases) {
        SCOPED_TRACE(nameOf(kind));
        const TempDir dir;
        // Kept for the comparison below, as describe() puts the path before the message.
        const std::string name = makeUnreadable(dir.path() / "input.txt", kind).string();
        TextFile file(name.c_str());
        std::string text;
        FileError error;
        EXPECT_FALSE(file.isMissing());
        EXPECT_FALSE(file.read(text, error));
        EXPECT_EQ(error.describe(), name + ": " + message);
    }
}

} // namespace
