/*
 * Starts a program with its output sent to files, then polls for its end, signals it or collects
 * what it wrote. The constructor prepares all strings before forking; the child then redirects,
 * execs or exits. Waiting, signalling and destruction share one stored exit status, which is empty
 * until the child has been reaped.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "support/TempDir.h"

extern char** environ;

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr int kExecFailed = 127;
constexpr int kSignalBase = 128;

// The result points into the given strings, so they must outlive it unchanged. The closing null is
// how exec finds the end of the array.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (std::string& text : strings) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

// This process's environment with the options' variables replacing any of the same name.
std::vector<std::string> environmentFor(const ChildOptions& options)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool replaced = false;
        for (const auto& [name, value] : options.environment) {
            // The "=" keeps the match to whole names: replacing "HOME" leaves "HOMEDIR=x" alone.
            replaced = replaced || text.rfind(name + "=", 0) == 0;
        }
        if (!replaced) {
            result.push_back(text);
        }
    }
    for (const auto& [name, value] : options.environment) {
        result.push_back(name + "=" + value);
    }
    return result;
}

void redirect(const std::filesystem::path& file, int target)
{
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || dup2(fd, target) < 0) {
        _exit(kExecFailed);
    }
    close(fd);
}

// Runs in the forked child: only system calls from here on.
[[noreturn]] void becomeChild(char* const* argv, char* const* envp, const ChildOptions& options)
{
    // The directory changes before the files are opened, so relative output paths resolve inside
    // it.
    if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) {
        _exit(kExecFailed);
    }
    redirect(options.outputFile, STDOUT_FILENO);
    redirect(options.errorFile, STDERR_FILENO);
    if (options.inheritedDescriptor >= 0) {
        // Clears close-on-exec, so the descriptor stays open in the new program.
        fcntl(options.inheritedDescriptor, F_SETFD, 0);
    }
    // Returns only on failure. _exit then ends the child without running the parent's exit
    // handlers or flushing its copied stdio buffers.
    execvpe(argv[0], argv, envp);
    const char message[] = "cannot start the program\n";
    [[maybe_unused]] const ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(kExecFailed);
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const ChildOptions& options)
{
    std::vector<std::string> argumentStrings = arguments;
    std::vector<std::string> environmentStrings = environmentFor(options);
    const std::vector<char*> argv = pointers(argumentStrings);
    const std::vector<char*> envp = pointers(environmentStrings);
    m_pid = fork();
    if (m_pid < 0) {
        throw std::runtime_error(std::string("fork failed: ") + std::strerror(errno));
    }
    if (m_pid == 0) {
        becomeChild(argv.data(), envp.data(), options);
    }
}

ChildProcess::~ChildProcess()
{
    if (running()) {
        signal(SIGKILL);
        // Blocks until the killed child is collected, leaving no zombie.
        reap(0);
    }
}

bool ChildProcess::reap(int options)
{
    // A child can be waited for only once, so its status is kept for later calls.
    if (m_status) {
        return true;
    }
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs.
    if (waitpid(m_pid, &status, options) != m_pid) {
        return false;
    }
    // Exit code 3 stays 3; death by SIGKILL, signal 9, becomes 128 + 9 = 137.
    m_status = WIFEXITED(status) ? WEXITSTATUS(status) : kSignalBase + WTERMSIG(status);
    return true;
}

bool ChildProcess::running()
{
    return !reap(WNOHANG);
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The child is checked before the clock, so even a zero timeout notices one that has ended. On
    // timeout the result is empty and the child keeps running.
    while (running() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(kPollInterval);
    }
    return m_status;
}

void ChildProcess::signal(int number) const
{
    // Once reaped, the pid may belong to another process, so nothing is sent.
    if (!m_status) {
        kill(m_pid, number);
    }
}

std::string readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<std::string> runToCompletion(const std::vector<std::string>& arguments, ChildOptions options,
                                           std::chrono::milliseconds timeout)
{
    const TempDir scratch;
    options.outputFile = scratch.path() / "output";
    // Declared after scratch and so destroyed first: if the timeout throws, the child is killed
    // and reaped before its output folder's owner goes.
    ChildProcess child(arguments, options);
    const std::optional<int> status = child.wait(timeout);
    if (!status) {
        throw std::runtime_error(arguments.front() + " did not finish in time");
    }
    if (*status != 0) {
        return std::nullopt;
    }
    return readFile(options.outputFile);
}
