/*
 * Runs the asset tools as child processes and judges them by exit status, by the text on both
 * output streams and by the files they leave behind. Each test loops over kTools, gives every run
 * a fresh temporary folder and reads the outcome from the ToolRun that run returns. The usage text
 * and the file check are both worked out from the tool's row in the table, so the tests name no
 * tool themselves.
 */
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command/CommandLine.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "platform/ExitStatus.h"

namespace {

namespace fs = std::filesystem;

constexpr auto kTimeout = std::chrono::seconds(30);

// One of the asset tools and the files it writes into its folder.
struct Tool {
    const char* name;
    const char* binary;
    std::vector<std::string> files;
};

const Tool kTools[] = {
    {"make_textures", MAKE_TEXTURES_BINARY, {"ball.bmp", "club.bmp"}},
    {"make_sounds", MAKE_SOUNDS_BINARY, {"falling.wav", "Complete.wav"}},
};

struct ToolRun {
    int status;
    std::string output;
    std::string errors;
};

// Runs the tool in folder, so that whatever it writes lands there.
ToolRun run(const Tool& tool, const std::vector<std::string>& arguments, const fs::path& folder)
{
    // The captured streams get a directory apart from folder, so they don't mix with what the tool
    // writes there.
    const TempDir streams;
    ChildOptions options;
    options.workingDirectory = folder;
    options.outputFile = streams.path() / "output";
    options.errorFile = streams.path() / "errors";
    std::vector<std::string> command{tool.binary};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess child(command, options);
    const std::optional<int> status = child.wait(kTimeout);
    // A wait that yields no status becomes -1, which can't pass for the 0 that a successful run
    // must give.
    return {status.value_or(-1), readFile(options.outputFile), readFile(options.errorFile)};
}

std::string usageLine(const Tool& tool)
{
    return "Usage: " + std::string(tool.name) + " [OPTIONS] [output-folder]";
}

// Looks only for the names listed in tool.files, and one of them is enough; a file under another
// name goes unnoticed.
bool wroteAny(const Tool& tool, const fs::path& folder)
{
    for (const std::string& file : tool.files) {
        if (fs::exists(folder / file)) {
            return true;
        }
    }
    return false;
}

TEST(ToolUsage, HelpPrintsTheUsageAndWritesNothing)
{
    for (const Tool& tool : kTools) {
        for (const char* option : {"--help", "-h"}) {
            SCOPED_TRACE(std::string(tool.name) + " " + option);
            const TempDir folder;
            const ToolRun result = run(tool, {option}, folder.path());
            EXPECT_EQ(result.status, 0);
            EXPECT_NE(result.output.find(usageLine(tool)), std::string::npos) << result.output;
            EXPECT_EQ(result.errors, "");
            EXPECT_FALSE(wroteAny(tool, folder.path()));
        }
    }
}

TEST(ToolUsage, WrongArgumentsGiveTheUsageAndStatus2)
{
    // Two folders where the usage line has room for one, an unknown option alone, and an unknown
    // option before a folder. In the last, "." is the run's working directory, so files written in
    // spite of the bad option would be found by wroteAny.
    const std::vector<std::vector<std::string>> wrong = {{"one", "two"}, {"--bogus"}, {"-x", "."}};
    for (const Tool& tool : kTools) {
        for (const std::vector<std::string>& arguments : wrong) {
            SCOPED_TRACE(std::string(tool.name) + " " + arguments.front());
            const TempDir folder;
            const ToolRun result = run(tool, arguments, folder.path());
            EXPECT_EQ(result.status, ExitStatus::kUsage);
            EXPECT_EQ(result.output, "");
            EXPECT_NE(result.errors.find(usageLine(tool)), std::string::npos) << result.errors;
            EXPECT_FALSE(wroteAny(tool, folder.path()));
        }
    }
}

TEST(ToolUsage, WritesIntoTheNamedFolderOrTheWorkingOne)
{
    for (const Tool& tool : kTools) {
        SCOPED_TRACE(tool.name);
        const TempDir working;
        const TempDir named;
        // The first run names a folder other than its working directory and the second names none,
        // so between them they should fill both.
        EXPECT_EQ(run(tool, {named.path().string()}, working.path()).status, 0);
        EXPECT_EQ(run(tool, {}, working.path()).status, 0);
        for (const std::string& file : tool.files) {
            EXPECT_TRUE(fs::is_regular_file(named.path() / file)) << file;
            EXPECT_TRUE(fs::is_regular_file(working.path() / file)) << file;
        }
    }
}

} // namespace
