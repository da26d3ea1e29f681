#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/recording/RoundRecorder.h"
#include "record/BestRounds.h"
#include "record/RecordingReader.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Both games were started in the same second: the data folder's name is the same for both.
constexpr const char* kSameSecond = "round-20261218-040000.json";
constexpr int kStrokesEach = 40;
const Recording::Stroke kStroke{
    1, 270, 0.2, Triple(1.0f, 0.07f, 1.0f), StrokeEnding::Rest, 3, Triple(1.0f, 0.07f, 2.0f)};

std::string courseOf(int game, int stroke)
{
    return "fnv1a64:game" + std::to_string(game) + "-" + std::to_string(stroke);
}

std::set<fs::path> recordingsIn(const fs::path& folder)
{
    std::set<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind("round-", 0) == 0) {
            files.insert(entry.path());
        }
    }
    return files;
}

// One game's round: a course, then a stroke and a best after each other; it
// starts once the parent closes the pipe, so both games write at the same time.
int playGame(int game, const fs::path& folder, BestRounds& best, int startSignal)
{
    char byte = 0;
    if (read(startSignal, &byte, 1) != 0) {
        return 1;
    }
    RoundRecorder recorder(folder / kSameSecond, RoundRecorder::Naming::kUnique);
    recorder.startCourse("game" + std::to_string(game), courseOf(game, 0), std::nullopt);
    for (int i = 0; i < kStrokesEach; ++i) {
        recorder.addStroke(kStroke);
        best.offerCourse(courseOf(game, i), i + 1);
    }
    best.offerRound("round-of-game" + std::to_string(game), kStrokesEach);
    return 0;
}

// Two player's games at once on one data folder, each a process of its own
// that read the (empty) bests before the other wrote any: both recordings are
// there whole, each under its own name, and every best of both games is kept.
TEST(RoundRecorder, TwoGamesAtOnceKeepBothRecordingsAndEveryBest)
{
    const TempDir data;
    const fs::path bestFile = data.path() / BestRounds::kFileName;
    BestRounds best(bestFile);
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t games[2];
    for (int game = 0; game < 2; ++game) {
        games[game] = fork();
        ASSERT_GE(games[game], 0);
        if (games[game] == 0) {
            close(start[1]);
            _exit(playGame(game, data.path(), best, start[0]));
        }
    }
    close(start[0]);
    close(start[1]);
    for (const pid_t game : games) {
        int status = 0;
        ASSERT_EQ(waitpid(game, &status, 0), game);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }

    const std::set<fs::path> recordings = recordingsIn(data.path());
    ASSERT_EQ(recordings.size(), 2u);
    EXPECT_EQ(recordings.count(data.path() / kSameSecond), 1u);
    std::set<std::string> played;
    for (const fs::path& file : recordings) {
        std::string error;
        const std::optional<Recording> recording = RecordingReader::read(file, error);
        ASSERT_TRUE(recording) << error;
        ASSERT_EQ(recording->courses.size(), 1u);
        EXPECT_EQ(recording->strokeCount(), kStrokesEach) << file;
        played.insert(recording->courses[0].name);
    }
    EXPECT_EQ(played, (std::set<std::string>{"game0", "game1"}));

    const BestRounds kept(bestFile);
    for (int game = 0; game < 2; ++game) {
        for (int i = 0; i < kStrokesEach; ++i) {
            EXPECT_EQ(kept.course(courseOf(game, i)), i + 1) << readFile(bestFile);
        }
        EXPECT_EQ(kept.round("round-of-game" + std::to_string(game)), kStrokesEach);
    }
}

// The file a player names is the one written, replaced as it is.
TEST(RoundRecorder, AFileNamedIsWrittenUnderItsName)
{
    const TempDir dir;
    const fs::path named = dir.write("mine.json", "an older round\n");
    RoundRecorder recorder(named);
    recorder.startCourse("classic", "fnv1a64:0", 3);
    EXPECT_EQ(recorder.getFile(), named);
    EXPECT_EQ(recordingsIn(dir.path()).size(), 0u);
    std::string error;
    EXPECT_TRUE(RecordingReader::read(named, error)) << error;
}

// A unique name goes on past names already taken, and keeps the one it took.
TEST(RoundRecorder, AUniqueNameTakesTheNextFreeOneAndKeepsIt)
{
    const TempDir dir;
    dir.write(kSameSecond, "another game's round\n");
    dir.write("round-20261218-040000-2.json", "a third game's round\n");
    RoundRecorder recorder(dir.path() / kSameSecond, RoundRecorder::Naming::kUnique);
    recorder.startCourse("classic", "fnv1a64:0", 3);
    recorder.addStroke(kStroke);
    const fs::path own = dir.path() / "round-20261218-040000-3.json";
    EXPECT_EQ(recorder.getFile(), own);
    EXPECT_EQ(readFile(dir.path() / kSameSecond), "another game's round\n");
    std::string error;
    const std::optional<Recording> recording = RecordingReader::read(own, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->strokeCount(), 1);
}

} // namespace
