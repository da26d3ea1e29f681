/*
 * Starts a program in a private copy of a course folder, with its output going to files, and
 * drives its window through a virtual display. One of the two start methods must come first, since
 * m_game is empty until then, and waitForWindow() must come before keys, drags, pictures or
 * closing, which all use the m_window it finds. Waiting is done by polling: text is searched for
 * in the output files, pictures are taken after new frames. A wait that fails throws with both
 * streams attached.
 */
#include "support/GameProcess.h"

#include <fstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);
// xdotool takes the name as a regular expression; the anchors keep out windows that merely contain
// these words.
constexpr const char* kWindowTitle = "^Test Harness$";
// A frame drawn before an event was handled may reach the X server only after
// the event's effect is known; the third frame from then on is surely a later one.
constexpr int kSettleFrames = 3;
// How often a wait for frames asks whether the program still runs.
constexpr auto kFrameCheck = std::chrono::milliseconds(200);

} // namespace

// m_folder is built from m_dir, so m_dir has to stay declared before it. m_game is declared after
// the folder and the display, so the child is killed before either of them is destroyed.
GameProcess::GameProcess(fs::path binary, const fs::path& courseFolder)
    : m_binary(std::move(binary)), m_folder(m_dir.path() / "course")
{
    fs::copy(courseFolder, m_folder, fs::copy_options::recursive);
}

void GameProcess::writeFile(const std::string& name, const std::string& content) const
{
    std::ofstream(m_folder / name, std::ios::binary) << content;
}

void GameProcess::replaceFile(const std::string& name, const std::string& content) const
{
    const fs::path whole = m_folder / (name + ".new");
    // The unnamed stream is closed at the end of this statement, so the text is complete before
    // the rename. A reader then opens either the old file or the new one, never a half-written
    // one.
    std::ofstream(whole, std::ios::binary) << content;
    fs::rename(whole, m_folder / name);
}

void GameProcess::removeFile(const std::string& name) const
{
    fs::remove(m_folder / name);
}

void GameProcess::replaceWithUnreadable(const std::string& name, Unreadable kind) const
{
    // Frees the name first; for fs::remove a file that does not exist is no error.
    removeFile(name);
    makeUnreadable(m_folder / name, kind);
}

void GameProcess::start(const std::vector<std::string>& arguments)
{
    launch(arguments, m_display.name());
}

void GameProcess::startWithoutDisplay(const std::vector<std::string>& arguments)
{
    launch(arguments, "");
}

void GameProcess::launch(const std::vector<std::string>& arguments, const std::string& display)
{
    ChildOptions options;
    options.workingDirectory = m_folder;
    // The player's game keeps its recordings in the data folder: the test's own.
    options.environment = {{"DISPLAY", display}, {"XDG_DATA_HOME", (m_dir.path() / "data").string()}};
    options.outputFile = m_dir.path() / "stdout";
    options.errorFile = m_dir.path() / "stderr";
    std::vector<std::string> line{m_binary.string()};
    line.insert(line.end(), arguments.begin(), arguments.end());
    // On a second start the new child is created first; only then is the old one destroyed, and
    // killed if it still runs.
    m_game = std::make_unique<ChildProcess>(line, options);
}

int GameProcess::waitForExit()
{
    const std::optional<int> status = m_game->wait(kDeadline);
    if (!status) {
        throw std::runtime_error("the program did not end in time" + describe());
    }
    return *status;
}

void GameProcess::signal(int number) const
{
    m_game->signal(number);
}

bool GameProcess::running()
{
    return m_game->running();
}

std::string GameProcess::output() const
{
    return readFile(m_dir.path() / "stdout");
}

std::string GameProcess::errors() const
{
    return readFile(m_dir.path() / "stderr");
}

std::string GameProcess::describe() const
{
    return "\nstandard output:\n" + output() + "\nstandard error:\n" + errors();
}

std::string GameProcess::waitForOutput(const std::string& text, std::size_t from)
{
    return waitForText(&GameProcess::output, text, from);
}

std::string GameProcess::waitForErrors(const std::string& text)
{
    return waitForText(&GameProcess::errors, text, 0);
}

// Reads the whole stream again each round, so text printed before the call is found too unless
// from skips it. After "ready" and a line break, 6 characters, a from of 6 accepts only a later
// "ready".
std::string GameProcess::waitForText(std::string (GameProcess::*stream)() const, const std::string& text,
                                     std::size_t from)
{
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    for (;;) {
        // Read before asking whether it runs, so that its last words are not missed.
        const std::string printed = (this->*stream)();
        if (printed.find(text, from) != std::string::npos) {
            return printed;
        }
        if (!running() || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("the program did not print \"" + text + "\"" + describe());
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

void GameProcess::waitForWindow()
{
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    std::optional<std::string> found;
    while (!(found = m_display.xdotool({"search", "--name", kWindowTitle}))) {
        if (!running() || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("no window appeared" + describe());
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // std::stoul stops at the first character that is not a digit, so when the search lists
    // several windows, one to a line, the first is taken.
    m_window = std::stoul(*found);
    // Without a window manager the window may hang over the screen's edge, where
    // its pixels cannot be read.
    m_display.xdotool({"windowmove", "--sync", std::to_string(m_window), "0", "0"});
    m_display.watch(m_window);
}

void GameProcess::pressKeys(const std::vector<std::string>& keys) const
{
    std::vector<std::string> arguments{"key", "--window", std::to_string(m_window)};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    if (!m_display.xdotool(arguments)) {
        throw std::runtime_error("xdotool could not press the keys");
    }
}

// The whole gesture goes to xdotool as one command. Two points give mousemove, mousedown,
// mousemove, mouseup; a single point gives a click on the spot. The path must not be empty, as its
// first point is read unconditionally.
void GameProcess::drag(int button, const std::vector<WindowPoint>& path) const
{
    const std::string window = std::to_string(m_window);
    std::vector<std::string> arguments;
    const auto moveTo = [&](const WindowPoint& point) {
        arguments.insert(arguments.end(),
                         {"mousemove", "--window", window, std::to_string(point.x), std::to_string(point.y)});
    };
    moveTo(path.front());
    arguments.insert(arguments.end(), {"mousedown", std::to_string(button)});
    for (auto point = path.begin() + 1; point != path.end(); ++point) {
        moveTo(*point);
    }
    arguments.insert(arguments.end(), {"mouseup", std::to_string(button)});
    if (!m_display.xdotool(arguments)) {
        throw std::runtime_error("xdotool could not drag the mouse");
    }
}

// Waits for one frame at a time in slices of kFrameCheck. Only a slice that brings no frame leads
// to the question whether the program has ended or the deadline has passed, so an exit is noticed
// soon instead of after the full deadline. A count of 0 returns at once.
void GameProcess::awaitFrames(int count)
{
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    int shown = 0;
    while (shown < count) {
        if (m_display.waitForFrames(1, kFrameCheck)) {
            ++shown;
        } else if (!running() || std::chrono::steady_clock::now() >= deadline) {
            throw std::runtime_error("the program stopped drawing" + describe());
        }
    }
}

Picture GameProcess::settledPicture()
{
    awaitFrames(kSettleFrames);
    return m_display.capture(m_window);
}

// Returns the very picture that passed the test; a second capture could already show something
// else.
Picture GameProcess::waitForPicture(const std::function<bool(const Picture&)>& test, const std::string& what)
{
    const auto deadline = std::chrono::steady_clock::now() + kDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
        awaitFrames(1);
        Picture picture = m_display.capture(m_window);
        if (test(picture)) {
            return picture;
        }
    }
    throw std::runtime_error("the window never showed " + what + describe());
}

Picture GameProcess::waitForStillPicture(int frames, const std::function<bool(const Picture&)>& test,
                                         const std::string& what)
{
    std::optional<Picture> previous;
    int still = 0;
    // The lambda holds previous and still by reference, so the count carries over from one picture
    // to the next within this call.
    return waitForPicture(
        [&](const Picture& p) {
            // Counts repeats, so the first picture of a run scores 0: with frames = 2, the
            // pictures A, B, B, B score 0, 0, 1, 2 and the fourth is returned. The count goes on
            // while the test fails, and the test is not run on a picture that is not yet still.
            still = previous && p == *previous ? still + 1 : 0;
            previous = p;
            return still >= frames && test(p);
        },
        what);
}

void GameProcess::closeWindow() const
{
    m_display.requestClose(m_window);
}

int GameProcess::closeWindowCountingFrames()
{
    // Must come before the request, or frames shown earlier would be counted as well.
    m_display.forgetFrames();
    closeWindow();
    return m_display.framesWhile([this] { return running(); }, kDeadline);
}
